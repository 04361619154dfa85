/*
 * Plays a short entrance and then lets the player clear eight spots with two tools. The
 * constructor registers spots and tools with a CureModule, keeps input off, and hides the dirty1
 * spots while the DH clips play in their place. When the watch on DH_1 fires, entranceEnded()
 * swaps the clips for the spots and turns input on. The module's all-cleaned event or the close
 * button then leads through end(), which detaches the listeners, to GAME_OVER or CLOSE.
 */
#include "levels/ZL03/ZL030Copy31MonsterPanel.h"

#include <string>

#include "engine/assets/ClassSpace.h"
#include "modules/cure/CureName.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "property/core/GetFreeProperty.h"

namespace tc {

namespace {
// Accepts dirty1_1 to dirty1_4 and dirty2_1 to dirty2_4. A key such as dirty2_5 or dirty3_1 is
// refused, so other children of dirtyMc never count towards the win.
bool isOneOfTheEight(const std::string& key) {
    for (int tool = 1; tool <= 2; ++tool)
        for (int n = 1; n <= 4; ++n)
            if (key == "dirty" + std::to_string(tool) + "_" + std::to_string(n)) return true;
    return false;
}
}  // namespace

ZL030Copy31MonsterPanel::ZL030Copy31MonsterPanel() {
    _clip = eng::ClassSpace::current()->create<eng::Container>(CLIP_CLASS);
    addChild(_clip);
    // Input stays off for the whole entrance; entranceEnded() is the one place that turns it on.
    _clip->setInputEnabled(false);
    _dirtyMc = zl03::needContainer(_clip, "dirtyMc");
    _cureModule = std::make_shared<CureModule>();
    _cureModule->addEventListener(CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL030Copy31MonsterPanel::onToolAllDirtyCleaned));
    _cureModule->addEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL030Copy31MonsterPanel::onModuleAllDirtyCleaned));
    for (const auto& spot : _dirtyMc->children())
        if (isOneOfTheEight(CureName::parse(spot->name()).key)) _cureModule->addCureItemUI(spot);
    auto tool2 = zl03::needClip(_clip, "tool2");
    auto tool1 = zl03::needClip(_clip, "tool1");
    _cureModule->addToolItemUI(tool2, ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED);
    _cureModule->addToolItemUI(tool1, ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED);
    if (auto badge = tool1->getChildByName("getfree_mc")) PropertyManager::addProperty(tool1, std::make_shared<GetFreeProperty>(badge));
    _closeBtn = _clip->getChildByName("closeBtn");
    if (!_closeBtn) throw eng::GameError("art: ZL03 monster pop-up lacks \"closeBtn\"");
    _closeBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL030Copy31MonsterPanel::onCloseClick));
    PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());

    // A numbered clip that the art lacks is skipped here, but DH_1 is required just below, because
    // its end stands for the end of the whole entrance.
    for (int i = 1; i <= 4; ++i)
        if (auto clip = _dirtyMc->child<eng::TimelineClip>("DH_" + std::to_string(i))) clip->gotoAndPlay(2);
    _entrance->watch(zl03::needClip(_dirtyMc, "DH_1"), eng::guarded(this, [this] { entranceEnded(); }));
    // The spots are hidden only after they have been registered, since they are looked up through
    // the module. They would otherwise show beside the clips that play in their place.
    for (int i = 1; i <= 4; ++i)
        if (auto spot = _cureModule->getCureItemByName("dirty1_" + std::to_string(i))) spot->ui()->setVisible(false);
}

ZL030Copy31MonsterPanel::~ZL030Copy31MonsterPanel() = default;

// Each DH clip gives way to the dirty1 spot of the same number, so DH_3 is replaced by dirty1_3.
// Input comes last, when the spots can be seen.
void ZL030Copy31MonsterPanel::entranceEnded() {
    for (int i = 1; i <= 4; ++i) {
        if (auto clip = _dirtyMc->getChildByName("DH_" + std::to_string(i))) clip->setVisible(false);
        if (auto spot = _cureModule->getCureItemByName("dirty1_" + std::to_string(i))) spot->ui()->setVisible(true);
    }
    _clip->setInputEnabled(true);
}

// No praise sounds in the pop-up.
void ZL030Copy31MonsterPanel::onToolAllDirtyCleaned(CureEvent&) {}

void ZL030Copy31MonsterPanel::onModuleAllDirtyCleaned(CureEvent&) {
    auto keep = pin();
    end();
    dispatch(GAME_OVER);
}

void ZL030Copy31MonsterPanel::onCloseClick(eng::MouseEvent&) {
    auto keep = pin();
    end();
    dispatch(CLOSE);
}

// Shared by both endings and called before the dispatch. With all listeners gone, a click on the
// close button can't add a CLOSE after a GAME_OVER.
void ZL030Copy31MonsterPanel::end() {
    if (auto don = _clip->child<eng::TimelineClip>("DON_1")) don->stop();
    _entrance->stop();
    _closeBtn->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL030Copy31MonsterPanel::onCloseClick));
    _cureModule->removeEventListener(CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL030Copy31MonsterPanel::onToolAllDirtyCleaned));
    _cureModule->removeEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED,
                                     eng::on(this, &ZL030Copy31MonsterPanel::onModuleAllDirtyCleaned));
}

}  // namespace tc

/*
 * Turns a piece of art into a small cleaning game with two possible endings. The constructor gives
 * the spots inside dirtyMc and the single tool to a CureModule, then wires the close button, and
 * throws if that button is absent. From there control comes back only through the two handlers.
 * Each removes both listeners before it dispatches, so an instance reports one ending, once.
 */
#include "levels/ZL03/ZL030Copy31GibletsPanel.h"

#include "engine/assets/ClassSpace.h"
#include "levels/ZL03/ZL03Kit.h"
#include "levels/common/LevelSkeleton.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

ZL030Copy31GibletsPanel::ZL030Copy31GibletsPanel() {
    _clip = eng::ClassSpace::current()->create<eng::Container>(CLIP_CLASS);
    addChild(_clip);
    _cureModule = std::make_shared<CureModule>();
    _cureModule->addEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL030Copy31GibletsPanel::onModuleAllDirtyCleaned));
    auto dirtyMc = zl03::needContainer(_clip, "dirtyMc");
    // Spots are picked by name prefix without regard to case, so the art may hold a varying number
    // of them and other children are passed over.
    for (const auto& spot : dirtyMc->children())
        if (LevelSkeleton::startsWithNoCase(spot->name(), "dirty")) _cureModule->addCureItemUI(spot);
    _cureModule->addToolItemUI(zl03::needClip(_clip, "tool1"),
                               ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED | ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED);
    _closeBtn = _clip->getChildByName("closeBtn");
    if (!_closeBtn) throw eng::GameError("art: ZL03 giblets pop-up lacks \"closeBtn\"");
    PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());
    _closeBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL030Copy31GibletsPanel::onCloseClick));
}

ZL030Copy31GibletsPanel::~ZL030Copy31GibletsPanel() = default;

void ZL030Copy31GibletsPanel::stopListening() {
    _closeBtn->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL030Copy31GibletsPanel::onCloseClick));
    _cureModule->removeEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED,
                                     eng::on(this, &ZL030Copy31GibletsPanel::onModuleAllDirtyCleaned));
}

void ZL030Copy31GibletsPanel::onModuleAllDirtyCleaned(CureEvent&) {
    // The owner may drop the pop-up while it handles the dispatch; the pinned reference keeps this
    // object alive until the handler returns.
    auto keep = pin();
    stopListening();
    dispatch(GAME_OVER);
}

void ZL030Copy31GibletsPanel::onCloseClick(eng::MouseEvent&) {
    auto keep = pin();
    stopListening();
    dispatch(CLOSE);
}

}  // namespace tc

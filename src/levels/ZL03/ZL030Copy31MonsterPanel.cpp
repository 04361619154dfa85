/*
 * Runs a pop-up in which two tools clear eight spots after an entrance animation. The constructor
 * registers the spots and tools, turns input off, hides the four "dirty1_" spots and plays the
 * "DH_" clips in their place. When "DH_1" ends, entranceEnded() swaps the clips for the spots and
 * lets the child play. Completion and the close button both close the panel first and then
 * dispatch their event.
 */
#include "levels/ZL03/ZL030Copy31MonsterPanel.h"

#include <string>

#include "levels/ZL03/LevelMusics_ZL030.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/ToolRows.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

namespace {
constexpr LevelPopupSpec POPUP{.popupId = ZL030Copy31MonsterPanel::POPUP_ID,
                               .scale = ZL030Copy31MonsterPanel::POPUP_SCALE,
                               .popupSound = LevelMusics_ZL030::FX_Enter_Somth};
constexpr int LOCK = ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED;
// The net wears the advert badge.
constexpr ToolRow TOOLS[] = {{"tool1", LOCK, nullptr, true}, {"tool2", LOCK}};

// Accepts "dirty1_1" to "dirty1_4" and "dirty2_1" to "dirty2_4" and nothing else: "dirty1_5" or
// "DH_1" would not be registered, so such art cannot hold up the completion.
bool isOneOfTheEight(const std::string& key) {
    for (int tool = 1; tool <= 2; ++tool)
        for (int n = 1; n <= 4; ++n)
            if (key == "dirty" + std::to_string(tool) + "_" + std::to_string(n)) return true;
    return false;
}
}  // namespace

std::shared_ptr<ZL030Copy31MonsterPanel> ZL030Copy31MonsterPanel::open() {
    auto panel = std::make_shared<ZL030Copy31MonsterPanel>(Key{});
    panel->openPopup(panel);
    return panel;
}

ZL030Copy31MonsterPanel::ZL030Copy31MonsterPanel(Key) : LevelPopup(POPUP) {
    _clip = makeArt(CLIP_CLASS);
    addChild(_clip);
    // Input on the whole clip, close button included, waits for entranceEnded().
    _clip->setInputEnabled(false);
    _dirtyMc = artPart(_clip, CLIP_CLASS, "dirtyMc");
    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &ZL030Copy31MonsterPanel::onToolAllDirtyCleaned));
    _subs.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL030Copy31MonsterPanel::onModuleAllDirtyCleaned));
    for (const auto& spot : _dirtyMc->children())
        if (isOneOfTheEight(keyOf(*spot))) _cureModule->addCureItemUI(spot);
    // Checks that both tools exist before their rows are added; the returned clips are not needed.
    for (const auto& row : TOOLS) artPart<eng::TimelineClip>(_clip, CLIP_CLASS, row.key);
    addToolRows(*_cureModule, *_clip, TOOLS);
    _closeBtn = artPart<eng::DisplayObject>(_clip, CLIP_CLASS, "closeBtn");
    _subs.add(_closeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL030Copy31MonsterPanel::onCloseClick));
    PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());

    for (int i = 1; i <= 4; ++i)
        if (auto clip = _dirtyMc->child<eng::TimelineClip>("DH_" + std::to_string(i))) clip->gotoAndPlay(2);
    // "DH_1" stands for all four clips: its end alone finishes the entrance, so a longer "DH_2" to
    // "DH_4" would be hidden before its last frame. It is also the one clip of the four that the
    // art must have.
    _entrance->watch(artPart<eng::TimelineClip>(_clip, CLIP_CLASS, "dirtyMc/DH_1"), eng::guarded(this, [this] { entranceEnded(); }));
    // The spots stay registered while hidden, so the module still counts them.
    for (int i = 1; i <= 4; ++i)
        if (auto spot = _cureModule->getCureItemByName("dirty1_" + std::to_string(i))) spot->ui()->setVisible(false);
}

ZL030Copy31MonsterPanel::~ZL030Copy31MonsterPanel() = default;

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
    if (!settle()) return;
    close();
    dispatch(GAME_OVER);
}

void ZL030Copy31MonsterPanel::onCloseClick(eng::MouseEvent&) {
    // Keeps CLOSE from following GAME_OVER or from being sent twice.
    if (closed()) return;
    close();
    dispatch(CLOSE);
}

void ZL030Copy31MonsterPanel::onClosed() {
    if (auto don = _clip->child<eng::TimelineClip>("DON_1")) don->stop();
    // Closing ends the watch on the entrance too.
    _entrance->stop();
}

}  // namespace tc

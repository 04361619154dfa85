/*
 * Runs a pop-up in which one tool has to clear the spots in "dirtyMc". open() makes the shared
 * panel, whose constructor fills a CureModule with the spots and the tool, and then opens it. The
 * pop-up ends through the module's completion or through the close button; both routes close the
 * panel before they dispatch, so a listener hears from a panel that is already closed.
 */
#include "levels/ZL03/ZL030Copy31GibletsPanel.h"

#include "levels/ZL03/LevelMusics_ZL030.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/ToolRows.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

namespace {
constexpr LevelPopupSpec POPUP{.popupId = ZL030Copy31GibletsPanel::POPUP_ID,
                               .scale = ZL030Copy31GibletsPanel::POPUP_SCALE,
                               .popupSound = LevelMusics_ZL030::FX_Enter_Somth};
constexpr ToolRow TOOLS[] = {{"tool1", ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED | ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED}};
}  // namespace

std::shared_ptr<ZL030Copy31GibletsPanel> ZL030Copy31GibletsPanel::open() {
    auto panel = std::make_shared<ZL030Copy31GibletsPanel>(Key{});
    panel->openPopup(panel);
    return panel;
}

ZL030Copy31GibletsPanel::ZL030Copy31GibletsPanel(Key) : LevelPopup(POPUP) {
    _clip = makeArt(CLIP_CLASS);
    addChild(_clip);
    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL030Copy31GibletsPanel::onModuleAllDirtyCleaned));
    auto dirtyMc = artPart(_clip, CLIP_CLASS, "dirtyMc");
    // Children whose names do not start with "dirty" stay out of the module.
    for (const auto& spot : dirtyMc->children())
        if (LevelSkeleton::startsWithNoCase(spot->name(), "dirty")) _cureModule->addCureItemUI(spot);
    // Called for its check alone: art without "tool1" fails here.
    artPart<eng::TimelineClip>(_clip, CLIP_CLASS, "tool1");
    addToolRows(*_cureModule, *_clip, TOOLS);
    _closeBtn = artPart<eng::DisplayObject>(_clip, CLIP_CLASS, "closeBtn");
    PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());
    _subs.add(_closeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL030Copy31GibletsPanel::onCloseClick));
}

ZL030Copy31GibletsPanel::~ZL030Copy31GibletsPanel() = default;

void ZL030Copy31GibletsPanel::onModuleAllDirtyCleaned(CureEvent&) {
    if (!settle()) return;
    close();
    dispatch(GAME_OVER);
}

void ZL030Copy31GibletsPanel::onCloseClick(eng::MouseEvent&) {
    // A click after the last spot has closed the pop-up must not send CLOSE behind GAME_OVER.
    if (closed()) return;
    close();
    dispatch(CLOSE);
}

}  // namespace tc

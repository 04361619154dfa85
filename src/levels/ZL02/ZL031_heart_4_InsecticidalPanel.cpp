/*
 * Builds the pop-up's art, opens it, and sets up a cure module with the spots in "dirtys" and the
 * two tools. Cleaning the last spot settles the pop-up and schedules its closing 800 ms later,
 * reported with OVER; the close button ends it with REMOVED instead. Both ways first check that
 * the pop-up is still theirs to close, and both close it before they dispatch.
 */
#include "levels/ZL02/ZL031_heart_4_InsecticidalPanel.h"

#include "levels/ZL02/ZL031_heart_4_Musics.h"
#include "levels/common/LevelSkeleton.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/RecordToolOvers.h"
#include "levels/kit/ToolRows.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

namespace {
constexpr LevelPopupSpec POPUP{.popupId = ZL031_heart_4_InsecticidalPanel::POPUP_ID,
                               .scale = ZL031_heart_4_InsecticidalPanel::POPUP_SCALE,
                               .popupSound = ZL031_heart_4_Musics::SOUND_PANEL};
constexpr int LOCK = ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED;
constexpr ToolRow TOOLS[] = {{"tool1", LOCK}, {"tool2", LOCK, nullptr, true}};
}  // namespace

ZL031_heart_4_InsecticidalPanel::ZL031_heart_4_InsecticidalPanel() : LevelPopup(POPUP) {
    _tool8Panel = makeArt(PANEL_CLASS);
    openPopup(_tool8Panel);
    _panelDirtys = artPart(_tool8Panel, PANEL_CLASS, "dirtys");
    _panelTools = artPart(_tool8Panel, PANEL_CLASS, "tools");
    _closeBtn = _tool8Panel->getChildByName("closeBtn");
    if (_closeBtn) {
        PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());
        _subs.add(_closeBtn, eng::MouseEvent::CLICK, eng::on(this, &ZL031_heart_4_InsecticidalPanel::onClose));
    }

    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ZL031_heart_4_InsecticidalPanel::onModuleAllDirtyCleaned));
    // auto takes its own copy of the list, so registering spots cannot upset the loop. Children
    // whose names do not start with "dirty" stay out of the treatment.
    auto spots = _panelDirtys->children();
    for (const auto& spot : spots)
        if (LevelSkeleton::startsWithNoCase(spot->name(), "dirty")) _cureModule->addCureItemUI(spot, CureItemProperty::AUTO_CLEAN_WHEN_CATCHED);
    addToolRows(*_cureModule, *_panelTools, TOOLS);
}

ZL031_heart_4_InsecticidalPanel::~ZL031_heart_4_InsecticidalPanel() = default;

void ZL031_heart_4_InsecticidalPanel::onModuleAllDirtyCleaned(CureEvent&) {
    // If settle() refuses, no closing is scheduled and _treated stays as it was.
    if (!settle()) return;
    _treated = true;
    later(CLOSE_DELAY_MS, [this] {
        // A newer pop-up under the id has taken this one's place: it is not over by this one.
        if (!showing()) return;
        close();
        eng::Event over(OVER);
        dispatchEvent(over);
    });
}

void ZL031_heart_4_InsecticidalPanel::onClose(eng::MouseEvent&) {
    if (closed()) return;
    // A player who closes before the treatment is done loses the tool's recorded name; once
    // treated, closing within the 800 ms keeps it.
    if (!isToolOver()) ZL031_heart_4_RecordToolOver::removeToolName("tool11");
    // Closed first: a listener that leaves the level must find this pop-up already quiet.
    close();
    eng::Event removed(REMOVED);
    dispatchEvent(removed);
}

}  // namespace tc

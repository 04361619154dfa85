/*
 * Turns one art clip into a short two-tool treatment inside a pop-up. The constructor registers
 * the clip's dirty spots and its tools with a cure module, and the module's all-cleaned event
 * closes the pop-up and tells whoever listens. The finish of a single tool is subscribed to as
 * well, but its handler does nothing.
 */
#include "levels/ZL01/BabyList_1_Copy030.h"

#include "levels/common/LevelSkeleton.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/ToolRows.h"
#include "modules/cure/ToolItemProperty.h"

namespace tc {

namespace {
constexpr LevelPopupSpec POPUP{.popupId = BabyList_1_Copy030::POPUP_ID,
                               .scale = BabyList_1_Copy030::POPUP_SCALE,
                               .popupSound = BabyList_1_Copy030::POPUP_SOUND_CLASS};
constexpr int LOCK = ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED;
// No order between the two.
constexpr ToolRow TOOLS[] = {{"tool1", LOCK}, {"tool2", LOCK}};
}  // namespace

BabyList_1_Copy030::BabyList_1_Copy030() : LevelPopup(POPUP) {
    _clip = makeArt(CLIP_CLASS);
    addChild(_clip);
    _cureModule = std::make_shared<CureModule>();
    _subs.add(_cureModule, CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(this, &BabyList_1_Copy030::onToolAllDirtyCleaned));
    _subs.add(_cureModule, CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &BabyList_1_Copy030::onModuleAllDirtyCleaned));
    auto children = _clip->children();
    // Spots are picked by the start of their name, whatever the case of the letters: "Dirty2_1"
    // counts, "spot_dirty" does not.
    for (const auto& child : children)
        if (LevelSkeleton::startsWithNoCase(child->name(), "dirty")) _cureModule->addCureItemUI(child);
    addToolRows(*_cureModule, *_clip, TOOLS);
}

BabyList_1_Copy030::~BabyList_1_Copy030() = default;

void BabyList_1_Copy030::onToolAllDirtyCleaned(CureEvent&) {}

void BabyList_1_Copy030::onModuleAllDirtyCleaned(CureEvent&) {
    // Without a true answer from settle() there is neither a close nor an event.
    if (!settle()) return;
    // Closed first: the panel that hears the news finds the pop-up already on its way out.
    close();
    dispatch(SM_GAME_OVER);
}

}  // namespace tc

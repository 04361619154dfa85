#pragma once
#include <memory>

#include "levels/kit/LevelPopup.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// The baby panel's small last treatment, shown as a pop-up: two tools in either order; when all
// its spots are clean the pop-up closes and says "SmGameOver". Its road (open, one close) is the
// kit's pop-up road.
class BabyList_1_Copy030 : public LevelPopup {
public:
    static constexpr const char* CLIP_CLASS = "ZL029_BabyList_1_copy30";
    static constexpr const char* SM_GAME_OVER = "SmGameOver";
    static constexpr const char* POPUP_ID = "gamePlane";
    static constexpr const char* POPUP_SOUND_CLASS = "ZL029_somthing_enter_fx_copy30";
    static constexpr double POPUP_SCALE = 0.9;

    // Builds the clip and its treatment at once (throws GameError when the art lacks the clip).
    BabyList_1_Copy030();
    ~BabyList_1_Copy030() override;

    // Shows the pop-up "gamePlane" (once shared-owned).
    void show() { openPopup(std::static_pointer_cast<eng::DisplayObject>(pin())); }

    const eng::ContainerPtr& clip() const { return _clip; }
    const CureModulePtr& cureModule() const { return _cureModule; }

private:
    void onToolAllDirtyCleaned(CureEvent& e);
    void onModuleAllDirtyCleaned(CureEvent& e);

    eng::ContainerPtr _clip;
    CureModulePtr _cureModule;
};

}  // namespace tc

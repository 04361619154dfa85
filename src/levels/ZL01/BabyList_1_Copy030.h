#pragma once
#include <memory>

#include "engine/display/Sprite.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// The baby panel's small last treatment, shown as a pop-up: two tools in either order; when all
// its spots are clean it says "SmGameOver".
class BabyList_1_Copy030 : public eng::Sprite {
public:
    static constexpr const char* CLIP_CLASS = "ZL029_BabyList_1_copy30";
    static constexpr const char* SM_GAME_OVER = "SmGameOver";

    // Builds the clip and its treatment at once (throws GameError when the art lacks the clip).
    BabyList_1_Copy030();
    ~BabyList_1_Copy030() override;

    const eng::ContainerPtr& clip() const { return _clip; }
    const CureModulePtr& cureModule() const { return _cureModule; }

private:
    void onToolAllDirtyCleaned(CureEvent& e);
    void onModuleAllDirtyCleaned(CureEvent& e);

    eng::ContainerPtr _clip;
    CureModulePtr _cureModule;
};

}  // namespace tc

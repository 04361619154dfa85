#pragma once
#include "levels/common/LevelSoundTable.h"

namespace tc {

// Sound table of level ZL04.
class LevelMusics : public SingleSoundTable<LevelMusics> {
public:
    static constexpr const char* FX_Enter_Guo = "ZL013_enter_guo_fx";
    static constexpr const char* SOUND_DRINK = "ZL013_sound_drink";
    static constexpr const char* FX_NICE = "ZL013_fx_nice";
    static constexpr const char* CHILD_FANTASTIC = "ZL013_child_fantastic";
    static constexpr const char* CHILD_GOODJOB = "ZL013_child_goodjob";
    static constexpr const char* CHILD_GREAT = "ZL013_child_Great";

    LevelMusics();

    // One random praise out of five.
    static void soundVoicePlay();
};

}  // namespace tc

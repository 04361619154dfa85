/*
 * Holds the keys by which the level's code asks for its sounds, together with the table type that
 * maps them.
 */
#pragma once
#include "levels/common/LevelSoundTable.h"

namespace tc {

// Sound table of level ZL01.
class LevelMusics_Copy030 : public SingleSoundTable<LevelMusics_Copy030> {
public:
    // A key is not the name it maps to: the constructor pairs "ZL029_fx_nice" with
    // "ZL029_fx_nice_copy30", so callers pass these constants.
    static constexpr const char* FX_Enter_Guo = "ZL029_enter_guo_fx";
    static constexpr const char* SOUND_DRINK = "ZL029_sound_drink";
    static constexpr const char* FX_NICE = "ZL029_fx_nice";
    static constexpr const char* FX_Enter_Somth = "ZL029_somthing_enter_fx";
    static constexpr const char* CHILD_FANTASTIC = "ZL029_child_fantastic";
    static constexpr const char* CHILD_GOODJOB = "ZL029_child_goodjob";
    static constexpr const char* CHILD_GREAT = "ZL029_child_Great";

    LevelMusics_Copy030();

    // One random praise out of five.
    static void soundVoicePlay();
};

}  // namespace tc

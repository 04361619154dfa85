#pragma once
#include "levels/common/LevelSoundTable.h"

namespace tc {

// Sound table of level ZL03; its praise voice is drawn through the instance.
class LevelMusics_ZL030 : public SingleSoundTable<LevelMusics_ZL030> {
public:
    static constexpr const char* FX_Enter_Guo = "ZL030_enter_guo_fx";
    static constexpr const char* SOUND_DRINK = "ZL030_sound_drink";
    static constexpr const char* FX_NICE = "ZL030_fx_nice";
    static constexpr const char* FX_Enter_Somth = "ZL030_somthing_enter_fx";
    static constexpr const char* SOUND_PANEL_ENTER = "ZL030_sound_Panel_enter_fx";
    static constexpr const char* SOUND_PANEL_UP = "ZL030_sound_Panel_Up_fx";
    static constexpr const char* CHILD_FANTASTIC = "ZL030_child_fantastic";
    static constexpr const char* CHILD_GOODJOB = "ZL030_child_goodjob";
    static constexpr const char* CHILD_GREAT = "ZL030_child_Great";

    LevelMusics_ZL030();

    // One random praise out of six.
    void soundVoicePlay() const;
};

}  // namespace tc

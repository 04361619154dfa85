/*
 * Fills the level's sound table and draws its praise voice from part of the same keys.
 */
#include "levels/ZL03/LevelMusics_ZL030.h"

namespace tc {

// Only the drink sound differs from its key: "ZL030_sound_drink" leads to "ZL030_sound_drink_fx".
LevelMusics_ZL030::LevelMusics_ZL030()
    : SingleSoundTable({
          {FX_Enter_Guo, "ZL030_enter_guo_fx"},
          {SOUND_DRINK, "ZL030_sound_drink_fx"},
          {FX_NICE, FX_NICE},
          {FX_Enter_Somth, FX_Enter_Somth},
          {SOUND_PANEL_ENTER, SOUND_PANEL_ENTER},
          {SOUND_PANEL_UP, SOUND_PANEL_UP},
          {CHILD_FANTASTIC, CHILD_FANTASTIC},
          {CHILD_GOODJOB, CHILD_GOODJOB},
          {CHILD_GREAT, CHILD_GREAT},
      }) {}

void LevelMusics_ZL030::soundVoicePlay() const {
    playOneOf({FX_Enter_Guo, SOUND_DRINK, CHILD_GREAT, CHILD_GOODJOB, CHILD_FANTASTIC, FX_NICE});
}

}  // namespace tc

/*
 * Fills the level's table from sound key to sound name and picks the praise from five keys;
 * FX_NICE is in the table but not among them.
 */
#include "levels/ZL04/LevelMusics.h"

namespace tc {

LevelMusics::LevelMusics()
    : SingleSoundTable({
          {FX_Enter_Guo, "ZL013_enter_guo_fx"},
          {SOUND_DRINK, "ZL013_sound_drink_fx"},
          {FX_NICE, FX_NICE},
          {CHILD_FANTASTIC, CHILD_FANTASTIC},
          {CHILD_GOODJOB, CHILD_GOODJOB},
          {CHILD_GREAT, CHILD_GREAT},
      }) {}

void LevelMusics::soundVoicePlay() { playOneOf({FX_Enter_Guo, SOUND_DRINK, CHILD_FANTASTIC, CHILD_GREAT, CHILD_GOODJOB}); }

}  // namespace tc

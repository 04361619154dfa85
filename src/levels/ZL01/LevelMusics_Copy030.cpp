/*
 * Fills the level's sound table, pairing each sound key with its "_copy30" name, and plays a
 * random voice on request.
 */
#include "levels/ZL01/LevelMusics_Copy030.h"

namespace tc {

LevelMusics_Copy030::LevelMusics_Copy030()
    : SingleSoundTable({
          {FX_Enter_Guo, "ZL029_enter_guo_fx_copy30"},
          {SOUND_DRINK, "ZL029_sound_drink_fx_copy30"},
          {FX_NICE, "ZL029_fx_nice_copy30"},
          {FX_Enter_Somth, "ZL029_somthing_enter_fx_copy30"},
          {CHILD_FANTASTIC, "ZL029_child_fantastic_copy30"},
          {CHILD_GOODJOB, "ZL029_child_goodjob_copy30"},
          {CHILD_GREAT, "ZL029_child_Great_copy30"},
      }) {}

// FX_NICE and FX_Enter_Somth stay out of this draw; the level plays those two by key.
void LevelMusics_Copy030::soundVoicePlay() { playOneOf({FX_Enter_Guo, SOUND_DRINK, CHILD_GREAT, CHILD_GOODJOB, CHILD_FANTASTIC}); }

}  // namespace tc

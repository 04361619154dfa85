/*
 * Pairs the level's four sound ids with sound names; only the first two ids differ from their
 * names.
 */
#include "levels/ZL06/ZL004Musics.h"

namespace tc {

ZL004Musics::ZL004Musics()
    : SingleSoundTable({
          {FX_Enter_Guo, "ZL004_enter_guo_fx"},
          {SOUND_DRINK, "ZL004_sound_drink_fx"},
          {SOUND_CWU, "ZL004_sound_cwu"},
          {SOUND_PANEL, "ZL004_sound_panel"},
      }) {}

void ZL004Musics::soundVoicePlay() { playOneOf({FX_Enter_Guo, SOUND_DRINK}); }

}  // namespace tc

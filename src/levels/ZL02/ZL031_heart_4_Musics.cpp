/*
 * Fills the level's sound table with six entries, each constant serving as both the key and the
 * value.
 */
#include "levels/ZL02/ZL031_heart_4_Musics.h"

namespace tc {

ZL031_heart_4_Musics::ZL031_heart_4_Musics()
    : SingleSoundTable({
          {SOUND_READYGO, SOUND_READYGO},
          {SOUND_AO, SOUND_AO},
          {SOUND_PANEL, SOUND_PANEL},
          {SOUND_YES_FX, SOUND_YES_FX},
          {SOUND_OVER, SOUND_OVER},
          {DOWNBOOKL_FX, DOWNBOOKL_FX},
      }) {}

}  // namespace tc

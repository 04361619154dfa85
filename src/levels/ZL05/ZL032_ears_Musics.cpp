/*
 * Fills the sound table at construction with rows whose key and value are the same constant, so
 * one string serves as both lookup key and sound name.
 */
#include "levels/ZL05/ZL032_ears_Musics.h"

namespace tc {

ZL032_ears_Musics::ZL032_ears_Musics()
    : SingleSoundTable({
          {SOUND_READYGO, SOUND_READYGO},
          {SOUND_YES_FX, SOUND_YES_FX},
          {SOUND_PANEL_OUT, SOUND_PANEL_OUT},
          {SOUND_PANEL_CLOSE, SOUND_PANEL_CLOSE},
          {SOUND_LET_GO_TOOL, SOUND_LET_GO_TOOL},
          {SOUND_DOWN_TOOL, SOUND_DOWN_TOOL},
          {SOUND_APPLAUSE, SOUND_APPLAUSE},
          {SOUND_WATER, SOUND_WATER},
          {SOUND_EJECT, SOUND_EJECT},
      }) {}

}  // namespace tc

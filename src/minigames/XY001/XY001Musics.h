/*
 * Names the game's five sounds and hands them to the shared table on construction.
 */
#pragma once
#include "minigames/MusicTable.h"

namespace tc {

// The sounds of the left-or-right game.
class XY001Musics : public SingleMusicTable<XY001Musics> {
public:
    static constexpr const char* FX_AO = "XY001_sound_ao";
    static constexpr const char* FX_PENG = "XY001_sound_peng";
    static constexpr const char* FX_BI = "XY001_sound_bi";
    static constexpr const char* FX_READY_GO = "XY001_sound_readygo";
    static constexpr const char* FX_BG_SOUND = "XY001_sound_leftRight_bg";

    // Every id must also be the name of a sound in the module, since initMusics() looks it up by
    // that id.
    XY001Musics() : SingleMusicTable({FX_AO, FX_PENG, FX_BI, FX_READY_GO, FX_BG_SOUND}) {}
};

}  // namespace tc

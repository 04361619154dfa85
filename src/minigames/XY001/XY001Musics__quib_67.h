#pragma once
#include "minigames/MusicTable.h"

namespace tc {

// The sounds of the second build of the left-or-right game, under its own ids.
class XY001Musics__quib_67 : public SingleMusicTable<XY001Musics__quib_67> {
public:
    static constexpr const char* FX_AO = "XY001_sound_ao__quib_68";
    static constexpr const char* FX_PENG = "XY001_sound_peng__quib_71";
    static constexpr const char* FX_BI = "XY001_sound_bi__quib_69";
    static constexpr const char* FX_READY_GO = "XY001_sound_readygo__quib_72";
    static constexpr const char* FX_BG_SOUND = "XY001_sound_leftRight_bg__quib_70";

    XY001Musics__quib_67() : SingleMusicTable({FX_AO, FX_PENG, FX_BI, FX_READY_GO, FX_BG_SOUND}) {}
};

}  // namespace tc

/*
 * Names the eight sound resources of one mini-game and hands them all to the SingleMusicTable base
 * in the constructor, so a new sound needs both a constant and an entry in that list.
 */
#pragma once
#include "minigames/MusicTable.h"

namespace tc {

// The sounds of the book-sorting game.
class XY002Musics : public SingleMusicTable<XY002Musics> {
public:
    static constexpr const char* FX_SORTBOOK_BG = "XY002_sound_SortBook_bg";
    static constexpr const char* FX_AO = "XY002_sound_ao";
    static constexpr const char* FX_PENG = "XY002_sound_peng";
    static constexpr const char* FX_BI = "XY002_sound_bi";
    static constexpr const char* FX_READY_GO = "XY002_sound_readygo";
    static constexpr const char* FX_YES = "XY002_sound_YES_fx";
    static constexpr const char* FX_UP = "XY002_sound_UP_fx";
    static constexpr const char* FX_DOWN = "XY002_downbookl_fx";

    XY002Musics() : SingleMusicTable({FX_SORTBOOK_BG, FX_AO, FX_PENG, FX_BI, FX_READY_GO, FX_YES, FX_UP, FX_DOWN}) {}
};

}  // namespace tc

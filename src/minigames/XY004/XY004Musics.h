#pragma once
#include "minigames/MusicTable.h"

namespace tc {

// The sounds of the song game; the seven tones are the notes of a scale, 1 the lowest.
class XY004Musics : public SingleMusicTable<XY004Musics> {
public:
    static constexpr const char* FX_AO = "XY004_sound_ao";
    static constexpr const char* FX_PENG = "XY004_sound_peng";
    static constexpr const char* FX_BI = "XY004_sound_bi";
    static constexpr const char* FX_YES = "XY004_sound_YES";
    static constexpr const char* FX_READY_GO = "XY004_sound_readygo";
    static constexpr const char* FX_NOTE_1 = "XY004_sound_1";
    static constexpr const char* FX_NOTE_2 = "XY004_sound_2";
    static constexpr const char* FX_NOTE_3 = "XY004_sound_3";
    static constexpr const char* FX_NOTE_4 = "XY004_sound_4";
    static constexpr const char* FX_NOTE_5 = "XY004_sound_5";
    static constexpr const char* FX_NOTE_6 = "XY004_sound_6";
    static constexpr const char* FX_NOTE_7 = "XY004_sound_7";
    // Never registered and never played.
    static constexpr const char* FX_BG_SOUND = "XY004_sound_leftRight_bg";

    XY004Musics()
        : SingleMusicTable({FX_AO, FX_PENG, FX_BI, FX_YES, FX_READY_GO, FX_NOTE_1, FX_NOTE_2, FX_NOTE_3, FX_NOTE_4,
                            FX_NOTE_5, FX_NOTE_6, FX_NOTE_7}) {}

    // Plays tone 1 to 7; any other number plays nothing.
    static void playNote(int tone);
};

}  // namespace tc

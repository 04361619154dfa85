#pragma once
#include "levels/common/LevelSoundTable.h"

namespace tc {

// Sound table of level ZL06.
class ZL004Musics : public SingleSoundTable<ZL004Musics> {
public:
    static constexpr const char* FX_Enter_Guo = "Assets_enter_guo_fx";
    static constexpr const char* SOUND_DRINK = "Assets_sound_drink";
    static constexpr const char* SOUND_CWU = "ZL004_sound_cwu";
    static constexpr const char* SOUND_PANEL = "ZL004_sound_panel";

    ZL004Musics();

    // One random praise out of two.
    static void soundVoicePlay();
};

}  // namespace tc

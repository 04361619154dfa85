/*
 * Names the level's sounds as compile-time strings, so that they can stand in constexpr data such
 * as the insecticide pop-up's spec, and hands the class itself to the table template as its
 * parameter.
 */
#pragma once
#include "levels/common/LevelSoundTable.h"

namespace tc {

// Sound table of level ZL02; it has no praise voice.
class ZL031_heart_4_Musics : public SingleSoundTable<ZL031_heart_4_Musics> {
public:
    static constexpr const char* SOUND_READYGO = "ZL031_heart_4_sound_readygo";
    static constexpr const char* SOUND_AO = "ZL031_heart_4_sound_ao";
    static constexpr const char* SOUND_PANEL = "ZL031_heart_4_sound_panel";
    static constexpr const char* SOUND_YES_FX = "ZL031_heart_4_sound_YES_fx";
    static constexpr const char* SOUND_OVER = "ZL031_heart_4_sound_over";
    static constexpr const char* DOWNBOOKL_FX = "ZL031_heart_4_downbookl_fx";

    ZL031_heart_4_Musics();
};

}  // namespace tc

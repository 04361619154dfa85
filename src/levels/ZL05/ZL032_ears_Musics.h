/*
 * Gives the level's sounds their string names, which the pop-ups and the water spray use to start
 * effects and which the constructor enters as rows of the table.
 */
#pragma once
#include "levels/common/LevelSoundTable.h"

namespace tc {

// Sound table of level ZL05; it has no praise voice.
class ZL032_ears_Musics : public SingleSoundTable<ZL032_ears_Musics> {
public:
    // A constant added here needs its own row in the constructor too; declaring it does not put it
    // in the table.
    static constexpr const char* SOUND_READYGO = "ZL032_ears_sound_readygo";
    static constexpr const char* SOUND_YES_FX = "ZL032_ears_sound_YES_fx";
    static constexpr const char* SOUND_PANEL_OUT = "ZL032_ears_sound_panelOut";
    static constexpr const char* SOUND_PANEL_CLOSE = "ZL032_ears_sound_panelClose";
    static constexpr const char* SOUND_LET_GO_TOOL = "ZL032_ears_sound_letGoTool";
    static constexpr const char* SOUND_DOWN_TOOL = "ZL032_ears_sound_downTool";
    static constexpr const char* SOUND_APPLAUSE = "ZL032_ears_sound_applause";
    static constexpr const char* SOUND_WATER = "ZL032_ears_sound_water";
    static constexpr const char* SOUND_EJECT = "ZL032_ears_sound_eject";

    ZL032_ears_Musics();
};

}  // namespace tc

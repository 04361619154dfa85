#pragma once
#include "minigames/MusicTable.h"

namespace tc {

// What one build of the left-or-right game is called: its module id, the clips it makes, its
// sound ids and table, and whether it keeps a behaviour registry of its own.
struct LeftRightBuild {
    const char* moduleID;
    const char* screenClass;
    const char* failClass;
    const char* leftItemClass;
    const char* promptClass;
    const char* rightItemClass;
    const char* successClass;
    const char* soundPeng;
    const char* soundBi;
    const char* soundReadyGo;
    const char* soundBg;
    bool ownPropertyRegistry;
    MusicTable& (*musics)();
};

}  // namespace tc

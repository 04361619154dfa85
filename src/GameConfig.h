#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/t/GameConfigBase.h"

namespace tc {

// This build's configuration table; the main document copies it into GameConfigBase before
// any scene is built.
class GameConfig {
public:
    static constexpr bool DEBUG = false;
    static constexpr std::int32_t LEVELS_LAYOUT_TYPE = 1;
    static constexpr bool SHOW_LEVEL_TIP = true;
    static constexpr const char* WELL_DONE_CLASS = "Assets_wellDone";
    // Picture classes of the page arrows, by class name.
    static inline std::string NEXT_PAGE_ARROW = "next_btn";
    static inline std::string PREVIOUS_PAGE_ARROW = "previous_btn";

    static const std::vector<LevelEntry>& LEVELS();
    static const std::vector<SmartGameEntry>& SMART_GAMES();

    // Copies the table into the shell's slots.
    static void copyTo();
};

}  // namespace tc

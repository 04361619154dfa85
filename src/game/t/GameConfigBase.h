#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tc {

class GameMainBase;

// One level of the level table; the entry at position N, from 1, is level N.
struct LevelEntry {
    // The level's module file in "swfs/"; an entry without one registers no module.
    std::optional<std::string> moduleFile;
    // Only false means something: the level opens once the level before it is completed.
    std::optional<bool> enabled;
};

// One mini-game of the mini-game table.
struct SmartGameEntry {
    std::string name;  // the id levels open it by
    std::string moduleFile;
};

// The shell's configuration slots, filled from the build's table before any scene is built.
class GameConfigBase {
public:
    static inline std::optional<std::vector<LevelEntry>> LEVELS;
    static inline std::optional<std::vector<SmartGameEntry>> SMART_GAMES;
    // Picture classes of the paged layout's arrows, by class name.
    static inline std::string NEXT_PAGE_ARROW;
    static inline std::string PREVIOUS_PAGE_ARROW;
    static inline std::int32_t LEVELS_LAYOUT_TYPE = 1;
    static inline bool SHOW_LEVEL_TIP = true;
    // The running main object, for the scene classes; set by its constructor.
    static inline GameMainBase* gameMain = nullptr;

    // Tests only: the defaults again.
    static void resetForTests() {
        LEVELS.reset();
        SMART_GAMES.reset();
        NEXT_PAGE_ARROW.clear();
        PREVIOUS_PAGE_ARROW.clear();
        LEVELS_LAYOUT_TYPE = 1;
        SHOW_LEVEL_TIP = true;
        gameMain = nullptr;
    }
};

}  // namespace tc

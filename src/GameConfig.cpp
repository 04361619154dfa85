/*
 * Holds the level and game tables and hands them to GameConfigBase through copyTo(). Each table is
 * built on the first call to its function, so it does not depend on the order of static
 * initialisation between source files.
 */
#include "GameConfig.h"

namespace tc {

const std::vector<LevelEntry>& GameConfig::LEVELS() {
    static const std::vector<LevelEntry> table = {
        {"ZL01.swf", std::nullopt}, {"ZL02.swf", false}, {"ZL03.swf", false},
        {"ZL04.swf", false},        {"ZL05.swf", false}, {"ZL06.swf", false},
    };
    return table;
}

const std::vector<SmartGameEntry>& GameConfig::SMART_GAMES() {
    static const std::vector<SmartGameEntry> table = {
        {"XY001", "XY001.swf"},
        {"XY002", "XY002.swf"},
        {"XY003", "XY003.swf"},
        {"VelkarnDressup", "VelkarnDressup.swf"},
    };
    return table;
}

// Unqualified names here mean GameConfig's own members, so each line reads from this class and
// writes to the base. DEBUG and WELL_DONE_CLASS are not passed on.
void GameConfig::copyTo() {
    GameConfigBase::LEVELS = LEVELS();
    GameConfigBase::SMART_GAMES = SMART_GAMES();
    GameConfigBase::LEVELS_LAYOUT_TYPE = LEVELS_LAYOUT_TYPE;
    GameConfigBase::SHOW_LEVEL_TIP = SHOW_LEVEL_TIP;
    GameConfigBase::NEXT_PAGE_ARROW = NEXT_PAGE_ARROW;
    GameConfigBase::PREVIOUS_PAGE_ARROW = PREVIOUS_PAGE_ARROW;
}

}  // namespace tc

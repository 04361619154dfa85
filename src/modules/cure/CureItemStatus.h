/*
 * Gives the three state names that a spot stores and compares by content.
 */
#pragma once

namespace tc {

struct CureItemStatus {
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* CLEANING = "cleaning";
    static constexpr const char* CLEANED = "cleaned";
};

}  // namespace tc

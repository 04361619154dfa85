/*
 * Text values for a tool's status; a ToolItem starts out as NORMAL.
 */
#pragma once

namespace tc {

struct ToolItemStatus {
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* UNAVAILABLE = "unavailable";
    static constexpr const char* DRAGGING = "dragging";
    static constexpr const char* CLEANING = "cleaning";
};

}  // namespace tc

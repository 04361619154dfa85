#pragma once

namespace tc {

// Flags of a tool, combined by bitwise or; the first five can also come from "$" fields of the
// tool's instance name.
struct ToolItemProperty {
    static constexpr int DISAPEAR_WHEN_CATCHED = 1;
    static constexpr int GO_BACK_WHEN_CLEANED = 2;
    static constexpr int GO_BACK_WHEN_CATCHED = 4;
    static constexpr int UNAVAILABLE_WHEN_ALL_CLEANED = 8;
    static constexpr int ZOOM_OUT_WHEN_CATCHED = 16;
    static constexpr int HIDE_UNTILL_CLEANED_WHEN_CATCHED = 32;
};

}  // namespace tc

#pragma once

namespace tc {

// Flags of a spot, combined by bitwise or; the first two can also come from "$" fields of the
// spot's instance name.
struct CureItemProperty {
    static constexpr int AUTO_CLEAN_WHEN_CATCHED = 1;
    static constexpr int RESET_WHEN_CLEANED = 2;
    static constexpr int RESET_WHEN_AIMED = 4;
    static constexpr int STOP_CLEAN_WHEN_STAY = 8;
};

}  // namespace tc

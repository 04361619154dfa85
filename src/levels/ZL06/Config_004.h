#pragma once

namespace tc {

// Layout figures of level ZL06.
struct Config_004 {
    // The oxygen mask's distance from the right edge, in screen pixels before the density factor.
    static constexpr int oxygenX = 40;
    static constexpr int oxygenY = 358;
    static constexpr double oxygenScale = 0.9;
    // Fractions of the design height and width.
    static constexpr double toolMcY = 0.55;
    static constexpr double actorMcX = 0.55;
    static constexpr double actorMcY = 0.55;
};

}  // namespace tc

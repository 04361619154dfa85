#pragma once

namespace tc {

// Level ZL01's placement figures, in stage units.
struct Config_029Copy30 {
    static constexpr double detectMcX = -150;
    static constexpr double detectMcY = 366;
    static constexpr double TweenDetectMcX = 46;
    static constexpr double actorMcRatio = 0.9;
    static constexpr double USUALLY_BTN_WIDTH = 50;
    // Declared beside the width; the buttons use the width for both sides.
    static constexpr double USUALLY_BTN_HEIGHT = 50;
};

}  // namespace tc

#pragma once
#include "engine/display/Container.h"

namespace tc {

// The corner buttons that both scenes of level ZL02 put in the same places: home at the top
// right with the app-wall button under it, the record icon at the top left.
class ZL031_heart_4_Layout {
public:
    ZL031_heart_4_Layout() = delete;

    static constexpr double TOP_PIXELS = 60;
    static constexpr double APP_WALL_GAP_PIXELS = 10;
    static constexpr int APP_WALL_PAD = 80;
    static constexpr int APP_WALL_PHONE = 45;

    struct Buttons {
        eng::DisplayObjectPtr home, appWall, record;
    };
    // Makes, places and adds the three (home and record icon with the button behaviour).
    static Buttons placeButtons(eng::Container& scene);
    // Screen pixels (before the density factor) in stage units, by height.
    static double pixelsDown(double pixels);
};

}  // namespace tc

#pragma once
#include "engine/display/DisplayObject.h"

namespace tc {

// Level ZL05's placement figures: shares of the design size, and the button sizes in stage units.
struct ZL032_ears_Config {
    static constexpr double BODY_WIDTH = 0.7;
    static constexpr double BODY_TOP = 0.1;
    static constexpr double EARS_WIDTH = 0.75;
    static constexpr double BUTTON_PIXELS = 50;
    static constexpr double PAD_BUTTON_SHARE = 1.5;
    // Screen pixels (times the density factor) between the top edge and the corner buttons.
    static constexpr double BUTTON_TOP_PIXELS = 60;

    // 50 screen pixels (1.5 times that on a pad) in stage units. The device facts are fixed once
    // known, so reading them at every use gives the same figure as keeping the first.
    static double USUALLY_BTN_WIDTH();
    static double USUALLY_BTN_HEIGHT();
    // The y of a corner button's centre: half its height below 60 screen pixels.
    static double buttonY(double buttonHeight);

    // Both scenes' record icon: aspect-corrected in the top-left corner, with the button feel.
    static void placeRecordIcon(eng::DisplayObject& icon);
};

}  // namespace tc

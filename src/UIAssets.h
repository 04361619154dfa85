#pragma once
#include <memory>

#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"

namespace tc {

// The pictures every module shares, from the main pack; a new instance at every request.
class UIAssets {
public:
    static std::shared_ptr<eng::Sprite> lockImage();
    static std::shared_ptr<eng::TimelineClip> loadingMC();
    // Hands out the hint circle at alpha 0.7 (a clip centred on its origin).
    static std::shared_ptr<eng::Sprite> circleTip();
    // A tapping finger whose origin is the point it shows.
    static std::shared_ptr<eng::Sprite> fingerTapTip();
    // A sparkle that plays once, centred on its origin.
    static std::shared_ptr<eng::TimelineClip> flashEffect();
    static std::shared_ptr<eng::TimelineClip> flashEffect2();

    static constexpr double CIRCLE_TIP_ALPHA = 0.7;

    // Hints and guide hands keep one share of the stage whatever the window's shape and the
    // device's density (the stage follows the window, so a size that followed the density would
    // not): their sizes are taken as on a phone that shows the design stage two pixels a unit
    // across, at density factor 2.
    static constexpr double HINT_DENSITY = 2;
    static constexpr double HINT_SCREEN_WIDTH = 750;
    // A size given per unit of density factor, in stage units.
    static double hintSize(double perDensity) { return perDensity * HINT_DENSITY; }
    // A size given in screen pixels per unit of density factor, in stage units across.
    static double hintWidthFromPixels(double pixels, double designWidth) {
        return pixels * HINT_DENSITY / HINT_SCREEN_WIDTH * designWidth;
    }
};

}  // namespace tc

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
};

}  // namespace tc

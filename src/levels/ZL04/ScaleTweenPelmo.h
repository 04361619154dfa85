#pragma once
#include <memory>

#include "engine/display/DisplayObject.h"

namespace tc {

// Level ZL04's small tween utility: a wobble, a shake and a squash loop.
class ScaleTweenPelmo {
public:
    static constexpr double MOVE_SECONDS = 0.18;
    static constexpr double RETURN_SECONDS = 0.2;
    static constexpr double SQUASH_SECONDS = 0.15;

    static ScaleTweenPelmo& instance();

    // A quick sideways nudge of a tenth of the item's width, repeated, then a return to where the
    // item stood at the call; when the return ends every tween of the item stops.
    void lineTween(const eng::DisplayObjectPtr& item, int repeatCount = 100);
    // As the wobble, but further right and a little up, after 0.1 s.
    void shakeTween(const eng::DisplayObjectPtr& item, int repeatCount = 100);
    // Squashes and stretches the target for ever; a new call takes the place of the running loop.
    void onScaleY(const eng::DisplayObjectPtr& target);
    // Ends the loop and gives the target its size back.
    void removeScaleTween();

private:
    ScaleTweenPelmo() = default;
    void nudge(const eng::DisplayObjectPtr& item, int repeatCount, double delay, double toX, double toY, bool moveY);
    void squashStep(bool wide);

    std::weak_ptr<eng::DisplayObject> _target;
    double _width = 0;
    double _height = 0;
    unsigned _loop = 0;
};

}  // namespace tc

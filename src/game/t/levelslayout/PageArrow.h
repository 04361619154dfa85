#pragma once
#include <memory>

#include "engine/display/Bitmap.h"
#include "engine/display/Container.h"

namespace tc {

// The arrows the paged and turning-card layouts carry themselves: a picture of an arrow pointing
// right, its square size on the screen, and its on and off states.
class PageArrow {
public:
    static constexpr double SIZE_PX = 40;
    static constexpr double PAD_FACTOR = 1.4;
    static constexpr double EDGE_MARGIN_PX = 10;
    static constexpr double ON_ALPHA = 0.8;
    static constexpr double OFF_ALPHA = 0.2;
    static constexpr int PICTURE_SIZE = 64;

    // A new bitmap of the built-in picture (`next_C`), drawn with smoothing.
    static eng::BitmapPtr next_C();
    // A new container holding the built-in picture centred on its origin; pointsLeft turns it
    // by 180 degrees.
    static std::shared_ptr<eng::Container> makeBuiltIn(bool pointsLeft);
    // Gives the arrow its size: 40 px x d square on the screen, 1.4 times that on a pad.
    static void setSize(eng::DisplayObject& arrow);
    // Places the arrow at the stage's vertical middle, 10 px x d in from the right or left edge.
    static void placeAtEdge(eng::DisplayObject& arrow, bool right);
    // An arrow that is off takes no pointer input, neither it nor its children, and is pale.
    static void setEnabled(eng::DisplayObject& arrow, bool on);
};

}  // namespace tc

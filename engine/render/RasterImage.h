#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// Pixels made by the rasteriser for one piece of content at one scale: premultiplied ARGB32 in
// native byte order (Cairo's layout), placed in the content's local space.
struct RasterImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    double originX = 0, originY = 0;  // local position of the top-left pixel corner
    double scaleX = 1, scaleY = 1;    // pixels per local unit

    bool empty() const { return width <= 0 || height <= 0; }
    double localWidth() const { return width / scaleX; }
    double localHeight() const { return height / scaleY; }
};

}  // namespace eng

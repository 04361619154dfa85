/*
 * Draws the built-in arrow in code, once, and sizes, places and switches arrows for the layouts.
 * coverAt() samples each pixel, arrowPixels() turns the coverage into colours and keeps the
 * result, and makeBuiltIn() wraps it in a container. Callers size an arrow before placing it,
 * since its position depends on its width.
 */
#include "game/t/levelslayout/PageArrow.h"

#include <algorithm>
#include <cmath>

#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"

namespace tc {

namespace {

// Coverage of one pixel by the arrow disc and by the arrow's head and shaft, from 4 x 4 samples.
struct Cover {
    double disc = 0, mark = 0;
};

Cover coverAt(int px, int py, double size) {
    Cover c;
    // The radius stops one pixel short of the edge, leaving room for a soft rim: 31 for a size of
    // 64.
    const double r = size / 2 - 1, cx = size / 2, cy = size / 2;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis.
            double x = px + (sx + 0.5) / 4, y = py + (sy + 0.5) / 4;
            double dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy <= r * r) c.disc += 1.0 / 16;
            // Head: a triangle from (0.62, 0.5) back to x = 0.40, half-height 0.24; shaft behind it.
            double u = x / size, v = y / size;
            // The half-height shrinks evenly towards the tip: 0.26 at u = 0.40, 0.13 at u = 0.57
            // and nothing at u = 0.74.
            bool head = u >= 0.40 && u <= 0.74 && std::abs(v - 0.5) <= (0.74 - u) / (0.74 - 0.40) * 0.26;
            // The shaft runs slightly into the head so no gap shows; a sample in both counts once.
            bool shaft = u >= 0.24 && u < 0.42 && std::abs(v - 0.5) <= 0.09;
            if (head || shaft) c.mark += 1.0 / 16;
        }
    }
    return c;
}

std::shared_ptr<eng::BitmapData> arrowPixels() {
    static std::shared_ptr<eng::BitmapData> pixels;
    // The same pixels serve every bitmap from next_C(), so a change to them would show in all
    // arrows.
    if (pixels) return pixels;
    const int n = PageArrow::PICTURE_SIZE;
    pixels = std::make_shared<eng::BitmapData>(n, n, true, 0x00000000);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            Cover c = coverAt(x, y, n);
            if (c.disc <= 0) continue;
            // A green disc with a white arrow on it.
            double r = 0x3C + (0xFF - 0x3C) * c.mark, g = 0x9A + (0xFF - 0x9A) * c.mark, b = 0x3F + (0xFF - 0x3F) * c.mark;
            // Opacity comes from the disc alone: 8 of 16 samples give 127.5, rounded to 128. The
            // mark only shifts the colour from green to white.
            auto a = static_cast<std::uint32_t>(std::lround(255 * c.disc));
            pixels->setPixel32(x, y, (a << 24) | (std::uint32_t(std::lround(r)) << 16) | (std::uint32_t(std::lround(g)) << 8) |
                                         std::uint32_t(std::lround(b)));
        }
    }
    pixels->markChanged();
    return pixels;
}

}  // namespace

eng::BitmapPtr PageArrow::next_C() { return std::make_shared<eng::Bitmap>(arrowPixels(), true); }

std::shared_ptr<eng::Container> PageArrow::makeBuiltIn(bool pointsLeft) {
    auto holder = std::make_shared<eng::Container>();
    auto picture = next_C();
    double w = picture->width(), h = picture->height();
    if (pointsLeft) {
        picture->setRotation(180);
        // Turned about its top left corner, the picture extends left and up from its position.
        // With w = 64, x = 32 makes it span -32 to 32, centred again.
        picture->setX(w / 2);
        picture->setY(h / 2);
    } else {
        picture->setX(-w / 2);
        picture->setY(-h / 2);
    }
    holder->addChild(picture);
    return holder;
}

void PageArrow::setSize(eng::DisplayObject& arrow) {
    double p = GameInfo::isPad ? PAD_FACTOR : 1;
    double d = GameInfo::dpiScaleFactor;
    arrow.setWidth(LayoutUtils::screenWidthToFlashWidth(SIZE_PX * d * p));
    arrow.setHeight(LayoutUtils::screenHeightToFlashHeight(SIZE_PX * d * p));
}

void PageArrow::placeAtEdge(eng::DisplayObject& arrow, bool right) {
    double margin = LayoutUtils::screenWidthToFlashWidth(EDGE_MARGIN_PX * GameInfo::dpiScaleFactor);
    // Treats the arrow's origin as its middle. On a stage 800 wide, a 40 wide arrow with a margin
    // of 10 lands at x = 770 or 30.
    double half = arrow.width() / 2;
    arrow.setX(right ? GameInfo::stageOriginalWidth - half - margin : half + margin);
    arrow.setY(GameInfo::stageOriginalHeight / 2);
}

void PageArrow::setEnabled(eng::DisplayObject& arrow, bool on) {
    arrow.setInputEnabled(on);
    arrow.setAlpha(on ? ON_ALPHA : OFF_ALPHA);
}

}  // namespace tc

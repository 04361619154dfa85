/*
 * Draws shapes, pictures and text through the CPU rasterizer and judges the resulting pixel
 * buffers, with no window or GPU in the way. The drawing tests share one path: describe content,
 * rasterise it at a chosen x and y scale, then look up pixels by local coordinates or count those
 * that carry ink. Pixels are packed as alpha, red, green, blue from the top byte down, with colour
 * already multiplied by alpha. The text tests also install a measurer that is shared by every
 * TextField, so they must take it away again before their rasterizer goes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Rasterizer.h"

namespace {

// Turns a local point into a pixel by way of the image's own origin and scales, so it still works
// when the rasterizer chose another scale than asked. With origin 9.5 and scale 2, local x 25
// becomes (25 - 9.5) * 2 = column 31. Points outside the image read as clear.
std::uint32_t at(const eng::RasterImage& img, double localX, double localY) {
    int x = int((localX - img.originX) * img.scaleX), y = int((localY - img.originY) * img.scaleY);
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return 0;
    return img.pixels[std::size_t(y) * img.width + x];
}

// Counts pixels with any alpha at all, so even the faintest anti-aliased edge is ink.
int inked(const eng::RasterImage& img) {
    int n = 0;
    for (auto p : img.pixels) n += (p >> 24) > 0;
    return n;
}

TEST(Rasterizer, FillsArePremultipliedAndPlacedInLocalSpace) {
    eng::Rasterizer r;
    eng::Graphics g;
    g.beginFill(0xFF0000, 0.5);
    g.drawRect(10, 20, 30, 40);
    auto img = r.graphics(g, 2, 3);
    // One pixel of room around the bounds for anti-aliasing.
    EXPECT_EQ(img.width, 62);
    // 40 units at scale 3 make 120 rows, plus one spare row above and one below.
    EXPECT_EQ(img.height, 122);
    // The spare pixel is half a unit wide at scale 2, which moves the origin from 10 to 9.5.
    EXPECT_DOUBLE_EQ(img.originX, 9.5);
    EXPECT_NEAR(img.originY, 20 - 1.0 / 3, 1e-9);
    std::uint32_t p = at(img, 25, 40);
    // Half of 255 is 127.5, so either rounding passes; premultiplied full red then equals the
    // alpha.
    EXPECT_NEAR(int(p >> 24), 128, 1);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 128, 1);
    EXPECT_EQ(p & 0xFFFF, 0u);
    // Local x 9.6 falls in column 0, the spare one, which the fill must not reach.
    EXPECT_EQ(at(img, 9.6, 40), 0u);
    // Used as a mask, the same fill covers fully.
    EXPECT_EQ(at(r.graphics(g, 2, 3, true), 25, 40), 0xFFFF0000u);
}

TEST(Rasterizer, StrokesScaleWithTheShapeAndHairlinesStayOnePixel) {
    eng::Rasterizer r;
    eng::Graphics g;
    g.lineStyle(4, 0x0000FF);
    g.moveTo(0, 10);
    g.lineTo(100, 10);
    auto thick = r.graphics(g, 2, 2);
    int column = 0;
    // Column 100 crosses the line near its middle, away from the ends. The 200 threshold counts
    // solid rows and leaves out soft edges: 4 units at scale 2 give 8.
    for (int y = 0; y < thick.height; ++y) column += (thick.pixels[std::size_t(y) * thick.width + 100] >> 24) > 200;
    EXPECT_EQ(column, 8);

    eng::Graphics hair;
    hair.lineStyle(0, 0x0000FF);
    hair.moveTo(0, 10.25);
    hair.lineTo(100, 10.25);
    auto h = r.graphics(hair, 4, 4);
    int alphaSum = 0;
    // A one-pixel line may be shared between neighbouring rows, so the alpha of the whole column
    // is summed; one full pixel's worth is 255.
    for (int y = 0; y < h.height; ++y) alphaSum += int(h.pixels[std::size_t(y) * h.width + 200] >> 24);
    EXPECT_NEAR(alphaSum, 255, 8);
}

TEST(Rasterizer, HugeContentIsScaledDownToTheSizeLimit) {
    eng::Rasterizer r;
    r.setMaxSide(256);
    eng::Graphics g;
    g.beginFill(0x00FF00);
    g.drawRect(0, 0, 1000, 10);
    auto img = r.graphics(g, 4, 4);
    EXPECT_LE(img.width, 256);
    // Each axis is limited by itself: 10 units at 4 fit in 256 pixels, while 1000 units across
    // need a scale near 0.256.
    EXPECT_DOUBLE_EQ(img.scaleY, 4);
    EXPECT_LT(img.scaleX, 0.26);
    EXPECT_EQ(at(img, 990, 5) >> 24, 255u);
}

TEST(Rasterizer, ContentThatCannotBePlacedIsSkipped) {
    eng::Rasterizer r;
    eng::Graphics far, broken;
    // Black at the default alpha is opaque, so an empty result comes from the placement and not
    // from the paint.
    far.beginFill(0);
    far.drawRect(1e12, 0, 10, 10);
    broken.beginFill(0);
    broken.drawRect(NAN, 0, 10, 10);
    EXPECT_TRUE(r.graphics(far, 1, 1).empty());
    EXPECT_TRUE(r.graphics(broken, 1, 1).empty());
    eng::Graphics fine;
    fine.beginFill(0);
    fine.drawRect(0, 0, 10, 10);
    EXPECT_TRUE(r.graphics(fine, 0, 1).empty());
    EXPECT_TRUE(r.graphics(fine, NAN, 1).empty());
}

TEST(Rasterizer, SvgPicturesDrawAndBadDocumentsDrawNothing) {
    eng::Rasterizer r;
    auto src = std::make_shared<eng::Picture::Source>();
    src->key = "a.svg";
    src->svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">
        <circle cx="5" cy="5" r="4" fill="#00ff00"/></svg>)";
    src->width = 20;  // the art asks for twice the document's size
    src->height = 20;
    auto img = r.picture(src, 1, 1);
    EXPECT_EQ(img.width, 20);
    EXPECT_EQ(at(img, 10, 10), 0xFF00FF00u);
    // This point is (0.5, 0.5) in the document, about 6.4 from the circle's centre and so outside
    // its radius of 4.
    EXPECT_EQ(at(img, 1, 1), 0u);

    for (std::string bad : {"", "<svg", "not svg at all", "<svg xmlns='http://www.w3.org/2000/svg'><rect width='5'"}) {
        auto b = std::make_shared<eng::Picture::Source>();
        b->svg = bad;
        b->width = b->height = 10;
        auto out = r.picture(b, 1, 1);
        // Counting ink accepts both an empty image and one of full size that is entirely clear.
        EXPECT_EQ(inked(out), 0) << bad;
    }
}

// Rasters made in the memory of an earlier, fully inked one come out as they would in fresh
// memory: nothing of the earlier picture shows where they leave pixels clear.
TEST(Rasterizer, RastersMadeInReusedMemoryStartClear) {
    eng::Graphics ring;
    ring.lineStyle(3, 0x0000FF);
    ring.drawCircle(20, 20, 15);
    auto svg = std::make_shared<eng::Picture::Source>();
    svg->svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><circle cx="5" cy="5" r="2" fill="#0f0"/></svg>)";
    svg->width = svg->height = 30;
    eng::TextField label;
    label.setText("Hi");
    label.setFontSize(14);
    struct Case {
        const char* what;
        std::function<eng::RasterImage(eng::Rasterizer&)> make;
    };
    const Case cases[] = {
        {"a shape", [&](eng::Rasterizer& r) { return r.graphics(ring, 1.5, 1.5); }},
        {"a picture", [&](eng::Rasterizer& r) { return r.picture(svg, 1, 1); }},
        {"a text", [&](eng::Rasterizer& r) { return r.text(label, 2, 2); }},
    };
    eng::Graphics full;
    full.beginFill(0xFF0000);
    full.drawRect(0, 0, 200, 200);
    for (const auto& c : cases) {
        // The same content is made by an untouched rasterizer and by one that was handed a fully
        // red 202 x 202 buffer, so any pixel left unwritten shows up as a difference.
        eng::Rasterizer fresh, reused;
        auto expected = c.make(fresh);
        reused.reuse(reused.graphics(full, 1, 1).pixels);
        auto got = c.make(reused);
        ASSERT_EQ(got.width, expected.width) << c.what;
        ASSERT_EQ(got.height, expected.height) << c.what;
        // Without this, two blank rasters would compare equal and prove nothing.
        EXPECT_GT(inked(got), 0) << c.what;
        EXPECT_TRUE(got.pixels == expected.pixels) << c.what;
        // Dropped, the spare memory leaves the next raster as it was too.
        reused.reuse(reused.graphics(full, 1, 1).pixels);
        reused.dropSpare();
        EXPECT_TRUE(c.make(reused).pixels == expected.pixels) << c.what;
    }
}

TEST(Rasterizer, TextIsMeasuredAsItIsDrawn) {
    eng::Rasterizer r;
    eng::TextField::setMeasurer([&r](const eng::TextField& t, double& w, double& h) { r.measureText(t, w, h); });
    eng::TextField t;
    t.setText("Hello, clinic");
    t.setFontSize(18);
    double w = t.textWidth();
    EXPECT_GT(w, 60);
    EXPECT_GT(t.textHeight(), 18);
    t.setBold(true);
    EXPECT_GT(t.textWidth(), w);
    for (double scale : {1.0, 2.0, 3.5}) {
        auto img = r.text(t, scale, scale);
        int right = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.pixels[std::size_t(y) * img.width + x] >> 24) right = std::max(right, x);
        // The ink ends inside the box at every scale.
        EXPECT_GT(right / scale, t.boxWidth() - eng::TextField::GUTTER - 4) << scale;
        EXPECT_LT(right, img.width) << scale;
    }
    // The measurer refers to the local rasterizer, so it must be removed before that goes out of
    // scope.
    eng::TextField::setMeasurer(nullptr);
}

TEST(Rasterizer, MultilineTextWrapsInsideAFixedBox) {
    eng::Rasterizer r;
    eng::TextField::setMeasurer([&r](const eng::TextField& t, double& w, double& h) { r.measureText(t, w, h); });
    eng::TextField t;
    t.setText("one two three four five six seven");
    t.setFontSize(14);
    // Taken before the box and wrapping are set, as the height of one unwrapped line to compare
    // with.
    double oneLine = t.textHeight();
    t.setBox(80, 200);
    t.setMultiline(true);
    EXPECT_GT(t.textHeight(), oneLine * 3);
    EXPECT_LE(t.textWidth(), 76);
    eng::TextField::setMeasurer(nullptr);
}

}  // namespace

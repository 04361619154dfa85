/*
 * Draws small scenes through the real renderer into an offscreen GL screen and compares the pixels
 * read back with colours worked out by hand. The fixture pairs a stage with a context of the same
 * size, so stage coordinates are pixel coordinates unless a test uses another context. Besides
 * fills, blending, masks, text and bitmaps, it checks that pointer targeting agrees with the drawn
 * picture and that drawing recovers after lost targets or a lost device. The last two tests
 * compare frames redrawn in part with whole redraws of the same scene, which needs an earlier
 * whole frame and one earlier change to start from.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "GLTestContext.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Picture.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "support/TestWorld.h"

namespace {

using test::colorNear;
using test::hexColor;

// Colours are alpha, red, green, blue from the top byte down. White is also what the tests expect
// where the stage draws nothing.
constexpr std::uint32_t WHITE = 0xFFFFFFFF, RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;

// The offset goes into the drawing and not into the object's own x and y, which stay 0. A later
// setX therefore adds to it: a rect drawn at 60 and moved to 3 shows at 63.
eng::ShapePtr rect(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<eng::Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

// A 100 x 100 stage drawn 1:1 on a 100 x 100 offscreen screen (200 x 200 for the stretched case).
class RendererPixelTest : public ::testing::Test {
protected:
    test::TestWorld world{100, 100};
    test::GLTestContext gl{100, 100};

    // Draws the whole stage, in contrast to drawChanges, and gives back the pixels as a bitmap.
    std::shared_ptr<eng::BitmapData> frame() { return gl.draw(world.stage()); }

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // Each change is drawn in part and then whole, and the two pictures must be equal; `nudge`
    // then moves something a little, so that the next change is drawn in part from a whole frame.
    void expectPartRedrawsEqualWholeFrames(const std::vector<Change>& changes, const std::function<void()>& nudge) {
        // The changes run in list order and are never undone, so each starts from the scene the
        // earlier ones left. The caller must have drawn a whole frame and one partial one before
        // this loop.
        for (const auto& c : changes) {
            c.make();
            // Comparing the count before and after shows that the picture really came from one
            // partial redraw; a silent fall back to a whole one would make the comparison below
            // worthless.
            auto before = gl.renderer().partRedraws();
            auto part = gl.drawChanges(world.stage());
            ASSERT_TRUE(part) << c.what;
            EXPECT_EQ(gl.renderer().partRedraws(), before + 1) << c.what;
            // Drawn from the unchanged scene, so the two pictures can differ just by how they were
            // made.
            auto whole = frame();
            ASSERT_TRUE(whole) << c.what;
            int differing = 0;
            // Mismatches are counted and reported once, instead of up to 10,000 separate failures.
            // A difference of 1 is allowed for rounding in the blending.
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x)
                    if (!colorNear(part->getPixel32(x, y), whole->getPixel32(x, y), 1)) ++differing;
            EXPECT_EQ(differing, 0) << c.what;
            nudge();
            gl.drawChanges(world.stage());
        }
    }
    // The default tolerance of 3 takes up rounding on the GPU; tests that blend pass 4. A failure
    // prints the position and both colours in hex.
    void expectPixel(const eng::BitmapData& b, int x, int y, std::uint32_t want, int tol = 3) {
        EXPECT_TRUE(colorNear(b.getPixel32(x, y), want, tol))
            << "at (" << x << ", " << y << "): " << hexColor(b.getPixel32(x, y)) << ", want " << hexColor(want);
    }
};

TEST_F(RendererPixelTest, FilledRectCoversExactlyItsPixels) {
    REQUIRE_GL(gl);
    world.stage().addChild(rect(10, 20, 30, 40, 0xFF0000));
    auto b = frame();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->width(), 100);
    // The samples sit on both sides of the edges: the rect fills columns 10 to 39 and rows 20 to
    // 59, so 39 is red while 9 and 40 are still white.
    expectPixel(*b, 10, 20, RED);
    expectPixel(*b, 39, 59, RED);
    expectPixel(*b, 25, 40, RED);
    expectPixel(*b, 9, 40, WHITE);
    expectPixel(*b, 40, 40, WHITE);
    expectPixel(*b, 25, 60, WHITE);
}

TEST_F(RendererPixelTest, AlphaBlendsPremultipliedColourCorrectly) {
    REQUIRE_GL(gl);
    // Translucent red over white keeps full red: a straight-alpha blend of premultiplied pixels
    // would darken it to about BF7F7F.
    world.stage().addChild(rect(0, 0, 50, 50, 0xFF0000, 0.5));
    // Opaque blue goes down first, so the half red laid over it gives about 127 red and 128 blue,
    // the 7F0080 expected below.
    world.stage().addChild(rect(50, 0, 50, 50, 0x0000FF));
    auto over = rect(50, 0, 50, 50, 0xFF0000);
    over->setAlpha(0.5);
    world.stage().addChild(over);
    // Alpha multiplies down the tree: 0.5 x 0.5 of green over white.
    auto parent = std::make_shared<eng::Sprite>();
    parent->setAlpha(0.5);
    // Half of a half leaves a quarter of green, so the white below keeps three quarters of its red
    // and blue: 255 * 0.75 is about 191, or BF.
    auto child = rect(0, 50, 50, 50, 0x00FF00);
    child->setAlpha(0.5);
    parent->addChild(child);
    world.stage().addChild(parent);
    auto b = frame();
    expectPixel(*b, 25, 25, 0xFFFF7F7F, 4);
    expectPixel(*b, 75, 25, 0xFF7F0080, 4);
    expectPixel(*b, 25, 75, 0xFFBFFFBF, 4);
}

TEST_F(RendererPixelTest, InvisibleAndTransparentObjectsDrawNothing) {
    REQUIRE_GL(gl);
    auto hidden = rect(0, 0, 50, 50, 0xFF0000);
    hidden->setVisible(false);
    auto clear = rect(50, 0, 50, 50, 0xFF0000);
    clear->setAlpha(0);
    // The child itself is visible and opaque; hiding its parent alone must be enough to keep it
    // off the screen.
    auto branch = std::make_shared<eng::Sprite>();
    branch->setVisible(false);
    branch->addChild(rect(0, 50, 50, 50, 0xFF0000));
    world.stage().addChild(hidden);
    world.stage().addChild(clear);
    world.stage().addChild(branch);
    auto b = frame();
    // One sample from the middle of each quarter that would be red if its object were drawn.
    for (auto [x, y] : {std::pair{25, 25}, {75, 25}, {25, 75}}) expectPixel(*b, x, y, WHITE);
}

TEST_F(RendererPixelTest, MaskCutsContentToItsShape) {
    REQUIRE_GL(gl);
    auto content = std::make_shared<eng::Sprite>();
    content->addChild(rect(0, 0, 100, 100, 0x00FF00));
    content->addChild(rect(40, 40, 20, 20, 0x0000FF));
    // An invisible fill still masks fully, as the editor's mask layers do.
    auto mask = std::make_shared<eng::Shape>();
    mask->graphics().beginFill(0, 0);
    mask->graphics().drawCircle(50, 50, 30);
    world.stage().addChild(content);
    world.stage().addChild(mask);
    // Content and mask are both children of the stage, but once linked the mask shapes the content
    // and is no longer painted for itself.
    content->setMask(mask);
    auto b = frame();
    // The circle reaches 30 from (50, 50). The point (50, 25) is 25 away and shows the green below
    // the small blue square, while (50, 85) is 35 away and stays white.
    expectPixel(*b, 50, 50, BLUE);
    expectPixel(*b, 50, 25, GREEN);
    expectPixel(*b, 5, 5, WHITE);
    expectPixel(*b, 95, 95, WHITE);
    expectPixel(*b, 50, 85, WHITE);

    // Moving the mask moves the window.
    mask->setX(-30);
    b = frame();
    // The circle is now centred on x 20 and ends at 50, so the pixel starting at 50 is just
    // outside. The content did not move: (20, 50) is left of the blue square and shows green.
    expectPixel(*b, 50, 50, WHITE);
    expectPixel(*b, 20, 50, GREEN);
}

TEST_F(RendererPixelTest, MaskedTranslucentContentKeepsItsAlpha) {
    REQUIRE_GL(gl);
    world.stage().addChild(rect(0, 0, 100, 100, 0x0000FF));
    auto content = rect(0, 0, 100, 100, 0xFF0000);
    content->setAlpha(0.5);
    // The mask is opaque black, yet no black may appear: its coverage counts and its colour does
    // not.
    auto mask = rect(0, 0, 50, 100, 0);
    world.stage().addChild(content);
    world.stage().addChild(mask);
    content->setMask(mask);
    auto b = frame();
    // Half red over blue, just as without a mask. Applying the content's alpha a second time with
    // the mask would leave too much blue.
    expectPixel(*b, 25, 50, 0xFF7F0080, 4);
    expectPixel(*b, 75, 50, BLUE);
}

TEST_F(RendererPixelTest, TextDrawsInkInsideItsBox) {
    REQUIRE_GL(gl);
    auto t = std::make_shared<eng::TextField>();
    t->setText("Hello");
    t->setFontSize(20);
    t->setColor(0x000000);
    t->setX(10);
    t->setY(10);
    world.stage().addChild(t);
    auto b = frame();
    int ink = 0, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // Black on white makes one channel enough to tell ink from paper; 128 takes the darker
            // half of the soft glyph edges as ink.
            bool dark = (b->getPixel32(x, y) & 0xFF) < 128;
            // The field stands at (10, 10), so its box is shifted by that much before a pixel is
            // sorted into ink or outside.
            bool inBox = x >= 10 && y >= 10 && x < 10 + t->boxWidth() && y < 10 + t->boxHeight();
            (inBox ? ink : outside) += dark ? 1 : 0;
        }
    EXPECT_GT(ink, 40);
    // Nothing dark may lie beyond the measured box, so this also fails if the box is reported too
    // small.
    EXPECT_EQ(outside, 0);
}

TEST_F(RendererPixelTest, SvgPictureDrawsAtItsSizeAndScales) {
    REQUIRE_GL(gl);
    auto src = std::make_shared<eng::Picture::Source>();
    src->key = "test/squares.svg";
    src->svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">
        <rect width="10" height="20" fill="#ff0000"/><rect x="10" width="10" height="20" fill="#0000ff"/></svg>)";
    src->width = 20;
    src->height = 20;
    auto a = std::make_shared<eng::Picture>(src);
    a->setX(5);
    a->setY(5);
    // Both pictures share one source, so the doubled one must not be affected by the size at which
    // the first is drawn, nor the other way round.
    auto big = std::make_shared<eng::Picture>(src);
    big->setX(40);
    big->setY(40);
    big->setScaleX(2);
    big->setScaleY(2);
    world.stage().addChild(a);
    world.stage().addChild(big);
    auto b = frame();
    // The small picture spans 5 to 25 with its colour seam at 15. The doubled one spans 40 to 80
    // with the seam at 60, so the samples at 58 and 62 lie close on either side of it.
    expectPixel(*b, 9, 15, RED);
    expectPixel(*b, 20, 15, BLUE);
    expectPixel(*b, 26, 15, WHITE);
    expectPixel(*b, 58, 60, RED);
    expectPixel(*b, 62, 60, BLUE);
    expectPixel(*b, 78, 78, BLUE);
    expectPixel(*b, 81, 60, WHITE);
}

TEST_F(RendererPixelTest, BitmapsDrawStraightAlphaPixelsAndHonourSmoothing) {
    REQUIRE_GL(gl);
    auto data = std::make_shared<eng::BitmapData>(2, 1, true);
    data->setPixel32(0, 0, 0xFFFF0000);
    // Half-transparent blue with its blue channel left at full strength, since bitmap pixels are
    // not premultiplied. Over white it leaves about 127 red and green: 7F7FFF.
    data->setPixel32(1, 0, 0x800000FF);
    auto sharp = std::make_shared<eng::Bitmap>(data, false);
    // Each source pixel becomes 20 screen pixels wide, putting the seam between columns 19 and 20.
    sharp->setScaleX(20);
    sharp->setScaleY(20);
    world.stage().addChild(sharp);
    auto b = frame();
    // Nearest sampling: one colour right up to the seam.
    expectPixel(*b, 19, 10, RED);
    expectPixel(*b, 20, 10, 0xFF7F7FFF, 4);
    expectPixel(*b, 39, 10, 0xFF7F7FFF, 4);

    // A changed bitmap is shown changed.
    data->setPixel32(0, 0, 0xFF00FF00);
    b = frame();
    expectPixel(*b, 10, 10, GREEN);
}

TEST_F(RendererPixelTest, StageStretchesOverTheScreenOnEachAxis) {
    // This context replaces the fixture's for the test: a 100 x 100 stage on 200 x 100 pixels
    // doubles x and leaves y as it is.
    test::GLTestContext wide(200, 100);
    REQUIRE_GL(wide);
    world.stage().addChild(rect(50, 50, 50, 50, 0xFF0000));
    auto b = wide.draw(world.stage());
    ASSERT_EQ(b->width(), 200);
    // Stage x 50 to 100 lands on columns 100 to 199, while rows stay 50 to 99. The samples keep a
    // pixel or more away from the edges.
    expectPixel(*b, 101, 51, RED);
    expectPixel(*b, 198, 98, RED);
    expectPixel(*b, 98, 75, WHITE);
    expectPixel(*b, 150, 48, WHITE);
}

TEST_F(RendererPixelTest, PointerHitsExactlyWhereATurnedCardIsDrawn) {
    REQUIRE_GL(gl);
    auto card = std::make_shared<eng::Sprite>();
    card->graphics().beginFill(0xFF0000);
    // Drawn around the object's origin so that the rotations turn the card about its middle, which
    // setX and setY place at the centre of the stage.
    card->graphics().drawRect(-30, -40, 60, 80);
    card->setX(50);
    card->setY(50);
    card->setRotationY(55);
    card->setRotationX(-20);
    card->setZ(40);
    world.stage().addChild(card);
    auto b = frame();
    int inside = 0, checked = 0;
    // A grid of 32 x 32 points. Starting at 2 and ending at 95 keeps the neighbours looked at
    // below within the picture.
    for (int y = 2; y < 98; y += 3)
        for (int x = 2; x < 98; x += 3) {
            // Pixels on the anti-aliased outline could go either way; judge clear ones only.
            auto red = [&](int px, int py) { return (b->getPixel32(px, py) & 0xFF) < 40; };
            // Red has no blue in it and white has full blue, so the lowest byte alone separates
            // them; values between the two limits count as neither.
            auto white = [&](int px, int py) { return (b->getPixel32(px, py) & 0xFF) > 215; };
            bool allRed = true, allWhite = true;
            // A point is judged if all nine pixels around it agree, which keeps it at least a
            // pixel away from the drawn outline.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) allRed &= red(x + dx, y + dy), allWhite &= white(x + dx, y + dy);
            if (!allRed && !allWhite) continue;
            ++checked;
            // The half moves the query to the centre of the pixel, the place its colour stands
            // for.
            bool hit = world.stage().targetAt(x + 0.5, y + 0.5) == card.get();
            EXPECT_EQ(hit, allRed) << "at (" << x << ", " << y << ")";
            inside += allRed;
        }
    // These two counts stop the test from passing with a card that was not drawn or a grid that
    // was mostly skipped: over 50 hits, and over 500 of the 1024 points judged.
    EXPECT_GT(inside, 50);
    EXPECT_GT(checked, 500);
}

TEST_F(RendererPixelTest, DrawingIntoABitmapKeepsStraightAlpha) {
    REQUIRE_GL(gl);
    auto holder = std::make_shared<eng::Sprite>();
    holder->setX(500);  // the holder's own placement is replaced by the matrix
    holder->addChild(rect(0, 0, 10, 10, 0xFF0000, 0.5));
    holder->addChild(rect(10, 0, 10, 10, 0x00FF00));
    eng::BitmapData bmp(30, 10, true, 0x00000000);
    // A patch beyond the reach of the drawing: the content ends at column 21 and the patch starts
    // at 25.
    bmp.fillRect({25, 0, 5, 10}, 0xFF0000FF);
    bmp.draw(*holder, eng::Matrix::translation(2, 0));
    // Moved by 2, the half red covers columns 2 to 11. Its red must read FF at alpha 80; a
    // premultiplied result would read 80 for both.
    EXPECT_TRUE(colorNear(bmp.getPixel32(5, 5), 0x80FF0000, 3)) << hexColor(bmp.getPixel32(5, 5));
    EXPECT_TRUE(colorNear(bmp.getPixel32(15, 5), GREEN)) << hexColor(bmp.getPixel32(15, 5));
    EXPECT_EQ(bmp.getPixel32(1, 5), 0x00000000u);
    EXPECT_EQ(bmp.getPixel32(27, 5), 0xFF0000FFu);  // what was there stays

    // An opaque bitmap stays opaque.
    eng::BitmapData solid(10, 10, false, 0xFFFFFFFF);
    // Halved and not moved, the red takes columns 0 to 4 and the green 5 to 9. Half red over
    // opaque white gives FF7F7F with full alpha.
    solid.draw(*holder, eng::Matrix::scale(0.5, 0.5));
    EXPECT_TRUE(colorNear(solid.getPixel32(2, 2), 0xFFFF7F7F, 4)) << hexColor(solid.getPixel32(2, 2));
    EXPECT_TRUE(colorNear(solid.getPixel32(7, 2), GREEN)) << hexColor(solid.getPixel32(7, 2));
}

TEST_F(RendererPixelTest, DrawingSurvivesLostTargetsAndDevice) {
    REQUIRE_GL(gl);
    auto content = rect(0, 0, 100, 100, 0xFF0000);
    auto mask = rect(0, 0, 50, 100, 0);
    world.stage().addChild(content);
    world.stage().addChild(mask);
    // A masked scene is used because masks are drawn through offscreen layers, so a lost layer
    // would show in the picture.
    content->setMask(mask);
    frame();
    gl.renderer().targetsReset();
    auto b = frame();
    expectPixel(*b, 25, 50, RED);
    gl.renderer().deviceReset();
    // Losing the device empties the texture cache at once; the next frame has to rebuild what it
    // needs from the scene objects.
    EXPECT_EQ(gl.renderer().cache().textureCount(), 0u);
    b = frame();
    expectPixel(*b, 25, 50, RED);
    expectPixel(*b, 75, 50, WHITE);
}

}  // namespace

// A frame redrawn only where it changed shows exactly what a whole redraw of it shows: moves,
// fades, and changes under translucent and masked content.
TEST_F(RendererPixelTest, AFrameRedrawnInPartEqualsTheWholeFrame) {
    REQUIRE_GL(gl);
    // An opaque backdrop over the whole stage: wherever something moves away, this blue must come
    // back in the partial redraw.
    world.stage().addChild(rect(0, 0, 100, 100, 0x3080C0));
    auto small = rect(0, 0, 10, 10, 0xFF0000);
    world.stage().addChild(small);
    // Half-transparent, covering 20 to 60 on both axes. Blending it twice over the same pixels, or
    // over stale ones, would change the colour.
    auto veil = rect(20, 20, 40, 40, 0x00FF00, 0.5);
    world.stage().addChild(veil);
    auto masked = std::make_shared<eng::Sprite>();
    auto inside = rect(60, 60, 30, 30, 0xFFFF00);
    masked->addChild(inside);
    auto mask = std::make_shared<eng::Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawCircle(75, 75, 12);
    world.stage().addChild(mask);
    masked->setMask(mask);
    world.stage().addChild(masked);
    frame();
    small->setX(2);
    gl.drawChanges(world.stage());  // the first redraw in part fills the renderer's copy of the screen

    // The steps build on each other. The small square first moves over the plain backdrop, then to
    // (25, 25) below the veil, so the later fade of the veil has to redraw the square as well.
    const std::vector<Change> changes = {
        {"moved", [&] { small->setX(5); small->setY(3); }},
        {"under a translucent veil", [&] { small->setX(25); small->setY(25); }},
        {"faded", [&] { veil->setAlpha(0.2); }},
        {"inside a mask", [&] { inside->setX(3); }},
    };
    // The next change is redrawn in part again from this whole frame.
    expectPartRedrawsEqualWholeFrames(changes, [&] { small->setY(small->y() + 1); });
}

// Changes in several places, and changes that add, drop or regroup draw commands, are redrawn in
// part as well, and the result still equals a whole redraw.
TEST_F(RendererPixelTest, ScatteredAndReshapingChangesRedrawnInPartEqualTheWholeFrame) {
    REQUIRE_GL(gl);
    world.stage().addChild(rect(0, 0, 100, 100, 0x3080C0));
    // A row of equal shapes, drawn as one batch.
    std::vector<eng::ShapePtr> row;
    // The drawings are identical and placed by setX and setY, at x 2, 12 and so on up to 92, so
    // they can share one texture and one batch.
    for (int i = 0; i < 10; ++i) {
        row.push_back(rect(0, 0, 6, 6, 0xFF8000));
        row.back()->setX(i * 10 + 2);
        row.back()->setY(80);
        world.stage().addChild(row.back());
    }
    auto left = rect(0, 0, 8, 8, 0xFF0000);
    auto right = rect(0, 0, 8, 8, 0x00FF00);
    right->setX(90);
    world.stage().addChild(left);
    world.stage().addChild(right);
    auto masked = std::make_shared<eng::Sprite>();
    // The circle added below leaves 45 to 75 by 25 to 55 of this yellow visible. The veil, rows 10
    // to 30, overlaps its top.
    masked->addChild(rect(40, 20, 40, 40, 0xFFFF00));
    auto mask = std::make_shared<eng::Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawCircle(60, 40, 15);
    world.stage().addChild(mask);
    masked->setMask(mask);
    world.stage().addChild(masked);
    auto veil = rect(30, 10, 60, 20, 0xFFFFFF, 0.5);
    world.stage().addChild(veil);
    // Lives outside the list because one step creates the shape and a later one removes it; the
    // steps must stay in that order.
    eng::ShapePtr extra;
    frame();
    left->setX(1);
    // A first partial redraw, so that the renderer has a copy of the screen before the comparisons
    // start.
    gl.drawChanges(world.stage());

    const std::vector<Change> changes = {
        {"two far corners", [&] { left->setY(left->y() + 2); right->setY(right->y() + 3); }},
        {"one shape of a batch", [&] { row[4]->setY(75); }},
        {"a shape appears between others",
         [&] {
             // Index 3 comes after the backdrop and the first two shapes of the row, so the new
             // command lands in the middle of the batch.
             extra = rect(0, 0, 5, 5, 0x8000FF);
             extra->setX(20);
             extra->setY(40);
             world.stage().addChildAt(extra, 3);
         }},
        {"a batch splits around a new colour", [&] { row[5]->graphics().clear(); row[5]->graphics().beginFill(0x00FFFF); row[5]->graphics().drawRect(0, 0, 6, 6); }},
        {"a shape goes", [&] { world.stage().removeChild(extra); }},
        {"the masked part touches the damage", [&] { right->setX(55); right->setY(35); }},
        {"a masked sprite appears",
         [&] {
             // The mask joins the stage before the sprite that uses it, so this step adds a whole
             // group of layer commands to the list.
             auto s = std::make_shared<eng::Sprite>();
             s->addChild(rect(5, 50, 20, 20, 0xFF00FF));
             auto m = rect(10, 55, 8, 8, 0);
             world.stage().addChild(m);
             s->setMask(m);
             world.stage().addChild(s);
         }},
        {"under a translucent veil", [&] { left->setX(40); left->setY(15); }},
    };
    // The next change is redrawn in part again, from this whole frame.
    expectPartRedrawsEqualWholeFrames(changes, [&] { left->setX(left->x() + 1); });
}

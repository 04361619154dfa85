/*
 * Runs the renderer on a fake device that records what it is told, so the tests can examine draw
 * commands, vertices, textures and damaged areas instead of colours. A frame walks the stage,
 * turns visible content into cached textures and builds a draw list, which goes to the device if
 * it differs from the one on screen. The fixture's stage is drawn at twice its size, hence the
 * doubled numbers in the expectations. Counters of rasters, uploads and draws run on from frame to
 * frame, so expected values include the work of earlier steps in the same test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "FakeRenderDevice.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Picture.h"
#include "engine/display/Projection.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/render/Renderer.h"
#include "support/TestWorld.h"

namespace {

using Kind = eng::DrawCommand::Kind;

// The offset is part of the drawing, while x and y of the object stay 0. Shapes with equal
// arguments hold equal drawings and can share a texture.
eng::ShapePtr rect(double x, double y, double w, double h, std::uint32_t rgb = 0xFF0000) {
    auto s = std::make_shared<eng::Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

// Each call makes a new source; pictures share one when they are given the same pointer, as the
// star tests do.
std::shared_ptr<eng::Picture::Source> pictureSource(const std::string& key) {
    auto src = std::make_shared<eng::Picture::Source>();
    src->key = key;
    src->svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)";
    src->width = 10;
    src->height = 10;
    return src;
}

// The walk and the caches on a device without a GPU: a 100 x 100 stage on a 200 x 200 screen.
class SceneWalkerTest : public ::testing::Test {
protected:
    // Together with the 200 x 200 device this gives a stretch of 2 on both axes.
    test::TestWorld world{100, 100};
    // Borrowed: the renderer owns the device, so this pointer is good for as long as the renderer
    // lives.
    test::FakeRenderDevice* device = nullptr;
    std::unique_ptr<eng::Renderer> renderer;

    void SetUp() override {
        auto d = std::make_unique<test::FakeRenderDevice>(200, 200);
        // Taken before the move, which leaves the unique pointer empty.
        device = d.get();
        renderer = std::make_unique<eng::Renderer>(std::move(d));
    }
    // Returns the device's recorded list by reference and not a copy, so it shows whatever the
    // device recorded last.
    const eng::DrawList& frame() {
        renderer->renderStage(world.stage());
        return device->last;
    }
    // Reduces the recorded list to its command types, in drawing order, for comparing the
    // structure of a frame.
    std::vector<Kind> kinds() {
        std::vector<Kind> k;
        for (auto& c : device->last.commands()) k.push_back(c.kind);
        return k;
    }
    // How many rasters were made so far, not how many are held; it does not fall when a texture is
    // released.
    std::size_t rasters() const { return renderer->cache().rasterCount(); }
};

TEST_F(SceneWalkerTest, OnlyVisibleContentBecomesCommands) {
    world.stage().addChild(rect(0, 0, 10, 10));
    auto hidden = rect(0, 0, 10, 10, 0x00FF00);
    hidden->setVisible(false);
    auto faded = rect(0, 0, 10, 10, 0x0000FF);
    faded->setAlpha(0);
    auto empty = std::make_shared<eng::Sprite>();
    world.stage().addChild(hidden);
    world.stage().addChild(faded);
    world.stage().addChild(empty);
    frame();
    ASSERT_EQ(kinds(), std::vector<Kind>{Kind::Triangles});
    // One quad: the hidden, the fully transparent and the empty object add neither vertices nor
    // commands.
    EXPECT_EQ(device->last.commands()[0].vertexCount, 4u);
    // The objects left out are not rasterised either, so being invisible costs no texture.
    EXPECT_EQ(rasters(), 1u);
}

TEST_F(SceneWalkerTest, QuadsLandOnTheStretchedScreenOnWholePixels) {
    auto s = rect(0, 0, 10, 10);
    // At 2x this is 20.6, less the spare pixel 19.6, which snaps to 20. For y, 40.4 less 1 is
    // 39.4, which snaps to 39. The width is 10 * 2 plus a spare pixel on both sides, 22.
    s->setX(10.3);
    s->setY(20.2);
    world.stage().addChild(s);
    frame();
    const auto& v = device->last.vertices();
    ASSERT_EQ(v.size(), 4u);
    // 2x stretch, one pixel of anti-aliasing room, and the texels snapped to whole pixels.
    EXPECT_FLOAT_EQ(v[0].x, 20.0f);
    EXPECT_FLOAT_EQ(v[0].y, 39.0f);
    EXPECT_FLOAT_EQ(v[2].x - v[0].x, 22.0f);
    EXPECT_EQ(v[0].a, 255);
}

TEST_F(SceneWalkerTest, IdenticalContentIsRasterisedOnceAndBatched) {
    auto src = pictureSource("pics/star.svg");
    for (int i = 0; i < 200; ++i) {
        auto p = std::make_shared<eng::Picture>(src);
        // Ten across and twenty down, all within the stage, so that no picture can drop out of the
        // count for being off screen.
        p->setX(i % 10 * 10);
        p->setY(i / 10 * 5);
        world.stage().addChild(p);
    }
    frame();
    EXPECT_EQ(rasters(), 1u);
    ASSERT_EQ(device->last.commands().size(), 1u);
    // Two triangles of three indices for each of the 200 quads, all in one command because they
    // use the same texture.
    EXPECT_EQ(device->last.commands()[0].indexCount, 200u * 6);
    // Shapes with the same drawing share too.
    world.stage().removeChildren();
    world.stage().addChild(rect(0, 0, 10, 10));
    world.stage().addChild(rect(0, 0, 10, 10));
    frame();
    // One raster for the star and one for both rects, which are separate objects with the same
    // drawing.
    EXPECT_EQ(rasters(), 2u);
}

TEST_F(SceneWalkerTest, ContentIsRasterisedAgainOnlyWhenItOrItsScaleBucketChanges) {
    auto s = std::make_shared<eng::Sprite>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawCircle(20, 20, 10);
    world.stage().addChild(s);
    frame();
    // The repeated frame must find the first raster again, leaving the count at 1.
    frame();
    EXPECT_EQ(rasters(), 1u);
    s->setX(30);
    s->setRotation(45);
    s->setAlpha(0.5);
    frame();
    EXPECT_EQ(rasters(), 1u) << "placement and alpha reuse the texture";
    // On the doubled screen this asks for 2.2, more detail than the raster made at 2 holds.
    s->setScaleX(1.1);
    frame();
    EXPECT_EQ(rasters(), 2u) << "a finer bucket is made when scaled up";
    // Now 1.9 is enough, and a raster at least that fine is already there; it is drawn slightly
    // reduced.
    s->setScaleX(0.95);
    frame();
    EXPECT_EQ(rasters(), 2u) << "a slightly smaller scale uses a cached one";
    // There is no clear() before this, so the rect is added to the circle. The drawing as a whole
    // is new and none of the cached rasters fit.
    s->graphics().beginFill(0x00FF00);
    s->graphics().drawRect(0, 0, 5, 5);
    frame();
    EXPECT_EQ(rasters(), 3u);
}

TEST_F(SceneWalkerTest, TextIsRasterisedAgainWhenItsTextOrColourChanges) {
    auto t = std::make_shared<eng::TextField>();
    t->setText("one");
    world.stage().addChild(t);
    frame();
    frame();
    EXPECT_EQ(rasters(), 1u);
    t->setText("two");
    frame();
    t->setColor(0xFF0000);
    frame();
    // One raster for each look: "one", "two", and "two" in red. The frame repeated at the start
    // adds none.
    EXPECT_EQ(rasters(), 3u);
}

TEST_F(SceneWalkerTest, ContentThatChangesEveryFrameKeepsOneTexture) {
    auto counter = std::make_shared<eng::TextField>();
    auto bar = rect(0, 0, 10, 10);
    auto twin = rect(0, 0, 10, 10);
    world.stage().addChild(counter);
    world.stage().addChild(bar);
    world.stage().addChild(twin);
    // In the first round the bar is rebuilt with the very drawing its twin has; from then on it is
    // wider each time and needs a raster of its own.
    for (int i = 0; i < 20; ++i) {
        counter->setText(std::to_string(i));
        bar->graphics().clear();
        bar->graphics().beginFill(0xFF0000);
        bar->graphics().drawRect(0, 0, 10 + i, 10);
        frame();
    }
    frame();
    // One texture each for the counter, the bar and the twin. Outdated ones must not pile up
    // although 40 rasters were made.
    EXPECT_EQ(device->live.size(), 3u);
    // The bar's first drawing is the twin's, which stayed in the cache all along.
    EXPECT_EQ(rasters(), 20u + 19 + 1);
}

TEST_F(SceneWalkerTest, BucketsCountFromTheOutputScale) {
    struct Case {
        // The scale wanted, the output scale from which the steps are counted, and the step that
        // should be chosen.
        double scale, base, want;
    };
    // Steps are a factor of 2^0.25, about 1.19, apart, and the choice is the smallest step not
    // below the wanted scale. From 1, a scale of 1.1 goes up to 1.19, while 0.9 goes to 1 because
    // the next step down, 0.84, is too coarse. Counting from the output scale makes unscaled
    // content fit exactly: 1.08 on a 1.08 output stays 1.08.
    for (auto c : {Case{1, 1, 1}, Case{1.08, 1.08, 1.08}, Case{1.1, 1, std::exp2(0.25)}, Case{0.9, 1, 1},
                   Case{0.5, 2, 0.5}, Case{3, 2.88, 2.88 * std::exp2(0.25)}})
        EXPECT_NEAR(eng::TextureCache::bucketScale(c.scale, c.base), c.want, 1e-9) << c.scale << " from " << c.base;
}

TEST_F(SceneWalkerTest, MaskedContentIsDrawnThroughTwoLayersOverTheMaskedArea) {
    auto content = rect(0, 0, 100, 100);
    auto mask = rect(10, 20, 30, 40, 0);
    world.stage().addChild(content);
    world.stage().addChild(mask);
    content->setMask(mask);
    frame();
    // The content is drawn in one layer and the mask in a second one above it. PopMask applies the
    // second to the first, and PopLayer puts the result on the screen.
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::PushLayer, Kind::Triangles, Kind::PushLayer, Kind::Triangles, Kind::PopMask,
                                          Kind::PopLayer}));
    // The layer is as small as the mask allows: 10, 20, 30, 40 in stage units, doubled. Content
    // that starts at screen x -1, with its spare pixel, therefore starts at -1 - 20 = -21 within
    // the layer.
    const auto& push = device->last.commands()[0];
    EXPECT_EQ(push.rect.x, 20);
    EXPECT_EQ(push.rect.y, 40);
    EXPECT_EQ(push.rect.w, 60);
    EXPECT_EQ(push.rect.h, 80);
    // Inside the layer the content is drawn relative to the layer.
    EXPECT_FLOAT_EQ(device->last.vertices()[0].x, -21.0f);

    // A mask off the screen leaves nothing to draw.
    mask->setX(500);
    frame();
    // Not even empty layers are pushed once the masked area has no pixels on the screen.
    EXPECT_TRUE(kinds().empty());
}

TEST_F(SceneWalkerTest, AMaskWithAMaskOfItsOwnNestsLayers) {
    auto content = rect(0, 0, 100, 100);
    auto outer = rect(0, 0, 50, 50, 0);
    auto inner = rect(25, 25, 50, 50, 0);
    world.stage().addChild(content);
    world.stage().addChild(outer);
    world.stage().addChild(inner);
    content->setMask(outer);
    // The mask is itself masked, so the content shows where both rects overlap, from 25 to 50 on
    // each axis.
    outer->setMask(inner);
    frame();
    // Where a simple mask has one Triangles command between its PushLayer and PopMask, this one
    // has a whole masked group. Pushes and pops must stay paired, the inner group closing first.
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::PushLayer, Kind::Triangles, Kind::PushLayer, Kind::PushLayer, Kind::Triangles,
                                          Kind::PushLayer, Kind::Triangles, Kind::PopMask, Kind::PopLayer, Kind::PopMask,
                                          Kind::PopLayer}));
    EXPECT_EQ(device->last.commands()[0].rect.w, 50);  // where both masks overlap, 25 units at 2x
}

TEST_F(SceneWalkerTest, TurnedObjectsAreMeshedThroughTheHitTestProjection) {
    auto card = std::make_shared<eng::Sprite>();
    auto face = std::make_shared<eng::Bitmap>(std::make_shared<eng::BitmapData>(10, 10, false, 0xFFFF0000));
    // The bitmap gets a flat placement of its own inside the turned card, so the test covers both
    // being combined and not just the perspective.
    face->setX(5);
    face->setY(-8);
    face->setRotation(30);
    face->setScaleX(2);
    card->addChild(face);
    card->setX(50);
    card->setY(50);
    card->setRotationY(40);
    card->setRotationX(-15);
    card->setZ(30);
    world.stage().addChild(card);
    // Four divisions a side make a grid of 5 x 5 points, the 25 vertices expected below.
    renderer->walker().setMeshDivisions(4);
    frame();
    ASSERT_EQ(device->last.commands().size(), 1u);
    const auto& verts = device->last.vertices();
    ASSERT_EQ(verts.size(), 25u);
    // Every mesh point sits where localToGlobal (what pointer targeting uses) puts that texel's
    // local point, times the 2x stretch of the screen.
    for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 4; ++i) {
            // Vertices are stored row by row, five to a row, so j picks the row and i the column.
            const auto& v = verts[j * 5 + i];
            // Grid steps are even on the bitmap, not on the screen: for i = 1 the local x is 10 *
            // 1 / 4 = 2.5 and the texture coordinate 0.25. Perspective then spaces the projected
            // points unevenly.
            eng::Point g = face->localToGlobal({10.0 * i / 4, 10.0 * j / 4});
            EXPECT_NEAR(v.x, g.x * 2, 1e-3) << i << "," << j;
            EXPECT_NEAR(v.y, g.y * 2, 1e-3) << i << "," << j;
            EXPECT_FLOAT_EQ(v.u, i / 4.0f);
            EXPECT_FLOAT_EQ(v.v, j / 4.0f);
        }
}

TEST_F(SceneWalkerTest, BrokenPlacementsDrawNothing) {
    auto lost = rect(0, 0, 10, 10);
    // NaN stands for a position that cannot be computed, and the zero scale below for an object
    // without area; both must be dropped before any command is made.
    lost->setX(NAN);
    auto flat = rect(0, 0, 10, 10);
    flat->setScaleY(0);
    world.stage().addChild(lost);
    world.stage().addChild(flat);
    frame();
    EXPECT_TRUE(kinds().empty());
}

TEST_F(SceneWalkerTest, ObjectsTurnedAwayBehindTheEyeAreNotDrawn) {
    auto card = rect(-50, -50, 100, 100);
    card->setX(50);
    card->setY(50);
    // A depth of minus the focal length is where the eye is; 10 more puts the card behind it,
    // where projecting it would give a mirrored image.
    card->setZ(-eng::Projection::focalLength - 10);
    world.stage().addChild(card);
    frame();
    EXPECT_TRUE(kinds().empty());
}

TEST_F(SceneWalkerTest, UnusedTexturesAreReleasedAndLostOnesMadeAgain) {
    auto s = rect(0, 0, 10, 10);
    world.stage().addChild(s);
    frame();
    EXPECT_EQ(device->live.size(), 1u);
    world.stage().removeChild(s);
    // A limit of 5 against the 40 idle frames that follow. The byte limit of 256 MiB is far above
    // what one small rect needs, so it is lack of use that frees the texture.
    renderer->cache().setLimits(5, std::size_t(256) << 20);
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_TRUE(device->live.empty());

    world.stage().addChild(s);
    frame();
    renderer->deviceReset();
    // The textures are gone at the reset itself, before another frame is asked for.
    EXPECT_TRUE(device->live.empty());
    frame();
    EXPECT_EQ(device->live.size(), 1u);
    // Made once at first, once after it was released as unused, and once after the device was
    // reset.
    EXPECT_EQ(rasters(), 3u);
}

TEST_F(SceneWalkerTest, ABitmapIsUploadedAgainOnlyWhenItChanges) {
    auto data = std::make_shared<eng::BitmapData>(4, 4, true, 0xFF00FF00);
    world.stage().addChild(std::make_shared<eng::Bitmap>(data));
    frame();
    frame();
    EXPECT_EQ(device->created, 1);
    data->setPixel32(1, 1, 0xFFFF0000);
    frame();
    EXPECT_EQ(device->created, 2);
    // The texture with the old pixels is released when the changed bitmap is uploaded, so repeated
    // edits do not collect textures.
    EXPECT_EQ(device->live.size(), 1u);
    // The Bitmap stays on the stage, but without pixels behind it there is nothing to draw.
    data->dispose();
    frame();
    EXPECT_TRUE(kinds().empty());
}

TEST_F(SceneWalkerTest, ABitmapLargerThanTheDeviceTakesIsShownFromASmallerCopy) {
    // Must be set before the first frame, since that is when the bitmap's texture is made.
    device->maxTexture = 64;
    auto data = std::make_shared<eng::BitmapData>(200, 50, false, 0xFF336699);
    world.stage().addChild(std::make_shared<eng::Bitmap>(data));
    frame();
    ASSERT_EQ(device->live.size(), 1u);
    // A quarter of 200 x 50, with 12.5 rounded up to 13. A third would still be about 67 across,
    // over the limit of 64.
    EXPECT_EQ(device->live.begin()->second, (std::pair<int, int>{50, 13}));
    const auto& v = device->last.vertices();
    ASSERT_EQ(v.size(), 4u);
    // The smaller copy changes the texture and not the size on screen, still 200 x 50 doubled.
    EXPECT_FLOAT_EQ(v[2].x, 400.0f);
    EXPECT_FLOAT_EQ(v[2].y, 100.0f);
    frame();
    // The reduced copy is kept like any other texture and not made again for the second frame.
    EXPECT_EQ(device->created, 1);
}

TEST_F(SceneWalkerTest, TheNewestRendererServesBitmapDrawsUntilItGoes) {
    EXPECT_EQ(eng::Renderer::current(), renderer.get());
    {
        // Lives in a block of its own, so its destruction is what brings the first renderer back
        // as the current one.
        eng::Renderer second(std::make_unique<test::FakeRenderDevice>());
        EXPECT_EQ(eng::Renderer::current(), &second);
    }
    EXPECT_EQ(eng::Renderer::current(), renderer.get());
    // The second renderer's end must not take text measuring away while another renderer remains.
    EXPECT_TRUE(eng::TextField::hasMeasurer());
    eng::BitmapData target(10, 10);
    auto s = rect(0, 0, 5, 5);
    // No renderer is passed in: drawing into a bitmap goes through the current one, which the
    // fixture's device then records.
    target.draw(*s);
    EXPECT_FALSE(device->last.empty()) << "the draw went through the remaining renderer";
    // With the last renderer gone, both the current pointer and the measurer must be cleared. The
    // borrowed device goes with it, so nothing may read it from here on.
    renderer.reset();
    EXPECT_EQ(eng::Renderer::current(), nullptr);
    EXPECT_FALSE(eng::TextField::hasMeasurer());
}

}  // namespace

// A still frame costs no drawing: only a frame whose draw list differs from the one on screen is
// drawn (and so presented).
TEST_F(SceneWalkerTest, AFrameEqualToTheOneOnScreenIsNotDrawnAgain) {
    auto box = rect(0, 0, 10, 10);
    world.stage().addChild(box);
    // The result tells whether the frame was drawn: true for the first, false while the draw list
    // stays the same.
    EXPECT_TRUE(renderer->renderStage(world.stage()));
    EXPECT_FALSE(renderer->renderStage(world.stage()));
    EXPECT_FALSE(renderer->renderStage(world.stage()));
    EXPECT_EQ(device->screenDraws, 1);

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes add up. From "hidden" on, the list is empty, so the last three must force a
    // redraw although no object on the stage changed.
    const std::vector<Change> changes = {
        {"moved", [&] { box->setX(5); }},
        {"faded", [&] { box->setAlpha(0.5); }},
        {"redrawn", [&] { box->graphics().beginFill(0x00FF00); box->graphics().drawRect(0, 0, 4, 4); }},
        {"hidden", [&] { box->setVisible(false); }},
        {"background", [&] { renderer->setBackground(0x123456); }},
        {"invalidated", [&] { renderer->invalidate(); }},
        {"screen lost", [&] { renderer->targetsReset(); }},
    };
    for (const auto& c : changes) {
        int before = device->screenDraws;
        c.make();
        EXPECT_TRUE(renderer->renderStage(world.stage())) << c.what;
        // The second call shows that a change, an invalidation or a lost screen counts for one
        // redraw and does not keep the renderer drawing.
        EXPECT_FALSE(renderer->renderStage(world.stage())) << c.what;
        EXPECT_EQ(device->screenDraws, before + 1) << c.what;
    }
}

// The texture cache works to a budget sized for the screen: sixteen screens' worth of pixels,
// never less than a small floor nor more than a ceiling.
TEST_F(SceneWalkerTest, TheTextureBudgetIsSizedForTheScreen) {
    struct Case {
        int w, h;
        std::size_t bytes;
    };
    // Sixteen screens at 4 bytes a pixel: 200 x 200 gives 2.56 million bytes, which the floor
    // raises; 1080 x 1476 gives 102,021,120, used as it is; 8000 x 8000 gives over 4 billion,
    // which the ceiling cuts.
    for (auto c : {Case{200, 200, eng::Renderer::CACHE_MIN_BYTES}, Case{1080, 1476, std::size_t(16.0 * 1080 * 1476 * 4)},
                   Case{8000, 8000, eng::Renderer::CACHE_MAX_BYTES}})
        EXPECT_EQ(eng::Renderer::cacheBudget(c.w, c.h), c.bytes) << c.w << "x" << c.h;
    // A frame comes first, so that the limit read next is the one the renderer works with for its
    // 200 x 200 screen.
    frame();
    EXPECT_EQ(renderer->cache().maxBytes(), eng::Renderer::cacheBudget(200, 200));
}

// Art wider or taller than the largest texture is rasterised once, cut down to the limit (or
// enlarged past the finest scale step, once at that step), and that raster serves it from then on: an unchanged frame rasterises, uploads and draws nothing,
// whatever the window's size.
TEST(SceneWalkerLimit, ArtPastTheTextureLimitIsRasterisedOnce) {
    struct Case {
        const char* what;
        int outW, outH;
        double stageW, stageH;
        std::function<eng::DisplayObjectPtr()> make;
        bool wide;  // past the limit across (else down)
    };
    // Returns a factory and not a shape, so each case builds its art when its turn comes. The
    // sizes are captured by value because the parameters are gone by then.
    auto strip = [](double w, double h) { return [w, h]() -> eng::DisplayObjectPtr { return rect(0, 0, w, h); }; };
    // Each case passes 4096 pixels. The output scale at the desktop size is about 2.67, so the
    // strip of 1620 units needs 4320 pixels across and the column of 1659 units about 4428 down.
    // The picture is 10 * 200 * 2.67, about 5333. The last strip has 4860 units at a scale of 1.
    const std::vector<Case> cases = {
        {"a four-page tool strip at a desktop size", 1080, 1476, 405, 553, strip(4 * 405, 30), true},
        {"a tall column at a desktop size", 1080, 1476, 405, 553, strip(30, 3 * 553), false},
        {"art past the limit on both axes", 1080, 1476, 405, 553, strip(2000, 2000), true},
        {"a picture enlarged past the finest scale step", 1080, 1476, 405, 553,
         []() -> eng::DisplayObjectPtr {
             auto p = std::make_shared<eng::Picture>(pictureSource("pics/wide.svg"));
             p->setScaleX(200);
             return p;
         },
         true},
        {"a strip in a small window", 405, 553, 405, 553, strip(12 * 405, 30), true},
    };
    for (const auto& c : cases) {
        // World, device and renderer are new for each case, so the exact counts below start from
        // zero.
        test::TestWorld world{c.stageW, c.stageH};
        auto d = std::make_unique<test::FakeRenderDevice>(c.outW, c.outH);
        auto* device = d.get();
        eng::Renderer renderer(std::move(d));
        auto art = c.make();
        world.stage().addChild(art);
        EXPECT_TRUE(renderer.renderStage(world.stage())) << c.what;
        ASSERT_EQ(renderer.stats().rasterizations, 1u) << c.what;
        ASSERT_EQ(renderer.stats().textureUploads, 1u) << c.what;
        for (const auto& [id, size] : device->live) EXPECT_TRUE(size.first <= 4096 && size.second <= 4096) << c.what;
        // Sixty unchanged frames: if the cut-down raster were judged too coarse, it would be made
        // again in every one of them.
        for (int i = 0; i < 60; ++i) EXPECT_FALSE(renderer.renderStage(world.stage())) << c.what << ", frame " << i;
        // Moving it, or asking for even more detail where it is cut down, still shows that raster.
        art->setX(-100);
        // A factor of 1.3 is more than one scale step of about 1.19, so it would normally call for
        // a finer raster. It is applied on the axis already at the limit, where no finer one can
        // be had.
        if (c.wide) art->setScaleX(art->scaleX() * 1.3);
        else art->setScaleY(art->scaleY() * 1.3);
        EXPECT_TRUE(renderer.renderStage(world.stage())) << c.what;
        EXPECT_FALSE(renderer.renderStage(world.stage())) << c.what;
        EXPECT_EQ(renderer.stats().rasterizations, 1u) << c.what;
        EXPECT_EQ(renderer.stats().textureUploads, 1u) << c.what;
        // The first frame and the changed one; none of the repeats in between or after.
        EXPECT_EQ(renderer.stats().framesDrawn, 2u) << c.what;
        EXPECT_EQ(device->screenDraws, 2) << c.what;
    }
}

// At a desktop size a small change is redrawn only where it happened: every damaged rect lies on
// the old or new place of what changed, however the draw list around it is regrouped.
TEST(SceneWalkerDamage, SmallChangesRedrawOnlyWhereTheyHappen) {
    test::TestWorld world{405, 553};
    auto d = std::make_unique<test::FakeRenderDevice>(1080, 1476);
    auto* device = d.get();
    // Lets the fake device take partial redraws, which rely on a kept copy of the screen.
    device->keepsCopy = true;
    eng::Renderer renderer(std::move(d));
    world.stage().addChild(rect(0, 0, 405, 553, 0xFFFFFF));
    auto src = pictureSource("pics/star.svg");
    std::vector<std::shared_ptr<eng::Picture>> stars;
    // Ten columns 40 apart and ten rows 20 apart, sharing one source so that they can form a
    // single batch. Star 55 stands at (200, 100), the place expected for it below.
    for (int i = 0; i < 100; ++i) {
        stars.push_back(std::make_shared<eng::Picture>(src));
        stars.back()->setX(i % 10 * 40);
        stars.back()->setY(i / 10 * 20);
        world.stage().addChild(stars.back());
    }
    auto hand = rect(0, 0, 20, 20, 0xFFCC99);
    hand->setX(50);
    hand->setY(400);
    world.stage().addChild(hand);
    auto patient = rect(0, 0, 60, 80, 0x3366FF);
    patient->setX(300);
    patient->setY(300);
    world.stage().addChild(patient);
    auto label = std::make_shared<eng::TextField>();
    label->setText("1");
    label->setX(200);
    label->setY(500);
    world.stage().addChild(label);
    renderer.renderStage(world.stage());
    // One small move before the measured changes, because the first redraw after a whole frame has
    // to fill that copy.
    hand->setX(51);
    renderer.renderStage(world.stage());  // the device's copy holds the frame from here on

    struct Place {
        double x, y, w, h;  // stage units
    };
    struct Change {
        const char* what;
        std::function<void()> make;
        // Where damage may lie: for something that moves, the old and new place together.
        std::vector<Place> allowed;
    };
    eng::ShapePtr spot;
    // The hand going from y 400 to 398 covers 398 to 420, hence a height of 22. The patient grows
    // from 80 to 81.6, within the 82 allowed. The label's box is measured while this list is
    // built, when its text is still "1". Later steps rely on earlier ones, as with the hand's
    // position and the shape that is added and then removed.
    const std::vector<Change> changes = {
        {"a pointing hand moves", [&] { hand->setY(398); }, {{51, 398, 20, 22}}},
        {"the hand and a breathing patient, far apart",
         [&] {
             hand->setY(396);
             patient->setScaleY(1.02);
         },
         {{51, 396, 20, 22}, {300, 300, 60, 82}}},
        {"one star of a hundred", [&] { stars[55]->setY(stars[55]->y() + 2); }, {{200, 100, 10, 12}}},
        {"a shape appears among the stars",
         [&] {
             // Placed at index 30, after the backdrop and 29 stars, it splits the batch. The stars
             // on both sides are regrouped but look the same, so they must not count as damage.
             spot = rect(0, 0, 8, 8, 0xFF0000);
             spot->setX(100);
             spot->setY(200);
             world.stage().addChildAt(spot, 30);
         },
         {{100, 200, 8, 8}}},
        {"it goes again", [&] { world.stage().removeChild(spot); }, {{100, 200, 8, 8}}},
        {"a counter ticks", [&] { label->setText("2"); }, {{200, 500, label->boxWidth(), label->boxHeight()}}},
    };
    // The scale across, about 2.667, is used for y as well, where the true one is 1476 / 553,
    // about 2.669. Even at y 520 this is little more than a pixel off, well within the 6 allowed.
    const double k = 1080.0 / 405;
    for (const auto& c : changes) {
        int parts = device->partDraws, wholes = device->screenDraws;
        c.make();
        ASSERT_TRUE(renderer.renderStage(world.stage())) << c.what;
        EXPECT_EQ(device->partDraws, parts + 1) << c.what;
        // The change must be handled by one partial draw and no whole one; a whole redraw would
        // hide any error in the damaged areas.
        EXPECT_EQ(device->screenDraws, wholes) << c.what;
        // Without this, a missing list of damage would pass the loop below unnoticed.
        EXPECT_FALSE(device->damage.empty()) << c.what;
        // Each rect has to fit within a single allowed place. One big rect around both the hand
        // and the patient would fail, so far apart changes must stay separate.
        for (const auto& r : device->damage) {
            bool inside = false;
            for (const auto& p : c.allowed) {
                // A few pixels of room for anti-aliasing and filtering.
                double x0 = p.x * k - 6, y0 = p.y * k - 6, x1 = (p.x + p.w) * k + 6, y1 = (p.y + p.h) * k + 6;
                inside = inside || (r.x >= x0 && r.y >= y0 && r.x + r.w <= x1 && r.y + r.h <= y1);
            }
            EXPECT_TRUE(inside) << c.what << ": damage at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        }
        // After a partial draw the new list counts as the one on screen, so repeating the frame
        // draws nothing.
        EXPECT_FALSE(renderer.renderStage(world.stage())) << c.what;
    }
}

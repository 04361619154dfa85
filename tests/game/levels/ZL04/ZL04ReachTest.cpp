/*
 * Plays the level on many screen shapes and checks that the things a child has to touch lie within
 * the stage. The device is the test parameter and goes into the harness when the fixture is built.
 * One test walks through the strip, the pop-ups, the chart and the photo screen, measuring the
 * parts of a scene before it is played, since playing it closes it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/device/DeviceProfile.h"
#include "game/layout/ScreenShapes.h"
#include "game/levels/ZL04/ZL04Fixture.h"
#include "levels/ZL04/VisionChartGame.h"
#include "levels/kit/GuideHands.h"

namespace test {
namespace {

// Size of the stage that the bounds are checked against.
constexpr double W = 375, H = 512;

// The name also becomes the end of the test's name, so it may hold only letters, digits and
// underscores and must be unique within its suite.
struct Device {
    std::string name;
    eng::DeviceProfile profile;
};
// Lets the test framework print the device's name in its messages instead of the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const Device& d) { return os << d.name; }

Device preset(const std::string& name) { return {name, *eng::DeviceProfile::preset(name)}; }
Device bigPhone() {
    eng::DeviceProfile p;
    p.screenWidth = 1080;
    p.screenHeight = 1476;
    p.dpi = 420;
    return {"phone1080x1476", p};
}

std::vector<Device> shapes() {
    std::vector<Device> all;
    for (const auto& s : screenShapes()) all.push_back({s.name, s.device});
    return all;
}

GameHarness::Options optionsFor(const Device& d) {
    GameHarness::Options o;
    o.device = d.profile;
    return o;
}

// Everything the child must reach, on every device: inside the stage and clear of the corner
// buttons (home, records, app wall).
class ZL04Reach : public ZL04Fixture, public ::testing::WithParamInterface<Device> {
protected:
    // The parameter is already set when the fixture is constructed, so the harness can start with
    // the right device.
    ZL04Reach() : ZL04Fixture(optionsFor(GetParam())) {}

    // Bounds are taken in stage coordinates, with half a unit of slack at the edges. Parts that
    // merely touch a corner button pass: a button that ends at x = 40 does not meet a part that
    // begins at 40.
    void expectReachable(const eng::DisplayObjectPtr& obj, const std::string& what, bool clearOfCorner = true) {
        ASSERT_TRUE(obj) << what;
        eng::Rect r = obj->getBounds(&world().stage());
        EXPECT_GE(r.x, -0.5) << what;
        EXPECT_GE(r.y, -0.5) << what;
        EXPECT_LE(r.x + r.width, W + 0.5) << what;
        EXPECT_LE(r.y + r.height, H + 0.5) << what;
        if (!clearOfCorner) return;
        for (const auto& corner : {level->homeButton(), level->recordIcon()}) {
            eng::Rect c = corner->getBounds(&world().stage());
            bool meets = r.x < c.x + c.width && c.x < r.x + r.width && r.y < c.y + c.height && c.y < r.y + r.height;
            EXPECT_FALSE(meets) << what << " lies under " << corner->name();
        }
    }
    void expectPopupReachable(const std::vector<std::string>& parts) {
        // The pop-up must have finished zooming in, or its parts would be measured at a passing
        // size and place.
        settle(700);
        for (const auto& name : parts) expectReachable(player.inPlane(name), name, false);
    }
    void toolsThroughSix() {
        // The glasses are measured between using tool 2 and cleaning, while their spots and tools
        // are still there.
        player.useTool(1);
        player.useTool(2);
        expectPopupReachable({"CloseBtn", "tools/tool1", "tools/tool2", "dirty1_1", "dirty1_2", "dirty2_1", "dirty2_2"});
        player.cleanGlasses();
        for (int k = 3; k <= 6; ++k) player.useTool(k);
    }
};

TEST_P(ZL04Reach, ToolsSpotsArrowsAndPopupsAreInReach) {
    ASSERT_TRUE(startLevel());
    for (const auto& part : level->patient()->children())
        if (part->name().rfind("dirty", 0) == 0) expectReachable(part, part->name());
    for (int page = 1; page <= 4; ++page) {
        player.toPage(page);
        for (int slot = 0; slot < 3; ++slot) {
            // Page 4 gives k = 10, 11 and 12. There is no tool 12, and the photo button stands in
            // that place.
            int k = (page - 1) * 3 + slot + 1;
            std::string name = k <= 11 ? "tool" + std::to_string(k) : "photoBtn";
            expectReachable(player.stripTool(name), name);
        }
        for (const auto& arrow : {level->leftButton(), level->rightButton()})
            if (arrow->visible()) expectReachable(arrow, arrow->name());
    }
    player.toPage(1);
    toolsThroughSix();
    player.useTool(7);
    expectPopupReachable({"CloseBtn", "list_1", "list_2", "list_3", "list_4"});
    player.playColourPlates();
    player.useTool(8);
    settle(600);
    // Measured before the chart is played, as its scene goes away at the end.
    for (const char* part : {"tool0", "tool1", "tool2", "tool3", "hitMc_1", "hitMc_2"}) expectReachable(player.inChart(part), part);
    player.playVisionChart();
    player.useTool(9);
    expectPopupReachable({"CloseBtn", "topBtn", "botBtn", "leftBtn", "rightBtn", "Visual", "Cross"});
    player.playCrossHair();
    for (int tool = 10; tool <= 11; ++tool) {
        player.useTool(tool);
        expectPopupReachable({"CloseBtn", "BtnAssest"});
        player.choose(1);
    }
    player.toPage(4);
    world().tap(*level->photoButton());
    settle(400);
    expectReachable(level->cameraScreen()->closeButton(), "the photo's close button", false);
}

INSTANTIATE_TEST_SUITE_P(Devices, ZL04Reach,
                         ::testing::Values(preset("phone"), preset("tablet"), preset("desktop"), preset("iphone"), preset("ipad"),
                                           bigPhone()),
                         [](const ::testing::TestParamInfo<Device>& info) { return info.param.name; });

// The suite prefix keeps these tests apart from the ones above, even where a device name appears
// in both.
INSTANTIATE_TEST_SUITE_P(Shapes, ZL04Reach, ::testing::ValuesIn(shapes()),
                         [](const ::testing::TestParamInfo<Device>& info) { return info.param.name; });

}  // namespace
}  // namespace test

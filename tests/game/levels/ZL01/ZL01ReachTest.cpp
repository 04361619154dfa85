/*
 * Plays level ZL01 on a range of device profiles and measures whether the things a child has to
 * touch can be touched. Each test starts the level, lets it settle, then reads bounds in stage
 * coordinates and compares them with the stage edges, the tool strip's top and the home button.
 * The first test covers the patient scene and goes on playing until the detector has come in; the
 * second treats the patient first, because the baby panel opens after that. Positions are read
 * after a settle, since an object still sliding would be measured in the wrong place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/DeviceProfile.h"
#include "game/layout/ScreenShapes.h"
#include "game/levels/ZL01/ZL01Fixture.h"
#include "levels/ZL01/ZL029BabyMc_Copy030.h"

namespace test {
namespace {

// The stage size that the right and bottom limits are taken from. The checks allow half a unit of
// overhang, so a right edge at 375.4 passes and one at 375.6 fails.
constexpr double W = 375, H = 512;

// Four named presets come first, then the shared screen shapes. Every entry becomes a separate run
// of both tests, so a shape added to screenShapes() is covered here without further change.
std::vector<ScreenShape> shapes() {
    std::vector<ScreenShape> all;
    for (const char* preset : {"phone", "tablet", "iphone", "ipad"}) all.push_back({preset, *eng::DeviceProfile::preset(preset)});
    for (const auto& s : screenShapes()) all.push_back(s);
    return all;
}

GameHarness::Options optionsFor(const ScreenShape& s) {
    GameHarness::Options o;
    o.device = s.device;
    return o;
}

// What the child must reach, on every screen: on the stage, and not under the tool strip's bar
// or the home column.
class ZL01Reach : public ZL01Fixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    ZL01Reach() : ZL01Fixture(optionsFor(GetParam())) {}

    // Measuring against the stage gives objects from different containers one coordinate space,
    // which the comparisons between spots, strip and corner button depend on.
    eng::Rect bounds(const eng::DisplayObjectPtr& obj) { return obj->getBounds(&world().stage()); }
    void expectOnStage(const eng::DisplayObjectPtr& obj, const std::string& what) {
        // A null object ends this helper only, not the calling test, which goes on to its next
        // check; the text in what then tells which object was absent.
        ASSERT_TRUE(obj) << what;
        eng::Rect r = bounds(obj);
        EXPECT_GE(r.x, -0.5) << what;
        EXPECT_GE(r.y, -0.5) << what;
        EXPECT_LE(r.x + r.width, W + 0.5) << what;
        EXPECT_LE(r.y + r.height, H + 0.5) << what;
    }
    void expectAbove(const eng::DisplayObjectPtr& obj, double top, const std::string& what) {
        ASSERT_TRUE(obj) << what;
        eng::Rect r = bounds(obj);
        EXPECT_LE(r.y + r.height, top + 0.5) << what << " reaches " << r.y + r.height << ", the strip starts at " << top;
    }
    void expectClear(const eng::DisplayObjectPtr& obj, const eng::DisplayObjectPtr& corner, const std::string& what) {
        ASSERT_TRUE(obj && corner) << what;
        EXPECT_FALSE(bounds(obj).intersects(bounds(corner))) << what << " lies under " << corner->name();
    }
};

TEST_P(ZL01Reach, ThePatientsSpotsAndToolsAreInReach) {
    ASSERT_TRUE(startLevel());
    settle(ZL01Player::ALL_THROUGH_MS);
    for (const char* tool : {"tool1", "tool2", "tool3"}) {
        expectOnStage(player.stripTool(tool), tool);
        expectClear(player.stripTool(tool), level->homeButton(), tool);
    }
    // The strip's upper edge in its settled position; a spot whose lower edge passes it by more
    // than 0.5 would be covered by the bar.
    double stripTop = bounds(player.stripTool("ToolBar")).y;
    for (const char* spot : {"dirty2_1", "dirty2_2", "dirty2_3", "dirty3_1", "dirty3_2"}) {
        expectOnStage(player.patientPart(spot), spot);
        expectAbove(player.patientPart(spot), stripTop, spot);
        expectClear(player.patientPart(spot), level->homeButton(), spot);
    }
    for (const char* spot : {"dirty1_1", "dirty4_1"}) {
        expectOnStage(player.levelChild(spot), spot);
        expectAbove(player.levelChild(spot), stripTop, spot);
    }
    // The detector slides in once tool 3 is done.
    player.treat(player.stripTool("tool1"), player.levelChild("dirty1_1"));
    auto sponge = player.stripTool("tool2");
    // The sponge's badge is tapped before its first drag, and the tools are used in the order 1,
    // 2, 3, as the detector depends on the last of them.
    player.tapBadge(sponge);
    for (const char* spot : {"dirty2_1", "dirty2_2", "dirty2_3"}) player.treat(sponge, player.patientPart(spot));
    for (const char* spot : {"dirty3_1", "dirty3_2"}) player.treat(player.stripTool("tool3"), player.patientPart(spot));
    settle(ZL01Player::ALL_THROUGH_MS);
    expectOnStage(level->detector(), "the detector");
    expectClear(level->detector(), level->homeButton(), "the detector");
}

TEST_P(ZL01Reach, TheBabyPanelsTrayToolsAndCloseButtonAreInReach) {
    ASSERT_TRUE(startLevel());
    settle(ZL01Player::ALL_THROUGH_MS);
    player.treatPatient();
    while (!level->babyPanel() && world().now() < ZL01Player::PANEL_MADE_WITHIN_MS) world().frames(1);
    // The loop above ends either because the panel exists or because the world's clock has run
    // out; this assertion tells the two apart before the panel is used.
    ASSERT_TRUE(level->babyPanel());
    settle(ZL01Player::PANEL_SLIDE_MS);
    // The panel has a tool bar of its own, so the limit for its tray and spots is measured afresh,
    // after the slide.
    double stripTop = bounds(player.inPanel("toolMc/ToolBar")).y;
    expectOnStage(player.inPanel("dirtyMc"), "the tray");
    expectAbove(player.inPanel("dirtyMc"), stripTop, "the tray");
    for (const char* spot : {"dirty1_1", "dirty1_2", "dirty2_1", "dirty3_1", "dirty4_1", "dirty5_1", "dirty6_1", "dirty7_1", "dirty8_1"}) {
        std::string path = std::string("dirtyMc/") + spot;
        expectOnStage(player.inPanel(path), spot);
        expectAbove(player.inPanel(path), stripTop, spot);
    }
    expectOnStage(player.inPanel("CloseBtn"), "the close button");
    // The first spot takes the place of the corner here: a close button overlapping it could be
    // hit while the child treats that spot.
    expectClear(player.inPanel("CloseBtn"), player.inPanel("dirtyMc/dirty1_1"), "the close button");
    for (const char* tool : {"tool1", "tool2", "tool3"}) expectOnStage(player.inPanel(std::string("toolMc/tools1/") + tool), tool);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ZL01Reach, ::testing::ValuesIn(shapes()), ShapeName());

}  // namespace
}  // namespace test

/*
 * Measures, on many device profiles, whether the spots, tools and buttons of level ZL02 lie inside
 * the stage and clear of the corner buttons. One test plays from the doctor through the body and
 * heart scenes to the insecticide pop-up and checks each scene on arrival. Tools on strip pages
 * not yet shown are checked as well, by working out where they will stand once their page is
 * turned. The same test is instantiated twice, for the device presets and for the shared screen
 * shapes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/device/DeviceProfile.h"
#include "game/layout/ScreenShapes.h"
#include "game/levels/ZL02/ZL02Fixture.h"
#include "support/NamedCase.h"

namespace test {
namespace {

// The name sits in the base and the device in this type, which is why the entries below are
// written with the name in braces of its own.
struct ProfileCase : NamedCase {
    eng::DeviceProfile device;
};

std::vector<ProfileCase> profiles() {
    std::vector<ProfileCase> out;
    for (const auto& name : eng::DeviceProfile::presetNames()) out.push_back({{name}, *eng::DeviceProfile::preset(name)});
    // An extra profile beside the presets. Its 1080 by 1476 screen has nearly the proportions of
    // the 375 by 512 stage, about 0.7317 against 0.7324.
    eng::DeviceProfile big;
    big.dpi = 480;
    big.screenWidth = 1080;
    big.screenHeight = 1476;
    out.push_back({{"phone1080x1476"}, big});
    return out;
}

GameHarness::Options on(const eng::DeviceProfile& device) {
    GameHarness::Options o;
    o.device = device;
    return o;
}

// Everything the child must reach, on every device: inside the stage and clear of the corner
// buttons, in the body scene, on every page of both strips, in the heart scene and its pop-ups.
class ZL02Reach : public ZL02Fixture, public ::testing::WithParamInterface<ProfileCase> {
protected:
    ZL02Reach() : ZL02Fixture(on(GetParam().device)) {}

    void expectReachable(const eng::DisplayObject& obj, const std::string& what, const std::vector<eng::DisplayObjectPtr>& corners,
                         double pageShift = 0) {
        eng::Rect b = obj.getBounds(&world().stage());
        // The shift moves only the tested object, not the corners, since those stay in place while
        // the strip turns its pages.
        b.x += pageShift;
        EXPECT_GE(b.x, 0) << what;
        EXPECT_GE(b.y, 0) << what;
        // Unlike the left and top edges, these two sums get a tiny allowance for rounding.
        EXPECT_LE(b.x + b.width, 375 + 1e-6) << what;
        EXPECT_LE(b.y + b.height, 512 + 1e-6) << what << " reaches down to " << b.y + b.height;
        for (const auto& corner : corners) {
            // A scene may lack one of its corner buttons; such an entry is skipped.
            if (!corner) continue;
            eng::Rect c = corner->getBounds(&world().stage());
            // Two rectangles are apart when one ends before the other begins on either axis; edges
            // that just touch count as apart.
            bool apart = b.x + b.width <= c.x || c.x + c.width <= b.x || b.y + b.height <= c.y || c.y + c.height <= b.y;
            EXPECT_TRUE(apart) << what << " lies under the corner button " << corner->name();
        }
    }
    // Each strip tool as it stands when its page is shown.
    void expectStripReachable(const tc::PagedToolStrip& strip, const std::vector<eng::DisplayObjectPtr>& corners);
};

void ZL02Reach::expectStripReachable(const tc::PagedToolStrip& strip, const std::vector<eng::DisplayObjectPtr>& corners) {
    // The strip lies in the document's space, which is the stage's: one page is one stage width.
    double page = strip.pageWidth();
    // The strip's present offset is part of each tool's stage position, so it has to be taken out
    // again to find the tool's page.
    double x = strip.strip()->x();
    auto children = strip.strip()->children();
    for (const auto& tool : children) {
        // Accepts names that begin with "tool", so backgrounds and other children of the strip are
        // left out.
        if (tool->name().rfind("tool", 0) != 0) continue;
        eng::Rect b = tool->getBounds(&world().stage());
        // The tool's middle decides its page. With pages of 375, the strip at -375 and a tool 50
        // wide at stage x 425, (425 + 375 + 25) / 375 is 2.2, so index 2. The shift is then -750 +
        // 375 = -375, and the tool is checked at x 50.
        double index = std::floor((b.x - x + b.width / 2) / page);
        expectReachable(*tool, tool->name() + " on its page", corners, -index * page - x);
    }
}

TEST_P(ZL02Reach, EverySpotToolAndButtonTheChildNeedsIsOnTheStageAndClearOfTheCorners) {
    ASSERT_TRUE(startLevel());
    std::vector<eng::DisplayObjectPtr> corners{level->homeBtn(), level->recordIcon()};
    world().advance(ZL02Player::DOCTOR_IN_MS);
    expectReachable(*level->doctor()->okBtn(), "OK", corners);
    player.okDoctor();
    for (const auto& part : level->bodyMc()->children())
        if (part->name().rfind("dirty", 0) == 0) expectReachable(*part, part->name(), corners);
    expectStripReachable(*level->toolStrip(), corners);

    player.treatBody();
    auto heart = level->heartModule();
    ASSERT_TRUE(heart);
    // The heart scene has its own home button and record icon, so the corners are collected again
    // from it.
    std::vector<eng::DisplayObjectPtr> heartCorners{heart->homeBtn(), heart->recordIcon()};
    for (const auto& part : heart->heartMc()->children())
        if (part->name().rfind("dirty", 0) == 0) expectReachable(*part, part->name(), heartCorners);
    expectStripReachable(*heart->toolStrip(), heartCorners);

    player.treatHeartUpToThePopup();
    auto panel = heart->insecticidalPanel();
    ASSERT_TRUE(panel);
    // The pop-up is still moving when the player's wait ends; its parts are measured after it has
    // come to rest.
    world().advance(ZL02Player::POPUP_SETTLED_MS);
    expectReachable(*panel->closeBtn(), "the insecticide pop-up's close button", {});
    // No corners are passed for the pop-up's parts, so they are held to the stage edges alone.
    for (const auto& c : {panel->PanelDirtys(), panel->PanelTools()})
        for (const auto& part : c->children()) expectReachable(*part, part->name(), {});
}

INSTANTIATE_TEST_SUITE_P(Devices, ZL02Reach, ::testing::ValuesIn(profiles()), CaseName());

std::vector<ProfileCase> shapes() {
    std::vector<ProfileCase> all;
    for (const auto& s : screenShapes()) all.push_back({{s.name}, s.device});
    return all;
}
INSTANTIATE_TEST_SUITE_P(Shapes, ZL02Reach, ::testing::ValuesIn(shapes()),
                         [](const ::testing::TestParamInfo<ProfileCase>& info) { return info.param.name; });

}  // namespace
}  // namespace test

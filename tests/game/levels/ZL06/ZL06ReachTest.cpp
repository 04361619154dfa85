/*
 * Walks the level once per screen and checks that what the child must touch can be touched there.
 * The parameter gives the device, the fixture starts the level on it, and expectReachable()
 * measures a part in stage units against the 375 by 512 stage and the corner buttons. Parts are
 * measured at the moment the child meets them, so the test treats the pages in order to bring up
 * the doctor, the bone panel and the juicer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/DeviceProfile.h"
#include "game/layout/ScreenShapes.h"
#include "game/levels/ZL06/ZL06Fixture.h"
#include "support/NamedCase.h"

namespace test {
namespace {

// A device the game runs on: its screen and density decide the aspect correction of the level's
// clips and the places of its buttons.
struct DeviceCase : NamedCase {
    eng::DeviceProfile profile;
};

DeviceCase device(const char* name, const char* os, double dpi, double width, double height) {
    DeviceCase c{{name}, {}};
    c.profile.os = os;
    c.profile.dpi = dpi;
    c.profile.screenWidth = width;
    c.profile.screenHeight = height;
    return c;
}

std::vector<DeviceCase> shapes() {
    std::vector<DeviceCase> all;
    for (const auto& s : screenShapes()) all.push_back({{s.name}, s.device});
    return all;
}

GameHarness::Options optionsFor(const DeviceCase& c) {
    GameHarness::Options o;
    o.device = c.profile;
    return o;
}

const DeviceCase DEVICES[] = {
    device("phone", "Linux 5.15 Android", 320, 600, 960),
    device("tall phone", "Linux 5.15 Android", 440, 1080, 2340),
    device("tablet", "Linux 5.15 Android", 160, 768, 1024),
    device("desktop", "Windows 10", 96, 1280, 800),
    device("iPhone", "iPhone OS 15.0 iPhone13,2", 460, 1170, 2532),
    device("iPad", "iPhone OS 15.0 iPad8,1", 264, 1536, 2048),
};

class ZL06Reach : public ZL06Fixture, public ::testing::WithParamInterface<DeviceCase> {
protected:
    // The device has to reach the base constructor; googletest has already set the parameter when
    // the fixture is constructed.
    ZL06Reach() : ZL06Fixture(optionsFor(GetParam())) {}

    std::vector<eng::DisplayObjectPtr> cornerButtons() const {
        return {level->homeButton(), level->recordIcon(), level->appWallButton()};
    }
    // On the stage, and clear of the buttons in the corners (other than itself).
    void expectReachable(const eng::DisplayObjectPtr& obj, const std::string& what) {
        // A missing part ends only this call, so the test goes on to measure the parts after it.
        ASSERT_TRUE(obj) << what;
        // Bounds taken in the stage's space include the scale and place of the parents, so a part
        // deep in a grown or shifted clip is measured where it is shown.
        eng::Rect box = obj->getBounds(&world().stage());
        // One unit of tolerance on each side: a left edge at -0.5 passes, a right edge at 376.5
        // fails.
        const double slack = 1;
        EXPECT_GE(box.x, -slack) << what << " leaves the stage on the left";
        EXPECT_GE(box.y, -slack) << what << " leaves the stage at the top";
        EXPECT_LE(box.x + box.width, 375 + slack) << what << " leaves the stage on the right";
        EXPECT_LE(box.y + box.height, 512 + slack) << what << " leaves the stage at the bottom";
        // Only the centre must be clear of the buttons, so a part whose edge runs under one still
        // passes.
        eng::Point centre{box.x + box.width / 2, box.y + box.height / 2};
        for (const auto& button : cornerButtons()) {
            // Without the self check a corner button would fail for lying under itself.
            if (!button || button == obj) continue;
            EXPECT_FALSE(button->getBounds(&world().stage()).contains(centre.x, centre.y)) << what << " lies under " << button->name();
        }
    }
};

TEST_P(ZL06Reach, EverythingTheChildMustReachIsOnTheStageAndClearOfTheCornerButtons) {
    ASSERT_TRUE(startLevel());
    player.answerDoctor();
    for (const auto& button : cornerButtons()) expectReachable(button, "a corner button");
    expectReachable(level->oxygen(), "the oxygen mask");
    for (int n = 1; n <= 12; ++n) expectReachable(player.tool("tool" + std::to_string(n)), "tool" + std::to_string(n));
    expectReachable(player.tool("game2"), "the juicer launcher");
    for (const auto& part : level->actorMc()->children())
        if (tc::LevelSkeleton::startsWithNoCase(part->name(), "dirty")) expectReachable(part, part->name());

    // The cat grown for a zooming tool keeps its spots in reach.
    world().press(*player.tool("tool1"));
    world().frames(1);
    world().move(100, 250);
    world().advance(CAT_GROWN_MS);
    for (const char* spot : {"dirty1_1", "dirty1_2", "dirty2_1", "dirty2_2", "dirty3_1", "dirty5_1", "dirty6_1", "dirty6_2"})
        expectReachable(player.spot(spot), std::string(spot) + " on the grown cat");
    world().release();
    // The released tool gets its time to go home before treatPage(1) uses the tools.
    world().advance(TOOL_HOME_MS);

    player.treatPage(1);
    player.answerDoctor();
    player.treatPage(2);
    expectReachable(level->doctor()->okBtn(), "the doctor's OK");
    player.answerDoctor();
    player.treatUpToTheBonePanel();
    // The panel is measured only after this wait, at its resting place and not on its way down.
    world().advance(BONE_PANEL_DOWN_MS);
    for (const char* part : {"tools/tool13", "tools/tool14", "dirtys/dirty13_1", "dirtys/dirty14_1", "closeBtn"})
        expectReachable(player.inBonePanel(part), std::string("the bone panel's ") + part);
    player.treatBonePanel();

    world().tap(*player.tool("game2"));
    world().advance(JUICER_IN_MS);
    ASSERT_TRUE(level->juicer());
    for (int n = 1; n <= 8; ++n) {
        expectReachable(player.inJuicer("tools/tool" + std::to_string(n)), "fruit " + std::to_string(n));
        expectReachable(player.inJuicer("dirtys/dirty" + std::to_string(n) + "_1"), "the juicer's opening");
    }
    expectReachable(player.inJuicer("closeBtn"), "the juicer's close button");
}

INSTANTIATE_TEST_SUITE_P(ZL06, ZL06Reach, ::testing::ValuesIn(DEVICES), CaseName{});
// The names pass through unchanged, so each must already be a valid googletest name: letters,
// digits and underscores, with no duplicates.
INSTANTIATE_TEST_SUITE_P(Shapes, ZL06Reach, ::testing::ValuesIn(shapes()),
                         [](const ::testing::TestParamInfo<DeviceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace test

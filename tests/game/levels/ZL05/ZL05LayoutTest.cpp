/*
 * Plays ZL05 through its scenes on many screen sizes and measures at each stop whether the things
 * to be touched are within reach. The device reaches the harness through the fixture's
 * constructor, so the whole level is laid out for it from the start. One test body serves two
 * lists, the device presets with an added phone and the shared screen shapes. Because the pop-ups
 * exist only after the steps that open them, the measuring is woven into a real play.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/device/DeviceProfile.h"
#include "game/layout/ScreenShapes.h"
#include "game/levels/ZL05/ZL05Fixture.h"
#include "levels/ZL05/ZL032_ears_ClearEarwax.h"
#include "levels/ZL05/ZL032_ears_WoundPanel.h"

namespace test {
namespace {

// A device the level must fit: a named preset, or a phone with another full-screen size.
struct Device {
    std::string name;
    eng::DeviceProfile profile;
};
std::ostream& operator<<(std::ostream& os, const Device& d) { return os << d.name; }

std::vector<Device> devices() {
    std::vector<Device> list;
    for (const auto& name : eng::DeviceProfile::presetNames()) list.push_back({name, *eng::DeviceProfile::preset(name)});
    eng::DeviceProfile tall = *eng::DeviceProfile::preset("phone");
    // Almost the proportions of the stage itself: 1476 / 1080 is about 1.367 and 512 / 375 about
    // 1.365, so hardly any room is left over beside or above the stage.
    tall.screenWidth = 1080;
    tall.screenHeight = 1476;
    tall.dpi = 480;
    list.push_back({"phone1080x1476", tall});
    return list;
}

GameHarness::Options on(const eng::DeviceProfile& profile) {
    GameHarness::Options o;
    o.device = profile;
    return o;
}

// Everything a child must reach lies on the stage and clear of the corner buttons, on every device.
class ZL05Layout : public ZL05Fixture, public ::testing::WithParamInterface<Device> {
protected:
    // gtest sets the parameter before it constructs the test, so GetParam can already be used
    // here.
    ZL05Layout() : ZL05Fixture(on(GetParam().profile)) {}

    // Measures in stage coordinates against the 375 by 512 stage, with half a unit of tolerance on
    // each side for rounding. The object must also keep apart from every corner button given.
    void expectReachable(const eng::DisplayObjectPtr& obj, const std::vector<eng::DisplayObjectPtr>& corners) {
        ASSERT_TRUE(obj);
        eng::Rect box = obj->getBounds(&world().stage());
        SCOPED_TRACE(obj->name());
        EXPECT_GE(box.x, -0.5);
        EXPECT_GE(box.y, -0.5);
        EXPECT_LE(box.x + box.width, 375.5);
        EXPECT_LE(box.y + box.height, 512.5);
        for (const auto& corner : corners) {
            if (!corner) continue;
            eng::Rect c = corner->getBounds(&world().stage());
            // Two boxes are apart when one ends before the other begins, across or down. Touching
            // edges pass: a box from 10 to 50 is clear of a corner that starts at 50.
            bool apart = box.x + box.width <= c.x || c.x + c.width <= box.x || box.y + box.height <= c.y || c.y + c.height <= box.y;
            EXPECT_TRUE(apart) << "lies under the corner button " << corner->name();
        }
    }
    void expectChildrenReachable(const eng::ContainerPtr& in, const std::vector<std::string>& prefixes,
                                 const std::vector<eng::DisplayObjectPtr>& corners) {
        ASSERT_TRUE(in);
        for (const auto& child : in->children())
            for (const auto& prefix : prefixes)
                if (child->name().rfind(prefix, 0) == 0) expectReachable(child, corners);
    }
};

TEST_P(ZL05Layout, EverySpotToolAndButtonIsOnTheStageAndClearOfTheCorners) {
    ASSERT_TRUE(startLevel());
    player.intro();
    std::vector<eng::DisplayObjectPtr> bodyCorners{level->homeButton(), level->recordIcon()};
    expectChildrenReachable(level->body(), {"dirty"}, bodyCorners);
    expectReachable(level->tray()->getChildByName("tool1"), bodyCorners);
    // The corner buttons are held to the stage's edges only; compared with their own list, each
    // would overlap itself.
    for (const auto& button : bodyCorners) expectReachable(button, {});

    player.bodyScene();
    player.revealEar();
    auto ears = player.ears();
    ASSERT_TRUE(ears);
    // The ear scene has a home button and a record icon of its own, so the list is made again and
    // the body's is not reused.
    std::vector<eng::DisplayObjectPtr> earCorners{ears->homeButton(), ears->recordIcon()};
    expectChildrenReachable(ears->earsMc(), {"dirty"}, earCorners);
    expectChildrenReachable(ears->tray(), {"tool", "game"}, earCorners);

    player.tool2();
    player.tweezers();
    ASSERT_TRUE(ears->woundPanel());
    // The panel and its tools are still moving when the pop-up appears; measured earlier, they
    // would be caught on their way in.
    settle(ZL05Player::WOUND_TOOL_IN_MS + ZL05Player::POPUP_MOVES_MS);
    auto wound = ears->woundPanel()->panel();
    // Inside the pop-ups no corners are passed, so only the edges of the stage count.
    expectChildrenReachable(wound, {"tool", "closeBtn"}, {});
    expectChildrenReachable(wound->child<eng::Container>("dirtys"), {"dirty"}, {});
    player.winWoundPopup();
    player.tool4();
    settle(ZL05Player::NEXT_TOOL_MS);
    player.tapBadge(player.trayTool("tool5"));
    player.treat(player.trayTool("tool5"), player.earSpot("dirty5_1"));
    ASSERT_TRUE(ears->earwaxPanel());
    expectChildrenReachable(ears->earwaxPanel()->panel(), {"dirty", "tool"}, {});
}

// The device's name becomes part of the test's name, so it has to be unique in its list and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Devices, ZL05Layout, ::testing::ValuesIn(devices()),
                         [](const ::testing::TestParamInfo<Device>& info) { return info.param.name; });

std::vector<Device> shapes() {
    std::vector<Device> all;
    for (const auto& s : screenShapes()) all.push_back({s.name, s.device});
    return all;
}
INSTANTIATE_TEST_SUITE_P(Shapes, ZL05Layout, ::testing::ValuesIn(shapes()),
                         [](const ::testing::TestParamInfo<Device>& info) { return info.param.name; });

}  // namespace
}  // namespace test

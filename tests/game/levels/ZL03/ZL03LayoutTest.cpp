/*
 * Plays the whole level once per device and checks at each stage that the parts the child has to
 * touch lie within the stage and are not covered by a corner button. The checks are woven into the
 * play-through because panels and pop-ups exist only once the earlier steps have opened them. The
 * same test runs over two sets of devices, the named ones and the list of screen shapes, and ends
 * by expecting exactly one completion event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/DeviceProfile.h"
#include "game/GameEvent.h"
#include "game/layout/ScreenShapes.h"
#include "game/levels/ZL03/ZL03Fixture.h"
#include "support/NamedCase.h"

namespace test {
namespace {

constexpr double W = 375, H = 512;

struct DeviceCase : NamedCase {
    eng::DeviceProfile device;
};

const DeviceCase DEVICES[] = {
    {{"phone"}, preset("phone")}, {{"tablet"}, preset("tablet")}, {{"desktop"}, preset("desktop")},
    {{"iphone"}, preset("iphone")}, {{"ipad"}, preset("ipad")}, {{"tall phone"}, tallPhone()},
};

// The whole level on one device: everything the child must reach lies on the stage and clear of
// the corner buttons, and the level plays through to its end there.
class ZL03Layout : public ZL03Fixture, public ::testing::WithParamInterface<DeviceCase> {
protected:
    // The harness is built in the fixture's constructor, so the device has to be handed over here;
    // SetUp would be too late.
    ZL03Layout() : ZL03Fixture(GameHarness::Options{.device = GetParam().device}) {}

    void expectReachable(const std::vector<std::string>& paths, const eng::ContainerPtr& root,
                         const std::vector<eng::DisplayObjectPtr>& corners) {
        // A missing part ends the check at once, while a misplaced one is reported and the loop
        // goes on. Only the centre counts, with a margin of 4: x must lie between 4 and 371, y
        // between 4 and 508.
        for (const auto& path : paths) {
            auto obj = root ? world().find(*root, path) : nullptr;
            ASSERT_TRUE(obj) << path;
            eng::Point c = TestWorld::centreOf(*obj);
            EXPECT_TRUE(c.x > 4 && c.x < W - 4 && c.y > 4 && c.y < H - 4) << path << " at " << c.x << "," << c.y;
            for (const auto& corner : corners) {
                // A corner button that does not exist or is not on the stage cannot cover
                // anything, so it is passed over.
                if (!corner || !corner->stage()) continue;
                eng::Rect box = corner->getBounds(&world().stage());
                bool under = c.x >= box.x && c.x <= box.x + box.width && c.y >= box.y && c.y <= box.y + box.height;
                EXPECT_FALSE(under) << path << " lies under " << corner->name();
            }
        }
    }
    eng::ContainerPtr popupClip(bool monsters) {
        // Each link is tested before it is followed, so a panel or pop-up that is not open gives
        // null, which the caller asserts on.
        if (monsters) return level->withPanel() && level->withPanel()->popup() ? level->withPanel()->popup()->clip() : nullptr;
        return level->lungPanel() && level->lungPanel()->popup() ? level->lungPanel()->popup()->clip() : nullptr;
    }
};

TEST_P(ZL03Layout, EverythingToReachIsOnTheStageAndTheLevelPlaysToItsEnd) {
    ASSERT_TRUE(startLevel());
    player.greetTheDoctor();
    const std::vector<eng::DisplayObjectPtr> corners{level->homeButton(), level->recordIcon(), level->appWallButton()};
    expectReachable({"elseTool_1", "elseTool_2", "elseTool_3", "tool2", "tool3", "tool4", "tool5", "tool6"}, level->strip(), corners);
    expectReachable({"dirty1_1", "dirty2_1", "dirty2_2", "dirty3_1", "dirty4_1", "dirty5_1", "dirty6_1"}, level->patient(), corners);
    player.coolTheForehead();
    player.toTheAirway();
    ASSERT_TRUE(level->airwayPanel());
    auto airway = level->airwayPanel()->clip();
    expectReachable({"tool1", "BoxMc/dirtyMc/dirty1_1", "BoxMc/dirtyMc/dirty1_2", "BoxMc/dirtyMc/dirty1_3"}, airway,
                    {airway->getChildByName("closeBtn")});
    // The close button is checked with no corners, since measured against itself it would count as
    // covered.
    expectReachable({"closeBtn"}, airway, {});
    player.clearTheAirway();
    player.toTheLungs();
    ASSERT_TRUE(level->lungPanel());
    expectReachable({"toolMc/elseTool_1", "toolMc/elseTool_2", "toolMc/elseTool_3", "toolMc/tool2", "dirtyMc/dirty1_1", "dirtyMc/dirty2_1"},
                    level->lungPanel()->clip(), {});
    player.findTheLump();
    ASSERT_TRUE(popupClip(false));
    expectReachable({"tool1", "closeBtn", "dirtyMc/dirty1_1", "dirtyMc/dirty1_2", "dirtyMc/dirty1_3"}, popupClip(false), {});
    player.clearTheGiblets();
    player.clearTheDust();
    ASSERT_TRUE(level->withPanel());
    auto with = level->withPanel()->clip();
    // Positions are read without regard to visibility, so tools and spots whose turn comes later
    // can be checked here in one go.
    expectReachable({"toolMc/tool9", "toolMc/tool10", "toolMc/tool11", "toolMc/tool12", "toolMc/tool13", "toolMc/tool14", "toolMc/tool15",
                     "dirtyMc/dx9_1", "dirtyMc/dx9_2", "dirtyMc/dx9_3", "dirtyMc/dx9_4", "dirtyMc/dirty10_1", "dirtyMc/dirty11_1",
                     "dirtyMc/dirty12_1", "dirtyMc/dirty13_1", "dirtyMc/dirty13_2", "dirtyMc/dirty13_3", "dirtyMc/dirty14_1",
                     "dirtyMc/dirty15_1"},
                    with, {});
    player.clampTheBits();
    player.spongeCreamAndLamp();
    ASSERT_TRUE(popupClip(true));
    // The monsters are measured only after their entrance, when they have reached the places where
    // the child will touch them.
    world().advance(MONSTERS_OUT_MS);
    auto monsters = popupClip(true);
    expectReachable({"tool1", "tool2", "dirtyMc/dirty1_1$1", "dirtyMc/dirty1_2$1", "dirtyMc/dirty1_3$1", "dirtyMc/dirty1_4$1",
                     "dirtyMc/dirty2_1$1", "dirtyMc/dirty2_2$1", "dirtyMc/dirty2_3$1", "dirtyMc/dirty2_4$1"},
                    monsters, {monsters->getChildByName("closeBtn")});
    expectReachable({"closeBtn"}, monsters, {});
    player.beatTheMonsters();
    player.sprayTheGerms();
    world().advance(LEVEL_REPORTS_MS);
    EXPECT_EQ(heard(tc::GameEvent::LEVEL_COMPLETE), 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, ZL03Layout, ::testing::ValuesIn(DEVICES), CaseName{});

// Turns each shape into the case type of the test, so that both sets share one body.
std::vector<DeviceCase> shapes() {
    std::vector<DeviceCase> all;
    for (const auto& s : screenShapes()) all.push_back({{s.name}, s.device});
    return all;
}
// The name goes into the test's name unchanged, so each shape needs a unique name made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Shapes, ZL03Layout, ::testing::ValuesIn(shapes()),
                         [](const ::testing::TestParamInfo<DeviceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace test

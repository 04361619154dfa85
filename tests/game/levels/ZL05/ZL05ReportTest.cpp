/*
 * Checks the ways out of level ZL05 other than finishing it: the home buttons, a quit from the
 * shell, removal from the stage and unloading the module. Reports are read from the holder and
 * advert requests from the harness's host. After leaving, each test waits and calls
 * expectReleased(), then looks for reports that came twice or too late.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/GameEvent.h"
#include "game/levels/ZL05/ZL05Fixture.h"
#include "levels/common/ConnectionPanel.h"
#include "levels/ZL05/ZL032_ears_WaterSpray.h"
#include "levels/ZL05/ZL032_ears_WoundPanel.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/RecordToolOvers.h"

namespace test {
namespace {

using tc::GameEvent;

class ZL05Report : public ZL05Fixture {
protected:
    // Dispatched on the level itself, so the exit does not pass through a home button.
    void quitFromTheShell() {
        GameEvent quit(GameEvent::LEVEL_QUIT);
        level->dispatchEvent(quit);
    }
    // Up to the spray, which is then pressed and held over its spot.
    void holdTheSpray() {
        // Steps by hand where spray() would release: the pointer must still be down when the level
        // is left, with droplets on screen.
        player.playUpTo(ZL05Player::Step::Spray);
        settle(1000);
        auto spray = player.trayTool("tool10");
        ASSERT_TRUE(spray);
        world().press(*spray);
        world().frames(1);
        auto target = player.earSpot("dirty10_1")->localToGlobal({0, 0});
        world().move(target.x + 60, target.y + 20);
        world().frames(5);
        ASSERT_TRUE(player.ears()->waterSpray()->held());
        ASSERT_TRUE(player.ears()->waterSpray()->dropletLayer());
    }
};

TEST_F(ZL05Report, HomeBeforeTheDoctorsOkQuitsAtOnceWithoutAnAdvert) {
    ASSERT_TRUE(startLevel());
    settle(1000);
    // Empties the host's log so that the counts below cover just the tap on home.
    harness.host().clear();
    world().tap(*level->homeButton());
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_QUIT});
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_SCENE_CHANGE_AD"), 0);
    settle(1000);
    expectReleased();
    // A tap on the button after the exit must not send a second quit.
    world().tap(*level->homeButton());
    settle(1000);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 1);
}

TEST_F(ZL05Report, TheEarScenesHomeAsksForAnAdvertAndQuitsOnce700msLater) {
    ASSERT_TRUE(startLevel());
    player.playUpTo(ZL05Player::Step::Tweezers);
    ASSERT_FALSE(tc::ZL032_ears_RecordToolOver::toolOverArr.empty());
    harness.host().clear();
    auto home = player.ears()->homeButton();
    world().tap(*home);
    // The second tap falls in the wait before the quit and must add neither an advert nor a
    // report.
    world().tap(*home);
    EXPECT_TRUE(tc::ZL032_ears_RecordToolOver::toolOverArr.empty());
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_SCENE_CHANGE_AD"), 1);
    // 600 ms is short of the 700 ms delay, and 200 more make 800, just past it, so the two checks
    // bracket the moment of the quit.
    settle(600);
    EXPECT_TRUE(holder->reports.empty());
    settle(200);
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_QUIT});
    settle(1000);
    expectReleased();
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 1);
}

TEST_F(ZL05Report, EveryOtherWayOutLeavesNothingBehind) {
    struct WayOut {
        const char* what;
        std::function<void()> reach;
        std::function<void()> leave;
    };
    // An ASSERT inside one of these lambdas returns from that lambda alone; the loop goes on to
    // leave() even if the state was not reached.
    const WayOut ways[] = {
        {"the shell quits while the spray is held", [this] { holdTheSpray(); }, [this] { quitFromTheShell(); }},
        {"the shell quits with the wound pop-up open",
         [this] {
             player.playUpTo(ZL05Player::Step::Wound);
             ASSERT_TRUE(player.ears()->woundPanel());
         },
         [this] { quitFromTheShell(); }},
        {"the level leaves the stage before the connection's hand shows",
         [this] {
             player.playUpTo(ZL05Player::Step::Connection);
             settle(1000);
             world().press(*player.trayTool("game6"));
             world().release();
             settle(300);
             ASSERT_TRUE(player.ears()->connectionPanel());
         },
         [this] { holder->removeChild(level.get()); }},
        {"the module is unloaded in the earwax panel",
         [this] {
             player.playUpTo(ZL05Player::Step::Earwax);
             settle(1000);
             player.tapBadge(player.trayTool("tool5"));
             player.treat(player.trayTool("tool5"), player.earSpot("dirty5_1"));
             ASSERT_TRUE(player.ears()->earwaxPanel());
         },
         [this] {
             holder->removeChild(level.get());
             loader->unload();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // gtest calls SetUp once for the whole test, so the fixture is rebuilt by hand to give
        // each way a fresh level. The last one is cleaned up by gtest's own TearDown.
        TearDown();
        SetUp();
        ASSERT_TRUE(startLevel());
        way.reach();
        // Holding the level across the exit keeps the document alive for expectReleased(),
        // whatever leave() does to its owners.
        auto keep = level;
        way.leave();
        level = keep;
        settle(1000);
        expectReleased();
        // Long enough for a forgotten timer of the level to fire and be heard as a completion.
        settle(5000);
        EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 0);
    }
}

}  // namespace
}  // namespace test

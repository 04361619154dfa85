/*
 * Checks how the level reports its end and what it leaves behind when it is left early. Two tests
 * follow the home buttons closely, one in the intro and one in the ear scene, counting adverts and
 * quit reports. The parameterised suite then takes a table of ways out, each with a route into the
 * level, an act of leaving and the report expected. The player drives the level to the right
 * point, and the fixture supplies the level, its holder and the recorded host calls.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/GameEvent.h"
#include "game/levels/ZL05/ZL05Fixture.h"
#include "game/levels/common/WaysOut.h"
#include "levels/ZL05/ZL032_ears_WaterSpray.h"
#include "levels/ZL05/ZL032_ears_WoundPanel.h"
#include "levels/common/ConnectionPanel.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/RecordToolOvers.h"
#include "support/NamedCase.h"

namespace test {
namespace {

using tc::GameEvent;

constexpr double INTO_THE_INTRO_MS = 1000;       // from the start, into the doctor's intro
constexpr double JUST_BEFORE_THE_QUIT_MS = 600;  // the ear scene's home quits 700 ms after the tap
constexpr double JUST_AFTER_THE_QUIT_MS = 200;   // and so, after the 600, it has

class ZL05Report : public ZL05Fixture {
protected:
    // Up to the spray, which is then pressed and held over its spot.
    void holdTheSpray() {
        // The spray step is played by hand because player.spray() lets go at its end, while here
        // the pointer must stay down when the level is left.
        player.playUpTo(ZL05Player::Step::Spray);
        settle(NEXT_TOOL_READY_MS);
        auto spray = player.trayTool("tool10");
        ASSERT_TRUE(spray);
        world().press(*spray);
        world().frames(1);
        auto target = player.earSpot("dirty10_1")->localToGlobal({0, 0});
        world().move(target.x + 60, target.y + 20);
        world().frames(5);
        // These two checks make sure there is a held tool and a droplet layer to tidy up;
        // otherwise the way out would pass without testing either.
        ASSERT_TRUE(player.ears()->waterSpray()->held());
        ASSERT_TRUE(player.ears()->waterSpray()->dropletLayer());
    }
};

TEST_F(ZL05Report, HomeBeforeTheDoctorsOkQuitsAtOnceWithoutAnAdvert) {
    ASSERT_TRUE(startLevel());
    settle(INTO_THE_INTRO_MS);
    // Clears what the start of the level sent to the host, so the advert count below covers only
    // the tap.
    harness.host().clear();
    world().tap(*level->homeButton());
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_QUIT});
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_SCENE_CHANGE_AD"), 0);
    settle(LEAVING_MS);
    expectReleased();
    // A second tap on the level already left must not report again, hence the single quit heard
    // over the whole test.
    world().tap(*level->homeButton());
    settle(LEAVING_MS);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 1);
}

TEST_F(ZL05Report, TheEarScenesHomeAsksForAnAdvertAndQuitsOnce700msLater) {
    ASSERT_TRUE(startLevel());
    player.playUpTo(ZL05Player::Step::Tweezers);
    // The list of finished tools must hold something first, or finding it empty after the tap
    // would prove nothing.
    ASSERT_FALSE(tc::ZL032_ears_RecordToolOver::toolOverArr.empty());
    harness.host().clear();
    auto home = player.ears()->homeButton();
    // Two taps in a row: the second must bring neither another advert nor another quit.
    world().tap(*home);
    world().tap(*home);
    EXPECT_TRUE(tc::ZL032_ears_RecordToolOver::toolOverArr.empty());
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_SCENE_CHANGE_AD"), 1);
    // The quit is bracketed from both sides: no report yet after 600 ms, and exactly one after 800
    // ms, with the delay being 700 ms.
    settle(JUST_BEFORE_THE_QUIT_MS);
    EXPECT_TRUE(holder->reports.empty());
    settle(JUST_AFTER_THE_QUIT_MS);
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_QUIT});
    settle(LEAVING_MS);
    expectReleased();
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 1);
}

// Every way out of the level, each played on a fresh level.
class ZL05WayOut : public WaysOut<ZL05WayOut, ZL05Report> {
public:
    // Each entry holds a name, the route to the moment of leaving, the leaving itself and the
    // report expected. The table is built before any test object exists, so the lambdas capture
    // nothing and receive the running test as their argument.
    static std::vector<WayOut<ZL05WayOut>> ways() {
        auto shellQuits = [](ZL05WayOut& t) { theShellQuits(*t.level); };
        auto home = [](ZL05WayOut& t) { t.world().tap(*t.level->homeButton()); };
        return {
            {"home while the doctor talks", [](ZL05WayOut& t) { t.settle(INTO_THE_INTRO_MS); }, home,
             GameEvent::LEVEL_QUIT},
            {"home in the ear scene",
             [](ZL05WayOut& t) {
                 t.player.playUpTo(ZL05Player::Step::Tweezers);
                 ASSERT_TRUE(t.player.ears());
             },
             [](ZL05WayOut& t) { t.world().tap(*t.player.ears()->homeButton()); }, GameEvent::LEVEL_QUIT},
            {"the shell quits while the spray is held", [](ZL05WayOut& t) { t.holdTheSpray(); }, shellQuits,
             GameEvent::LEVEL_QUIT},
            {"the shell quits with the wound pop-up open",
             [](ZL05WayOut& t) {
                 // Playing up to Step::Wound stops right after the tweezers, so the pop-up is
                 // already open and needs no launcher.
                 t.player.playUpTo(ZL05Player::Step::Wound);
                 ASSERT_TRUE(t.player.ears()->woundPanel());
             },
             shellQuits, GameEvent::LEVEL_QUIT},
            {"the level leaves the stage before the hand of the connection shows",
             [](ZL05WayOut& t) {
                 t.player.playUpTo(ZL05Player::Step::Connection);
                 t.settle(NEXT_TOOL_READY_MS);
                 t.world().press(*t.player.trayTool("game6"));
                 t.world().release();
                 t.settle(CONNECTION_UP_MS);
                 // An assertion in a route ends only that lambda, but it marks the test as failed,
                 // so a pop-up that never opened cannot pass for one that was cleaned up.
                 ASSERT_TRUE(t.player.ears()->connectionPanel());
             },
             [](ZL05WayOut& t) { t.holder->removeChild(t.level.get()); }, NO_REPORT},
            {"the module is unloaded in the earwax panel",
             [](ZL05WayOut& t) {
                 // Only the opening of Step::Earwax is repeated here, since tool5AndEarwax() would
                 // also play the panel to its end.
                 t.player.playUpTo(ZL05Player::Step::Earwax);
                 t.settle(NEXT_TOOL_READY_MS);
                 t.player.tapBadge(t.player.trayTool("tool5"));
                 t.player.treat(t.player.trayTool("tool5"), t.player.earSpot("dirty5_1"));
                 ASSERT_TRUE(t.player.ears()->earwaxPanel());
             },
             [](ZL05WayOut& t) {
                 // The level leaves the stage first and its module is unloaded after. Neither act
                 // is a quit, so no report is expected.
                 t.holder->removeChild(t.level.get());
                 t.loader->unload();
             },
             NO_REPORT},
        };
    }
};

TEST_P(ZL05WayOut, ReportsAsItShouldAndLeavesNothingBehind) {
    play({.leaving = LEAVING_MS, .watched = LONGEST_DELAY_MS});
}

INSTANTIATE_TEST_SUITE_P(ZL05, ZL05WayOut, ::testing::ValuesIn(ZL05WayOut::ways()), CaseName{});

}  // namespace
}  // namespace test

/*
 * Checks how the level tells its holder that it has ended, and that nothing of it still listens
 * afterwards on the stage, on its cure modules or through the guide. A test drives the level to a
 * chosen moment with the player, leaves it, and compares holder->reports with the exact list it
 * expects. expectReleased reads the level after its end, so the fixture's level pointer must still
 * hold it then. Tests with several cases rebuild the fixture between them by calling TearDown and
 * SetUp themselves.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/TweenManager.h"
#include "engine/display/MouseEvent.h"
#include "game/GameEvent.h"
#include "game/levels/ZL03/ZL03Fixture.h"
#include "levels/kit/GuideHands.h"
#include "property/PropertyManager.h"

namespace test {
namespace {

using tc::GameEvent;

class ZL03Report : public ZL03Fixture {
protected:
    // Nothing of the level listens or stands over the game any more.
    void expectReleased() {
        EXPECT_TRUE(level->tornDown());
        auto& stage = world().stage();
        EXPECT_FALSE(stage.hasEventListener(eng::MouseEvent::MOUSE_MOVE)) << "the eyes";
        EXPECT_FALSE(stage.hasEventListener(eng::MouseEvent::MOUSE_UP)) << "a held tool";
        if (auto module = level->cureModule()) {
            EXPECT_FALSE(module->hasEventListener(tc::CureEvent::TOOL_ALL_DIRTY_CLEANED));
            EXPECT_FALSE(module->hasEventListener(tc::CureEvent::MODULE_ALL_DIRTY_CLEANED));
        }
        EXPECT_FALSE(tc::PlayerGuide__quib_90::instance()->guiding());
        EXPECT_FALSE(tc::PlayerGuide__quib_90::instance()->parentRaw());
        for (const char* popup : {"recordPanel", "gamebAYPlane", "MonstergamePlane"})
            EXPECT_FALSE(popupOpen(popup)) << popup;
        // The clearing panel has a cure module of its own; an exit before that panel came up may
        // leave withPanel() null, which is no failure.
        if (level->withPanel()) {
            EXPECT_FALSE(level->withPanel()->cureModule()->hasEventListener(tc::CureEvent::TOOL_ALL_DIRTY_CLEANED));
        }
    }
    // The ASSERT leaves only this helper, not the test that called it, so a caller goes on even if
    // the panel did not open.
    void openTheRecords() {
        world().tap(*level->recordIcon());
        world().advance(800);
        ASSERT_TRUE(popupOpen("recordPanel"));
    }
    // An alternative lifted off the strip and kept in the air.
    void holdAnAlternative() {
        // There is no letGo() here: the pointer stays pressed, so the level is left with a tool in
        // hand and its MOUSE_UP listener is put to the test.
        player.pressOn(player.stripTool("elseTool_1"));
        player.moveTo(player.patientPart("dirty5_1"));
    }
};

TEST_F(ZL03Report, HomeAsksForAnAdvertAndQuitsOnceFromTheDoctorsIntroOnwards) {
    struct Moment {
        const char* what;
        std::function<void()> reach;
    };
    // The steps read level and player when they run, not when the table is built, so they work on
    // the level started after the rebuild below.
    const Moment moments[] = {
        {"the doctor is still talking", [this] { world().advance(1000); }},
        {"an alternative is held in the air", [this] {
             player.greetTheDoctor();
             holdAnAlternative();
         }},
        {"the strip's third tool is up", [this] {
             player.greetTheDoctor();
             player.coolTheForehead(2);
             player.toTheAirway();
             player.clearTheAirway();
         }},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.what);
        // gtest sets the fixture up once per test, so each case drops the old level and builds a
        // fresh one; the last is taken down by gtest itself.
        TearDown();
        SetUp();
        ASSERT_TRUE(startLevel());
        moment.reach();
        // Emptied after the moment is reached, so the advert count below covers the two taps and
        // nothing earlier.
        harness.host().clear();
        world().tap(*level->homeButton());
        // The second tap comes with no time in between, and must add neither an advert nor a
        // report.
        world().tap(*level->homeButton());
        world().advance(3000);
        EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_SCENE_CHANGE_AD"), 1);
        EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_QUIT});
        expectReleased();
    }
}

TEST_F(ZL03Report, OnceTheLungPanelIsInPlaceThereIsNoWayToQuit) {
    ASSERT_TRUE(startLevel());
    player.greetTheDoctor();
    player.coolTheForehead();
    player.toTheAirway();
    player.clearTheAirway();
    auto home = level->homeButton();
    // Taken while the home bar is still on the stage; the taps further down go to this bare point
    // once the button has left.
    eng::Point homeAt = TestWorld::centreOf(*home);
    player.toTheLungs();
    ASSERT_TRUE(level->lungPanel());
    EXPECT_FALSE(level->buttonBar()->parentRaw()) << "the home bar has left";
    EXPECT_FALSE(level->strip()->parentRaw()) << "the strip has left";
    EXPECT_FALSE(home->hasEventListener(eng::MouseEvent::CLICK));
    EXPECT_FALSE(level->patient()->visible());
    // One tap in each of three states: on the fresh lung panel, after the lump is found, and after
    // the giblets and dust, when the clearing panel stands there.
    for (int i = 0; i < 3; ++i) {
        world().tap(homeAt.x, homeAt.y);
        world().advance(500);
        if (i == 0) player.findTheLump();
        if (i == 1) {
            player.clearTheGiblets();
            player.clearTheDust();
        }
    }
    EXPECT_TRUE(holder->reports.empty());
    ASSERT_TRUE(level->withPanel());
    EXPECT_FALSE(level->lungPanel()->parentRaw()) << "the clearing panel has taken the lung panel's place";
}

TEST_F(ZL03Report, TheCompletionReleasesEverythingAndBringsTheHomeBarBack) {
    ASSERT_TRUE(startLevel());
    player.playToTheEnd();
    // The two waits bracket the report: none after 600 ms, exactly one by 2100 ms.
    world().advance(600);
    EXPECT_TRUE(holder->reports.empty()) << "the doctor comes back first";
    world().advance(1500);
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_COMPLETE});
    expectReleased();
    EXPECT_EQ(level->buttonBar()->parentRaw(), level.get());
    EXPECT_EQ(level->doctor()->x(), 0);
    EXPECT_TRUE(level->patient()->visible());
    harness.host().clear();
    // A tap on home after the completion must not add a quit to the reports or ask for an advert.
    world().tap(*level->homeButton());
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_COMPLETE});
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_SCENE_CHANGE_AD"), 0);
}

TEST_F(ZL03Report, EveryOtherWayOutReleasesTheLevelToo) {
    struct WayOut {
        const char* what;
        std::function<void()> leave;
    };
    // Sends the quit event on the level itself, without the home button, as the shell would.
    const auto quit = [this] {
        GameEvent e(GameEvent::LEVEL_QUIT);
        level->dispatchEvent(e);
    };
    const WayOut ways[] = {
        {"the shell quits while an alternative is held", [this, quit] {
             player.greetTheDoctor();
             holdAnAlternative();
             quit();
         }},
        {"the shell quits in the middle of the monsters", [this, quit] {
             player.reachTheClearing();
             player.clampTheBits();
             player.spongeCreamAndLamp();
             ASSERT_TRUE(popupOpen("MonstergamePlane"));
             quit();
         }},
        {"the level leaves the stage with the records open", [this] {
             player.greetTheDoctor();
             player.coolTheForehead();
             openTheRecords();
             // The fixture's level pointer keeps the removed level alive, so expectReleased can
             // still question it.
             holder->removeChild(level.get());
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        TearDown();
        SetUp();
        ASSERT_TRUE(startLevel());
        way.leave();
        // Time for a delayed completion to show itself, if leaving had not cancelled it.
        world().advance(3000);
        expectReleased();
        EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 0);
    }
}

}  // namespace
}  // namespace test

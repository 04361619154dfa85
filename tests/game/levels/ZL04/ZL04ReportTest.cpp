/*
 * Leaves level ZL04 in different ways and checks what the holder was told and what the level let
 * go of. Each test starts the level, plays it to some point through the player, takes a way out,
 * and compares the holder's whole list of reports, so that a missing, doubled or swapped report
 * fails alike. The ways that differ only in set-up, exit and expected report are rows of a table
 * run by one parameterised test. Time is moved on after an exit so that a late second report would
 * still be caught.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/TweenManager.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/core/GameError.h"
#include "engine/display/MouseEvent.h"
#include "game/GameEvent.h"
#include "game/levels/ZL04/ZL04Fixture.h"
#include "game/levels/common/LevelPackSupport.h"
#include "game/levels/common/WaysOut.h"
#include "levels/ZL04/GamePlaneBase.h"
#include "levels/ZL04/ZL04Classes.h"
#include "levels/kit/GuideHands.h"
#include "manager/TipManager.h"
#include "support/NamedCase.h"

namespace test {
namespace {

using tc::GameEvent;

class ZL04Report : public ZL04Fixture {
protected:
    // Tool 2 needs the glasses cleaned before the chain goes on, so the cleaning stands between it
    // and tool 3. Afterwards tools 7 to 11 are open, and those are what the pop-up cases use.
    void toolsThroughSix() {
        player.useTool(1);
        player.useTool(2);
        player.cleanGlasses();
        for (int k = 3; k <= 6; ++k) player.useTool(k);
    }
};

TEST_F(ZL04Report, HomeAsksForAnAdvertAndQuitsOnce) {
    ASSERT_TRUE(startLevel());
    ASSERT_TRUE(world().stage().hasEventListener(eng::MouseEvent::MOUSE_MOVE));
    // Empties the host's record of calls, so the count of 1 below covers this tap alone and
    // nothing sent during the start.
    harness.host().clear();
    world().tap(*level->homeButton());
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_SCENE_CHANGE_AD"), 1);
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_QUIT});
    expectReleased();
    EXPECT_FALSE(level->homeButton()->hasEventListener(eng::MouseEvent::CLICK));
    // The listener has gone by now, so this tap must change nothing. The wait that follows gives a
    // delayed report the time to show before both counts are read again.
    world().tap(*level->homeButton());
    world().advance(LONGEST_DELAY_MS);
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_QUIT});
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_SCENE_CHANGE_AD"), 1);
}

TEST_F(ZL04Report, TheCompletionReleasesEverythingAndHomeThenLeavesOnce) {
    ASSERT_TRUE(startLevel());
    player.playToTheEnd();
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_COMPLETE});
    expectReleased();
    // The well-done popup was closed by its X: home still takes the child away, once.
    harness.host().clear();
    world().tap(*level->homeButton());
    // Tapped twice in a row with no time between, so home has to shut itself off at the first tap
    // and not at some later frame.
    world().tap(*level->homeButton());
    world().advance(LONGEST_DELAY_MS);
    EXPECT_EQ(holder->reports, (std::vector<std::string>{GameEvent::LEVEL_COMPLETE, GameEvent::LEVEL_QUIT}));
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_SCENE_CHANGE_AD"), 1);
    EXPECT_FALSE(level->homeButton()->hasEventListener(eng::MouseEvent::CLICK));
}

// Every way out of the level, each played on a fresh level; a pop-up open at
// the way out is closed with the level.
class ZL04WayOut : public WaysOut<ZL04WayOut, ZL04Report> {
public:
    // A row holds a name, a set-up (null when the way out is taken straight after the start), the
    // way out itself, and the report the holder should get. The table is static and built while
    // tests are being registered, before any level exists, so its functions capture nothing and
    // receive the running test as their argument.
    static std::vector<WayOut<ZL04WayOut>> ways() {
        auto shellQuits = [](ZL04WayOut& t) { theShellQuits(*t.level); };
        auto home = [](ZL04WayOut& t) { t.world().tap(*t.level->homeButton()); };
        return {
            {"home at the start", nullptr, home, GameEvent::LEVEL_QUIT},
            {"home after six tools", [](ZL04WayOut& t) { t.toolsThroughSix(); }, home, GameEvent::LEVEL_QUIT},
            {"the shell quits the level", nullptr, shellQuits, GameEvent::LEVEL_QUIT},
            {"the level leaves the stage", nullptr, [](ZL04WayOut& t) { t.holder->removeChild(t.level.get()); },
             NO_REPORT},
            {"the shell quits with the cross-hair test open",
             [](ZL04WayOut& t) {
                 t.toolsThroughSix();
                 t.player.useTool(9);
                 t.notePopup();
             },
             shellQuits, GameEvent::LEVEL_QUIT},
            {"the shell quits during the vision chart, a lens in hand",
             [](ZL04WayOut& t) {
                 t.toolsThroughSix();
                 t.player.useTool(8);
                 auto lens = t.level->visionChart()->lens(1);
                 if (auto hand = tc::PlayerGuide__quib_94::instance()->hand()) t.world().tap(*hand);
                 // A press without a release: the lens is still being dragged when the shell
                 // quits, and the two frames after the move let the drag take effect first.
                 t.world().press(*lens);
                 t.world().move(100, 200);
                 t.world().frames(2);
                 t.notePopup();
             },
             shellQuits, GameEvent::LEVEL_QUIT},
            {"the module is unloaded with the colour plates open",
             [](ZL04WayOut& t) {
                 t.toolsThroughSix();
                 t.player.useTool(7);
                 t.notePopup();
             },
             [](ZL04WayOut& t) {
                 // The level leaves the stage before its module goes. Once unloaded, the loader
                 // has no scope, which sends expectReleased down its shorter branch.
                 t.holder->removeChild(t.level.get());
                 t.loader->unload();
             },
             NO_REPORT},
        };
    }

    // The fixture's check, as far as an unloaded module still lets it look; and the pop-up that
    // was open at the way out is closed.
    void expectReleased() {
        if (loader->scope()) {
            ZL04Fixture::expectReleased();
        } else {
            // Only the level and the stage are asked here, as the test still holds both without
            // the module.
            EXPECT_TRUE(level->tornDown());
            EXPECT_FALSE(world().stage().hasEventListener(eng::MouseEvent::MOUSE_MOVE));
        }
        // Stays null in the rows that never call notePopup, and then there is nothing to ask.
        if (popup) {
            EXPECT_TRUE(popup->closed()) << "the pop-up open at the way out";
        }
    }

protected:
    // Keeps a shared pointer to the open pop-up, so that closed() can still be asked after the
    // level has dropped it. The ASSERT returns from this helper only, not from the set-up that
    // called it.
    void notePopup() {
        popup = level->game_plane();
        ASSERT_TRUE(popup) << "a pop-up is open";
    }
    std::shared_ptr<tc::GamePlaneBase> popup;
};

TEST_P(ZL04WayOut, ReportsAsItShouldAndLeavesNothingBehind) {
    play({.watched = LONGEST_DELAY_MS});
}

INSTANTIATE_TEST_SUITE_P(ZL04, ZL04WayOut, ::testing::ValuesIn(ZL04WayOut::ways()), CaseName{});

TEST_F(ZL04Report, ArtThatFailsWhileTheLevelOrAPopupIsMadeLeavesTheLevelOnce) {
    // The first part breaks while the level itself is being made; the second only when tool 7
    // opens its pop-up, which is why that pass plays the first six tools.
    for (const char* part : {"ZL013_tool", "ZL013_BabyList_7"}) {
        SCOPED_TRACE(part);
        // gtest runs SetUp once for the whole test, so each pass rebuilds the fixture by hand to
        // get a level and a holder with an empty report list.
        TearDown();
        SetUp();
        auto& classes = eng::ClassRegistry::forModule(tc::ZL04_MODULE);
        // Registered after SetUp and before startLevel, so that the broken class is in place when
        // the level looks for its parts.
        classes.registerClass<BrokenArt>(part);
        // The broken class goes however the case ends, so a failed one breaks no later test.
        struct Unregister {
            eng::ClassRegistry& classes;
            std::string part;
            ~Unregister() { classes.remove(part); }
        } unregister{classes, part};
        ASSERT_TRUE(startLevel());
        if (std::string(part) == "ZL013_BabyList_7") {
            toolsThroughSix();
            player.useTool(7);
        }
        world().advance(BROKEN_PART_LEAVES_MS);
        classes.remove(part);
        EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_QUIT});
        EXPECT_TRUE(level->tornDown());
    }
}

}  // namespace
}  // namespace test

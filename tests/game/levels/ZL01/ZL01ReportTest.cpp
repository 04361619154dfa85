/*
 * Checks what level ZL01 reports to its holder when it ends, and that it lets go of its listeners
 * and the guide hand. The tests leave by the home button, by completion, by a quit from the shell,
 * by removal from the stage or by art that fails, then let time run on to catch a late or second
 * report. Comparing the whole report list with a single expected entry proves both the kind of
 * report and that it came once. The ways-out suite plays its entries through the shared WaysOut
 * base, and the remaining tests cover timing, restart and failure cases.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/ClassRegistry.h"
#include "engine/core/GameError.h"
#include "engine/display/MouseEvent.h"
#include "game/GameEvent.h"
#include "game/levels/ZL01/ZL01Fixture.h"
#include "game/levels/common/LevelPackSupport.h"
#include "game/levels/common/WaysOut.h"
#include "levels/ZL01/ZL01Classes.h"
#include "levels/ZL01/LevelMusics_Copy030.h"
#include "levels/kit/GuideHands.h"
#include "modules/cure/CureEvent.h"
#include "support/NamedCase.h"

namespace test {
namespace {

using tc::GameEvent;

constexpr double INTO_THE_LAST_SECOND_MS = 500;  // half way through the second between the last spot and the completion
constexpr double COMPLETION_COMES_MS = 2000;     // from the last spot, past that second

class ZL01Report : public ZL01Fixture {
protected:
    // Nothing of the level listens any more: not the stage for the eyes, not the patient's
    // treatment for its completion, and the guide hand is gone.
    void expectReleased() {
        EXPECT_TRUE(level->tornDown());
        EXPECT_FALSE(world().stage().hasEventListener(eng::MouseEvent::MOUSE_MOVE));
        // The eyes and the treatment module are looked at only if the level has them, so this
        // helper also serves a level that left before they were made.
        if (level->eyes()) {
            EXPECT_FALSE(level->eyes()->listening());
        }
        if (auto module = level->cureModule()) {
            EXPECT_FALSE(module->hasEventListener(tc::CureEvent::TOOL_ALL_DIRTY_CLEANED));
            EXPECT_FALSE(module->hasEventListener(tc::CureEvent::MODULE_ALL_DIRTY_CLEANED));
        }
        EXPECT_FALSE(tc::PlayerGuide::instance()->guiding());
        // The guide is reached through a shared instance that outlives a single level, so it must
        // not still hang in this one; only the addresses are compared.
        EXPECT_NE(tc::PlayerGuide::instance()->parentRaw(), level.get());
    }
    // Plays up to the moment the baby panel has left for good.
    void playUntilThePanelHasLeft() {
        // Treats the patient, the three baby pages and the pop-up's first two spots through the
        // player, then drags the last tool by hand. The hand-made drag lets the caller stop on the
        // very frame the panel leaves, which the start of the last second is counted from.
        player.treatPatient();
        for (int page = 1; page <= 3; ++page) player.treatBabyPage(page);
        player.treat(player.inPopup("tool1"), player.inPopup("dirty1_1"), ZL01Player::HOLD_MS);
        player.treat(player.inPopup("tool1"), player.inPopup("dirty1_2"), ZL01Player::HOLD_MS);
        // Fetched before the last drag, so the loop below watches this same panel until it has no
        // parent.
        auto panel = level->babyPanel();
        auto tool = player.inPopup("tool2");
        eng::Point from = TestWorld::centreOf(*tool), to = TestWorld::centreOf(*player.inPopup("dirty2_1"));
        world().press(from.x, from.y);
        world().frames(1);
        world().move(to.x, to.y);
        while (panel->parentRaw() && world().now() < 600000) world().frames(1);
        // The pointer stays down on the spot until the panel has gone, or until the world's clock
        // reaches 600000 ms, ten minutes, which keeps a panel that never leaves from hanging the
        // run.
        world().release();
        world().frames(1);
    }
};

TEST_F(ZL01Report, HomeAsksForAnAdvertAndQuitsOnceAndTheLevelTakesNoMoreInput) {
    ASSERT_TRUE(startLevel());
    ASSERT_TRUE(world().stage().hasEventListener(eng::MouseEvent::MOUSE_MOVE));
    // Drops what the host recorded during the start, so the count of 1 below belongs to the home
    // tap alone.
    harness.host().clear();
    world().tap(*level->homeButton());
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_SCENE_CHANGE_AD"), 1);
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_QUIT});
    expectReleased();
    EXPECT_FALSE(level->mouseChildren());

    // A second home tap and a drag on a tool try the level after it has quit. The two frames after
    // the move give a tool that still followed the pointer the time to shift, and the long wait
    // would bring out a delayed report.
    world().tap(*level->homeButton());
    auto tool1 = player.stripTool("tool1");
    eng::Point home{tool1->x(), tool1->y()};
    world().press(TestWorld::centreOf(*tool1).x, TestWorld::centreOf(*tool1).y);
    world().move(200, 100);
    world().frames(2);
    EXPECT_EQ(tool1->x(), home.x) << "no tool follows the pointer after the home tap";
    world().release();
    world().advance(LONGEST_DELAY_MS);
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_QUIT});
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_SCENE_CHANGE_AD"), 1);
}

TEST_F(ZL01Report, HomeInTheLastSecondQuitsAndTheCompletionNeverComes) {
    ASSERT_TRUE(startLevel());
    playUntilThePanelHasLeft();
    // 500 ms into the second before completion: the list is still empty, so the home tap falls
    // while the completion is pending and has to cancel it.
    world().advance(INTO_THE_LAST_SECOND_MS);
    EXPECT_TRUE(holder->reports.empty());
    world().tap(*level->homeButton());
    world().advance(LONGEST_DELAY_MS);
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_QUIT});
    expectReleased();
}

TEST_F(ZL01Report, TheCompletionReleasesEverythingAndHomeThenDoesNothing) {
    ASSERT_TRUE(startLevel());
    player.playToTheEnd();
    world().advance(COMPLETION_COMES_MS);
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_COMPLETE});
    expectReleased();
    // Cleared after the completion, so an advert counted below could only come from the late home
    // tap.
    harness.host().clear();
    world().tap(*level->homeButton());
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_COMPLETE});
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_SCENE_CHANGE_AD"), 0);
}

// Every way out of the level, each played on a fresh level.
class ZL01WayOut : public WaysOut<ZL01WayOut, ZL01Report> {
public:
    // Each entry holds a name, a step played beforehand or null, the way out itself and the report
    // expected from it. A new way out needs only an entry here.
    static std::vector<WayOut<ZL01WayOut>> ways() {
        auto home = [](ZL01WayOut& t) { t.world().tap(*t.level->homeButton()); };
        return {
            {"home on the patient", nullptr, home, GameEvent::LEVEL_QUIT},
            {"the shell quits the level", nullptr, [](ZL01WayOut& t) { theShellQuits(*t.level); },
             GameEvent::LEVEL_QUIT},
            {"the level leaves the stage", nullptr, [](ZL01WayOut& t) { t.holder->removeChild(t.level.get()); },
             NO_REPORT},
            {"the module is unloaded mid-panel", [](ZL01WayOut& t) { t.player.treatPatient(); },
             [](ZL01WayOut& t) {
                 // The level leaves the holder before its module is unloaded, with the baby panel
                 // under way; the restart test below keeps the same order.
                 t.holder->removeChild(t.level.get());
                 t.loader->unload();
             },
             NO_REPORT},
        };
    }
};

TEST_P(ZL01WayOut, ReportsAsItShouldAndLeavesNothingBehind) {
    play({.watched = LONGEST_DELAY_MS});
}

INSTANTIATE_TEST_SUITE_P(ZL01, ZL01WayOut, ::testing::ValuesIn(ZL01WayOut::ways()), CaseName{});

TEST_F(ZL01Report, TheShellsQuitDropsEveryLaterReport) {
    ASSERT_TRUE(startLevel());
    player.treatPatient();
    GameEvent quit(GameEvent::LEVEL_QUIT);
    // The quit is dispatched on the level itself, as if from outside. The list is then emptied, so
    // whatever stands in it at the end came from the later home tap or from a timer that was still
    // running.
    level->dispatchEvent(quit);
    holder->reports.clear();
    world().tap(*level->homeButton());
    world().advance(LONGEST_DELAY_MS);
    EXPECT_TRUE(holder->reports.empty());
}

TEST_F(ZL01Report, ASecondStartInTheSameRunReusesTheSoundTable) {
    ASSERT_TRUE(startLevel());
    // Keeps the address of the sound table to compare after the restart; an equal address means
    // the second run did not build another one.
    auto* table = &tc::LevelMusics_Copy030::instance();
    world().tap(*level->homeButton());
    holder->removeChild(level.get());
    loader->unload();
    // Releases the fixture's own hold on the first level before the second start fills the same
    // member.
    level.reset();
    ASSERT_TRUE(startLevel());
    EXPECT_EQ(&tc::LevelMusics_Copy030::instance(), table);
    player.treat(player.stripTool("tool1"), at("dirty1_1"));
    // The first run never treated a spot, so the one play counted comes from the second run; an id
    // registered anew would change that count.
    EXPECT_EQ(plays("ZL029_fx_nice_copy30"), 1u) << "the ids were registered again";
}

TEST_F(ZL01Report, ArtThatFailsWhileTheLevelIsMadeLeavesTheLevelOnce) {
    const char* parts[] = {"ZL029_tool_copy30", "ZL029_BabyMc_copy30"};
    for (const char* part : parts) {
        SCOPED_TRACE(part);
        // The framework has already run SetUp for this test, so each round tears that fixture down
        // and builds a fresh one. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        auto& classes = eng::ClassRegistry::forModule(tc::ZL01_MODULE);
        // The failing class goes in under the part's name before the level starts, so it is there
        // when the level asks for that part.
        classes.registerClass<BrokenArt>(part);
        ASSERT_TRUE(startLevel());
        // The baby's art is not needed until the patient has been treated, so this round has to
        // play that far to reach the failure.
        if (std::string(part) == "ZL029_BabyMc_copy30") player.treatPatient();
        world().advance(BROKEN_PART_LEAVES_MS);
        // Taken out again before the checks, so the broken part does not carry over into the next
        // round or a later test.
        classes.remove(part);
        EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_QUIT});
        expectReleased();
    }
}

}  // namespace
}  // namespace test

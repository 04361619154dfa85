/*
 * Checks how the level ends: by completing, by the home button, by the shell, by leaving the
 * stage, or because its art fails to build. In each test the player brings the level to a chosen
 * point, the way out is taken, and the reports gathered by the holder are compared as a whole
 * list, so an extra report fails as surely as a missing one. The fixture's release check then
 * looks for leftover listeners, guide and pop-ups. Ways out that differ only in their set-up and
 * trigger are rows of one parameterised test, while broken art has a loop of its own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/TweenManager.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/core/GameError.h"
#include "engine/display/MouseEvent.h"
#include "game/GameEvent.h"
#include "game/levels/ZL03/ZL03Fixture.h"
#include "game/levels/common/WaysOut.h"
#include "levels/ZL03/ZL03Classes.h"
#include "levels/kit/GuideHands.h"
#include "property/PropertyManager.h"
#include "support/NamedCase.h"

namespace test {
namespace {

using tc::GameEvent;

constexpr double RECORDS_UP_MS = 800;             // the record pop-up, from the icon's tap
constexpr double TAP_ANSWERED_MS = 500;           // long enough for a tap to have been answered
constexpr double BEFORE_THE_COMPLETION_MS = 600;  // from the last spot: the doctor on the way back
constexpr double UNTIL_THE_COMPLETION_MS = 1500;  // then until the completion has come

// Adds to the level's fixture the release check and the two situations several tests start from:
// records open, and a tool in the air.
class ZL03Report : public ZL03Fixture {
protected:
    // Nothing of the level listens or stands over the game any more.
    void expectReleased() {
        // The level object must still be held by the fixture here, since the checks read its state
        // after it has been torn down.
        EXPECT_TRUE(level->tornDown());
        auto& stage = world().stage();
        EXPECT_FALSE(stage.hasEventListener(eng::MouseEvent::MOUSE_MOVE)) << "the eyes";
        EXPECT_FALSE(stage.hasEventListener(eng::MouseEvent::MOUSE_UP)) << "a held tool";
        // Both this module and the clearing panel below may be null, because some ways out are
        // taken before they are made. Their listeners are checked only if they exist.
        if (auto module = level->cureModule()) {
            EXPECT_FALSE(module->hasEventListener(tc::CureEvent::TOOL_ALL_DIRTY_CLEANED));
            EXPECT_FALSE(module->hasEventListener(tc::CureEvent::MODULE_ALL_DIRTY_CLEANED));
        }
        // The guide is a shared instance that outlives the level, so it must have stopped guiding
        // and have left its parent as well.
        EXPECT_FALSE(tc::PlayerGuide__quib_90::instance()->guiding());
        EXPECT_FALSE(tc::PlayerGuide__quib_90::instance()->parentRaw());
        for (const char* popup : {"recordPanel", "gamebAYPlane", "MonstergamePlane"})
            EXPECT_FALSE(popupOpen(popup)) << popup;
        if (level->withPanel()) {
            EXPECT_FALSE(level->withPanel()->cureModule()->hasEventListener(tc::CureEvent::TOOL_ALL_DIRTY_CLEANED));
        }
    }
    void openTheRecords() {
        world().tap(*level->recordIcon());
        world().advance(RECORDS_UP_MS);
        ASSERT_TRUE(popupOpen("recordPanel"));
    }
    // An alternative lifted off the strip and kept in the air.
    void holdAnAlternative() {
        // No letGo follows, so the tool stays pressed. It hangs over a spot that belongs to
        // "tool5", not over dirty1_1 where the alternatives are used, so that nothing is treated.
        player.pressOn(player.stripTool("elseTool_1"));
        player.moveTo(player.patientPart("dirty5_1"));
    }
};

TEST_F(ZL03Report, OnceTheLungPanelIsInPlaceThereIsNoWayToQuit) {
    ASSERT_TRUE(startLevel());
    player.greetTheDoctor();
    player.coolTheForehead();
    player.toTheAirway();
    player.clearTheAirway();
    auto home = level->homeButton();
    // Taken while the bar still stands in place. Later taps go to this point on the stage, because
    // the button itself will have left.
    eng::Point homeAt = TestWorld::centreOf(*home);
    player.toTheLungs();
    ASSERT_TRUE(level->lungPanel());
    EXPECT_FALSE(level->buttonBar()->parentRaw()) << "the home bar has left";
    EXPECT_FALSE(level->strip()->parentRaw()) << "the strip has left";
    EXPECT_FALSE(home->hasEventListener(eng::MouseEvent::CLICK));
    EXPECT_FALSE(level->patient()->visible());
    // One tap per stage: i = 0 on the lung panel, i = 1 after the lump is found and the giblets
    // pop-up has come, i = 2 with the clearing panel in place. The player moves on only after each
    // tap has had time to be answered.
    for (int i = 0; i < 3; ++i) {
        world().tap(homeAt.x, homeAt.y);
        world().advance(TAP_ANSWERED_MS);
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
    // Counted from the return of playToTheEnd, which has already waited PANEL_SETTLES_MS. That
    // makes 1500 + 600 = 2100 ms after the spray is let go with no report yet, and 3600 ms by the
    // time the completion must be there.
    world().advance(BEFORE_THE_COMPLETION_MS);
    EXPECT_TRUE(holder->reports.empty()) << "the doctor comes back first";
    world().advance(UNTIL_THE_COMPLETION_MS);
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_COMPLETE});
    expectReleased();
    EXPECT_EQ(level->buttonBar()->parentRaw(), level.get());
    EXPECT_EQ(level->doctor()->x(), 0);
    EXPECT_TRUE(level->patient()->visible());
    // Empties the host's record, so the advert count below covers only the tap that follows.
    harness.host().clear();
    world().tap(*level->homeButton());
    // Still the single completion: a tap on home after the end must add neither a quit nor an
    // advert.
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_COMPLETE});
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_SCENE_CHANGE_AD"), 0);
}

// Every way out of the level, each played on a fresh level. Home is tapped twice: it asks for
// one advert and quits once, from the doctor's intro onwards.
class ZL03WayOut : public WaysOut<ZL03WayOut, ZL03Report> {
public:
    // Each row holds a name, the way to the starting point, the way out, the expected report and,
    // for home, a check on the advert. The function is static because gtest asks for the rows
    // before a fixture exists, which is why the lambdas get the fixture as an argument.
    static std::vector<WayOut<ZL03WayOut>> ways() {
        auto homeTwice = [](ZL03WayOut& t) {
            t.world().tap(*t.level->homeButton());
            t.world().tap(*t.level->homeButton());
        };
        auto oneAdvert = [](ZL03WayOut& t) { EXPECT_EQ(t.harness.host().count("PLOVANTI_SHOW_SCENE_CHANGE_AD"), 1); };
        auto shellQuits = [](ZL03WayOut& t) { theShellQuits(*t.level); };
        return {
            {"home while the doctor is still talking", [](ZL03WayOut& t) { t.world().advance(DOCTOR_TALKING_MS); },
             homeTwice, GameEvent::LEVEL_QUIT, oneAdvert},
            {"home while an alternative is held in the air",
             [](ZL03WayOut& t) {
                 t.player.greetTheDoctor();
                 t.holdAnAlternative();
             },
             homeTwice, GameEvent::LEVEL_QUIT, oneAdvert},
            {"home with the third tool up on the strip",
             [](ZL03WayOut& t) {
                 t.player.greetTheDoctor();
                 // Alternative 2 takes an unlocking tap first, so this row also leaves the level
                 // after an unlock.
                 t.player.coolTheForehead(2);
                 t.player.toTheAirway();
                 t.player.clearTheAirway();
             },
             homeTwice, GameEvent::LEVEL_QUIT, oneAdvert},
            {"the shell quits while an alternative is held",
             [](ZL03WayOut& t) {
                 t.player.greetTheDoctor();
                 t.holdAnAlternative();
             },
             shellQuits, GameEvent::LEVEL_QUIT},
            {"the shell quits in the middle of the monsters",
             [](ZL03WayOut& t) {
                 t.player.reachTheClearing();
                 t.player.clampTheBits();
                 t.player.spongeCreamAndLamp();
                 // Makes sure the row really starts among the monsters; otherwise the quit would
                 // be tried at another point than its name says.
                 ASSERT_TRUE(t.popupOpen("MonstergamePlane"));
             },
             shellQuits, GameEvent::LEVEL_QUIT},
            {"the level leaves the stage with the records open",
             [](ZL03WayOut& t) {
                 // The records are opened after a treated step, and the level is then taken from
                 // its holder without any quit. The fixture's own pointer keeps it alive for the
                 // checks.
                 t.player.greetTheDoctor();
                 t.player.coolTheForehead();
                 t.openTheRecords();
             },
             [](ZL03WayOut& t) { t.holder->removeChild(t.level.get()); }, NO_REPORT},
        };
    }

    // The circle tip shown while an alternative is held stays on the stage after the shell's
    // quit until the module is unloaded; the runner looks at the stage again after the unload.
    void expectSettled() {}
};

TEST_P(ZL03WayOut, ReportsAsItShouldAndLeavesNothingBehind) {
    play({.watched = LONGEST_DELAY_MS});
}

INSTANTIATE_TEST_SUITE_P(ZL03, ZL03WayOut, ::testing::ValuesIn(ZL03WayOut::ways()), CaseName{});

// Art that breaks while it is made, as a pack lacking a symbol the level asks for would.
class BrokenArt : public eng::Sprite {
public:
    void symbolBuilt() { throw eng::GameError("art: ZL03.swf: broken on purpose"); }
};

// Each symbol in turn is replaced by art that throws, and the level is played just far enough for
// that part to be made. The failure must end in one quit and a full release, not in an exception
// that reaches the test.
TEST_F(ZL03Report, ArtThatFailsWhileAPartIsMadeLeavesTheLevelOnce) {
    struct Part {
        const char* symbol;
        std::function<void()> reach;
    };
    // An empty reach means that starting the level is enough to build the part. The others end
    // with the step that brings theirs in, such as the lamp for the monster panel.
    const Part parts[] = {
        {"ZL030_tool_Copy31Assets", [] {}},
        {"ZL030_AirwayPanel_Copy31Assets", [this] {
             player.greetTheDoctor();
             player.coolTheForehead();
             player.toTheAirway();
         }},
        {"ZL030_GibletsPanel_Copy31Assets", [this] {
             player.reachTheLungs();
             player.findTheLump();
         }},
        {"ZL030_WithPanel_Copy31Assets", [this] {
             player.reachTheLungs();
             player.findTheLump();
             player.clearTheGiblets();
             player.clearTheDust();
         }},
        {"ZL030_MonsterPanel_Copy31Assets", [this] {
             player.reachTheClearing();
             player.clampTheBits();
             player.spongeCreamAndLamp();
         }},
    };
    for (const auto& part : parts) {
        SCOPED_TRACE(part.symbol);
        // gtest runs these once per test, so the loop calls them itself to give each symbol a
        // fresh level and holder.
        TearDown();
        SetUp();
        auto& classes = eng::ClassRegistry::forModule(tc::ZL03_MODULE);
        // Has to come before startLevel, because the first symbol is already needed while the
        // level starts.
        classes.registerClass<BrokenArt>(part.symbol);
        ASSERT_TRUE(startLevel());
        part.reach();
        world().advance(BROKEN_PART_LEAVES_MS);
        // Taken out before the next round, so that only one symbol is broken at a time.
        classes.remove(part.symbol);
        EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_QUIT});
        expectReleased();
    }
}

}  // namespace
}  // namespace test

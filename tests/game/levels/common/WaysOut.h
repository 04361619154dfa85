#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "support/NamedCase.h"
#include "support/TestWorld.h"

namespace test {

// One way out of a level, as a row of a table: how the child gets to the moment (pointer input
// from a fresh start), how the level is then left (a home tap, the shell's quit, the level taken
// off the stage, the module unloaded), and what the holder hears: one report of that type, or
// none (NO_REPORT). `holds` checks what else this row needs, once the level has left and again
// a while later.
template <class Level>
struct WayOut : NamedCase {
    std::function<void(Level&)> reach;
    std::function<void(Level&)> leave;
    const char* report;                 // rows leaving it out hear nothing
    std::function<void(Level&)> holds;  // may be left out
};

inline constexpr const char* NO_REPORT = nullptr;

// A part of the level's art that breaks while it is made takes the level out: its quit reaches
// the holder within this.
inline constexpr double BROKEN_PART_LEAVES_MS = 100;

// How long the runner waits after the way out.
struct WayOutWaits {
    double leaving = 0;  // until the level must have reported and let go of everything (0: at once)
    double watched = 0;  // then, with nothing more heard: longer than the level's longest pending delay
};

// The shell's own quit, as its level module sends it to the document it holds.
void theShellQuits(eng::DisplayObject& document);

namespace waysout {
// The stage's children before the level comes.
std::vector<eng::DisplayObjectPtr> onStage(TestWorld& world);
// No pop-up or overlay added to the stage since `before`.
void expectNothingAddedToTheStage(TestWorld& world, const std::vector<eng::DisplayObjectPtr>& before);
// Once the module is unloaded: no tween runs and no sound plays, wherever it was started.
void expectNothingRunning();
std::vector<std::string> reportsOf(const char* report);
}  // namespace waysout

// The runner. A level's way-out test class derives from it over the level's fixture (or its
// test class), with itself as Self, and gives its table as a public static `ways()`:
//
//   class ZL06WayOut : public WaysOut<ZL06WayOut, ZL06Level> {
//   public:
//       static std::vector<WayOut<ZL06WayOut>> ways();
//   };
//   TEST_P(ZL06WayOut, ReportsAsItShouldAndLeavesNothingBehind) { play({...waits...}); }
//   INSTANTIATE_TEST_SUITE_P(ZL06, ZL06WayOut, ::testing::ValuesIn(ZL06WayOut::ways()), CaseName{});
//
// The rows' functions take the test class, so they reach the fixture's players and members. The
// fixture gives `startLevel()`, `holder`, `loader`, `level`, `world()` and `expectReleased()`
// (nothing of the level still listening); each row runs on a fresh fixture. After the row's own
// checks the runner unloads the module, as the shell does, and looks for anything still running
// or left on the stage.
template <class Self, class Fixture>
class WaysOut : public Fixture, public ::testing::WithParamInterface<WayOut<Self>> {
protected:
    void play(const WayOutWaits& waits) {
        const WayOut<Self>& way = this->GetParam();
        Self& self = static_cast<Self&>(*this);
        stageBefore = waysout::onStage(this->world());
        ASSERT_TRUE(this->startLevel());
        if (way.reach) way.reach(self);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(this->holder->reports.empty()) << "a report before the way out";
        auto keep = this->level;
        way.leave(self);
        this->level = keep;
        this->world().advance(waits.leaving);
        const auto expected = waysout::reportsOf(way.report);
        EXPECT_EQ(this->holder->reports, expected) << "once the level has left";
        {
            SCOPED_TRACE("once the level has left");
            self.expectReleased();
            if (way.holds) way.holds(self);
        }
        this->world().advance(waits.watched);
        EXPECT_EQ(this->holder->reports, expected) << "nothing more is heard later";
        {
            SCOPED_TRACE("a while after the way out");
            self.expectReleased();
            self.expectSettled();
            if (way.holds) way.holds(self);
        }
        // The shell's part: it takes the level off and unloads its module.
        this->level->removeFromParent();
        this->loader->unload();
        this->world().frames(2);
        EXPECT_EQ(this->holder->reports, expected) << "the unload reports nothing";
        SCOPED_TRACE("once the module is unloaded");
        waysout::expectNothingAddedToTheStage(this->world(), stageBefore);
        waysout::expectNothingRunning();
    }

    // What must hold a while after the way out besides expectReleased(): by default no pop-up or
    // overlay is left on the stage. A level test class may say otherwise by its own expectSettled().
    void expectSettled() { expectNothingAddedToTheStage(); }
    void expectNothingAddedToTheStage() { waysout::expectNothingAddedToTheStage(this->world(), stageBefore); }

    std::vector<eng::DisplayObjectPtr> stageBefore;  // the stage's children before the level came
};

}  // namespace test

#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "game/levels/ZL01/ZL01Fixture.h"
#include "support/NamedCase.h"

namespace test {

// One way out of a level, as a row of a table: how the child gets to the moment (pointer input
// from a fresh start), how the level is then left (a home tap, the shell's quit, the level taken
// off the stage, the module unloaded), and what the holder hears: one report of that type, or
// none (NO_REPORT). `holds` checks what else this row needs once everything has settled.
template <class Level>
struct WayOut : NamedCase {
    std::function<void(Level&)> reach;
    std::function<void(Level&)> leave;
    const char* report = nullptr;
    std::function<void(Level&)> holds = nullptr;
};

inline constexpr const char* NO_REPORT = nullptr;

// How long the runner waits after the way out.
struct WayOutWaits {
    double leaving = 0;  // until the level must have reported and let go of everything
    double watched = 0;  // then, with nothing more heard: longer than the level's longest pending delay
};

// What a level that has gone must not leave running, whichever level it was.
namespace waysout {
// The stage's children and the sound channels playing, before the level comes.
struct Before {
    std::vector<eng::DisplayObjectPtr> onStage;
    std::vector<const void*> channels;
};
Before lookBefore(TestWorld& world);
// No pop-up or overlay added to the stage, no tween running, no delayed call or timer pending,
// no sound started since `before` still playing.
void expectNothingOfTheLevelLeft(TestWorld& world, const Before& before);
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
// fixture gives `startLevel()`, `holder`, `level`, `world()` and `expectReleased()` (nothing of
// the level still listening); each row runs on a fresh fixture.
template <class Self, class Fixture>
class WaysOut : public Fixture, public ::testing::WithParamInterface<WayOut<Self>> {
protected:
    void play(const WayOutWaits& waits) {
        const WayOut<Self>& way = this->GetParam();
        Self& self = static_cast<Self&>(*this);
        auto before = waysout::lookBefore(this->world());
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
        }
        this->world().advance(waits.watched);
        EXPECT_EQ(this->holder->reports, expected) << "nothing more is heard later";
        SCOPED_TRACE("a while after the way out");
        self.expectReleased();
        waysout::expectNothingOfTheLevelLeft(this->world(), before);
        if (way.holds) way.holds(self);
    }
};

}  // namespace test

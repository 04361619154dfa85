/*
 * Checks two registries of named callbacks, one called each second and one each frame, by moving a
 * simulated clock and counting calls. Callbacks are added and removed by name, and dispose() ends
 * those that remain.
 */
#include <gtest/gtest.h>

#include "layout/GameInfo.h"
#include "manager/EnterFrameManager.h"
#include "manager/TimerManager.h"
#include "support/GameHarness.h"

namespace {

TEST(TimerManagerTest, CallsEachNamedCallbackEverySecond) {
    test::GameHarness h;
    tc::TimerManager m;
    int a = 0, b = 0;
    m.registerCallback("a", [&] { ++a; });
    m.registerCallback("b", [&] { ++b; });
    h.advance(2500);
    EXPECT_EQ(a, 2);
    m.unRegisterCallback("b");
    // Removing a name that was never registered has no effect.
    m.unRegisterCallback("never");
    // A name already in use gets the new callback in place of the old, so the next tick takes a
    // from 2 to 12, not 13.
    m.registerCallback("a", [&] { a += 10; });
    h.advance(1000);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 2);
    m.registerCallback("b", [&] { ++b; });
    h.advance(1000);
    EXPECT_EQ(b, 3);
    m.dispose();
    h.advance(5000);
    // The tick before dispose() made it 22.
    EXPECT_EQ(a, 22);
}

TEST(EnterFrameManagerTest, CallsEachNamedCallbackEveryFrameOfItsStage) {
    test::GameHarness h;
    tc::EnterFrameManager m(h.world().stagePtr());
    int n = 0;
    m.registerCallback("count", [&] { ++n; });
    h.frames(3);
    EXPECT_EQ(n, 3);
    m.unRegisterCallback("count");
    h.frames(2);
    EXPECT_EQ(n, 3);
    m.registerCallback("count", [&] { n += 10; });
    h.frames(1);
    EXPECT_EQ(n, 13);
    m.dispose();
    h.frames(2);
    EXPECT_EQ(n, 13);
}

TEST(GameInfoManagersTest, InitMakesBothRegistriesRunningAndEmpty) {
    test::GameHarness h;
    h.initGameInfo();
    int ticks = 0, frames = 0;
    tc::GameInfo::timerManager->registerCallback("t", [&] { ++ticks; });
    tc::GameInfo::enterFrameManager->registerCallback("f", [&] { ++frames; });
    h.advance(1000);
    EXPECT_EQ(ticks, 1);
    // One second at 30 frames per second.
    EXPECT_EQ(frames, 30);
}

}  // namespace

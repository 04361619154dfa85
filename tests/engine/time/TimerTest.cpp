/*
 * Pins down when a Timer ticks, by recording the simulated time of its events or counting them
 * while TestWorld moves the clock. A timer counts its ticks, stops by itself at its repeat count,
 * and waits a whole delay after a start or a change of delay. The later tests cover the lifetime:
 * a listener may stop or release the timer in the middle of a tick, and starting a timer does not
 * keep it alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/TweenManager.h"
#include "engine/display/Sprite.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Scope.h"
#include "engine/time/Timer.h"
#include "support/TestWorld.h"

using namespace eng;

TEST(Timer, TicksRepeatCountTimesThenCompletes) {
    test::TestWorld world;
    auto t = std::make_shared<Timer>(100, 3);
    std::vector<double> ticks;
    int completes = 0;
    t->addEventListener(TimerEvent::TIMER, on(t.get(), "t", [&](Event&) { ticks.push_back(world.now()); }));
    t->addEventListener(TimerEvent::TIMER_COMPLETE, on(t.get(), "c", [&](Event&) { ++completes; }));
    t->start();
    world.advance(1000);
    // The second would hold ten ticks of 100 ms; the repeat count ends the run after the third.
    EXPECT_EQ(ticks, (std::vector<double>{100, 200, 300}));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->running());
    t->reset();
    EXPECT_EQ(t->currentCount(), 0);
}

TEST(Timer, StopKeepsTheCountAndStartWaitsAFullDelayAgain) {
    test::TestWorld world;
    auto t = std::make_shared<Timer>(100);
    std::vector<double> ticks;
    t->addEventListener(TimerEvent::TIMER, on(t.get(), "t", [&](Event&) { ticks.push_back(world.now()); }));
    t->start();
    t->start();  // a second start changes nothing
    world.advance(250);
    t->stop();
    world.advance(100);
    EXPECT_EQ(t->currentCount(), 2);
    // The clock stands at 350 here. The 50 ms already waited before the stop are lost, so the next
    // tick comes at 450, not at 400.
    t->start();
    world.advance(150);
    EXPECT_EQ(ticks, (std::vector<double>{100, 200, 450}));
    t->reset();
    EXPECT_FALSE(t->running());
    EXPECT_EQ(t->currentCount(), 0);
    world.advance(500);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST(Timer, ListenersMayStopOrDropTheTimerWhileItTicks) {
    test::TestWorld world;
    auto stopper = std::make_shared<Timer>(10);
    int stopperTicks = 0;
    stopper->addEventListener(TimerEvent::TIMER, on(stopper.get(), "t", [&](Event&) {
                                  ++stopperTicks;
                                  stopper->stop();
                              }));
    auto dropped = std::make_shared<Timer>(10);
    int droppedTicks = 0;
    dropped->addEventListener(TimerEvent::TIMER, on(dropped.get(), "t", [&](Event&) {
                                  ++droppedTicks;
                                  // This releases the test's own handle while the timer is still
                                  // dispatching, so the tick has to finish without relying on it.
                                  dropped.reset();
                              }));
    auto forgotten = std::make_shared<Timer>(10);
    int forgottenTicks = 0;
    forgotten->addEventListener(TimerEvent::TIMER, on(forgotten.get(), "t", [&](Event&) { ++forgottenTicks; }));
    stopper->start();
    dropped->start();
    forgotten->start();
    forgotten.reset();  // a timer nobody holds falls silent
    world.advance(100);
    EXPECT_EQ(stopperTicks, 1);
    EXPECT_EQ(droppedTicks, 1);
    EXPECT_EQ(forgottenTicks, 0);
}

TEST(Timer, ChangingTheDelayWhileRunningStartsTheNewDelayNow) {
    test::TestWorld world;
    auto t = std::make_shared<Timer>(100, 2);
    std::vector<double> ticks;
    t->addEventListener(TimerEvent::TIMER, on(t.get(), "t", [&](Event&) { ticks.push_back(world.now()); }));
    t->start();
    world.advance(50);
    // The wait begins again at 50 with the new delay, which gives 80 and then 110. The 50 ms
    // already spent do not count, and the repeat count of 2 ends the run there.
    t->setDelay(30);
    world.advance(100);
    EXPECT_EQ(ticks, (std::vector<double>{80, 110}));
}

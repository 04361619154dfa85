#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/TweenManager.h"
#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"
#include "engine/time/Timer.h"
#include "support/TestWorld.h"

using namespace eng;

TEST(FrameLoop, OneTurnRunsInputTimersClipsTweensEnterFrameActionsExitFrameInOrder) {
    test::TestWorld world;
    std::vector<std::string> log;
    auto clip = std::make_shared<TimelineClip>();
    clip->setTotalFrames(2);
    clip->setFrameAction(2, [&] { log.push_back("action2"); });
    auto probe = std::make_shared<Sprite>();
    world.stage().addChild(clip);
    world.stage().addChild(probe);
    world.frames(1);  // frame 1's pending action
    log.clear();

    probe->addEventListener(Event::ENTER_FRAME, on(probe.get(), "ef", [&](Event&) {
                                log.push_back("enterFrame@" + std::to_string(clip->currentFrame()) + " x=" +
                                              std::to_string(int(probe->x())));
                            }));
    probe->addEventListener(Event::EXIT_FRAME, on(probe.get(), "xf", [&](Event&) { log.push_back("exitFrame"); }));
    TweenManager::instance().to(probe, 0.0, {{"x", 10}});
    FrameLoop::instance().callLater(1, [&] { log.push_back("timer"); });
    FrameLoop::instance().postInput([&] { log.push_back("input"); });
    world.frames(1);
    std::vector<std::string> expected{"input", "timer", "enterFrame@2 x=10", "action2", "exitFrame"};
    EXPECT_EQ(log, expected);
}

TEST(FrameLoop, DueCallsRunInDueOrderThenCreationOrder) {
    test::TestWorld world;
    std::string order;
    auto& loop = FrameLoop::instance();
    loop.callLater(50, [&] { order += "b"; });
    loop.callLater(20, [&] { order += "a"; });
    loop.callLater(50, [&] { order += "c"; });
    auto dropped = loop.callLater(30, [&] { order += "x"; });
    loop.cancelCall(dropped);
    world.advance(100);
    EXPECT_EQ(order, "abc");
}

TEST(Timer, TicksRepeatCountTimesThenCompletes) {
    test::TestWorld world;
    auto t = std::make_shared<Timer>(100, 3);
    std::vector<double> ticks;
    int completes = 0;
    t->addEventListener(TimerEvent::TIMER, on(t.get(), "t", [&](Event&) { ticks.push_back(world.now()); }));
    t->addEventListener(TimerEvent::TIMER_COMPLETE, on(t.get(), "c", [&](Event&) { ++completes; }));
    t->start();
    world.advance(1000);
    EXPECT_EQ(ticks, (std::vector<double>{100, 200, 300}));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->running());
    t->reset();
    EXPECT_EQ(t->currentCount(), 0);
}

TEST(Scope, CancellingAScopeSilencesItsTimersTweensAndListeners) {
    test::TestWorld world;
    auto scope = Scope::create("module");
    auto target = std::make_shared<Sprite>();
    world.stage().addChild(target);
    int timerTicks = 0, calls = 0, stageHeard = 0;
    std::shared_ptr<Timer> timer;
    {
        ScopeGuard g(scope);
        timer = std::make_shared<Timer>(10);
        timer->addEventListener(TimerEvent::TIMER, on(timer.get(), "t", [&](Event&) { ++timerTicks; }));
        timer->start();
        FrameLoop::instance().callLater(500, [&] { ++calls; });
        world.stage().addEventListener("ping", anonymous([&](Event&) { ++stageHeard; }));
        TweenManager::instance().to(target, 1.0, {{"x", 100}});
    }
    world.advance(35);
    EXPECT_EQ(timerTicks, 3);
    scope->cancel();
    world.stage().dispatch("ping");
    world.advance(1000);
    EXPECT_EQ(timerTicks, 3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(stageHeard, 0);
    EXPECT_LT(target->x(), 100);
    EXPECT_FALSE(TweenManager::instance().isTweening(target.get()));
}

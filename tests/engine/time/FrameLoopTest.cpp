/*
 * Pins down the order in which the frame loop does its work within a turn, and what happens when
 * that work adds, removes or destroys other work. TestWorld supplies the clock: frames() moves it
 * by whole frames, advance() by milliseconds, and turn() on the loop runs a single pass directly.
 * Callbacks append to a log or counter, which is then compared with the expected sequence. They
 * capture locals by reference, so they have to run or be dropped before the test returns.
 */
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
    // With no duration the tween reaches its end value on its first update, so x shows whether
    // tweens ran before the listener.
    TweenManager::instance().to(probe, 0.0, {{"x", 10}});
    FrameLoop::instance().callLater(1, [&] { log.push_back("timer"); });
    FrameLoop::instance().postInput([&] { log.push_back("input"); });
    world.frames(1);
    // The clip and the tween log nothing on their own. "@2" and "x=10" show that both had moved by
    // enterFrame, while the action of frame 2 still waits until the listeners are done.
    std::vector<std::string> expected{"input", "timer", "enterFrame@2 x=10", "action2", "exitFrame"};
    EXPECT_EQ(log, expected);
}

TEST(FrameLoop, DueCallsRunInDueOrderThenCreationOrder) {
    test::TestWorld world;
    std::string order;
    auto& loop = FrameLoop::instance();
    // Created as b, a, c and x with delays of 50, 20, 50 and 30 ms. The 20 ms call goes first, the
    // two at 50 ms keep their creation order, and x is cancelled, giving "abc".
    loop.callLater(50, [&] { order += "b"; });
    loop.callLater(20, [&] { order += "a"; });
    loop.callLater(50, [&] { order += "c"; });
    auto dropped = loop.callLater(30, [&] { order += "x"; });
    loop.cancelCall(dropped);
    world.advance(100);
    EXPECT_EQ(order, "abc");
}

TEST(FrameLoop, EnterFrameReachesListenersOnAndOffTheListFromACopyTakenAtTheStart) {
    test::TestWorld world;
    std::vector<std::string> log;
    auto onStage = std::make_shared<Sprite>();
    world.stage().addChild(onStage);
    auto offStage = std::make_shared<Sprite>();
    auto doomed = std::make_shared<Sprite>();
    auto late = std::make_shared<Sprite>();
    onStage->addEventListener(Event::ENTER_FRAME, on(onStage.get(), "f", [&](Event&) {
                                  log.push_back("on");
                                  // Destroys a sprite whose listener is still to come in this
                                  // round. The copied list must not keep it alive or call into it,
                                  // so "doomed" is never logged.
                                  doomed.reset();
                                  // Added while the round is under way, so it is first heard on
                                  // the next frame. It is added again on every frame, yet the log
                                  // shows it once: the same owner and name do not make a second
                                  // listener.
                                  late->addEventListener(Event::ENTER_FRAME, on(late.get(), "f", [&](Event&) { log.push_back("late"); }));
                              }));
    offStage->addEventListener(Event::ENTER_FRAME, on(offStage.get(), "f", [&](Event&) { log.push_back("off"); }));
    doomed->addEventListener(Event::ENTER_FRAME, on(doomed.get(), "f", [&](Event&) { log.push_back("doomed"); }));
    world.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"on", "off"}));
    log.clear();
    world.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"on", "off", "late"}));

    // The function passed here is a different one. A listener is matched by its owner and name, so
    // this still removes it.
    offStage->removeEventListener(Event::ENTER_FRAME, on(offStage.get(), "f", [](Event&) {}));
    log.clear();
    world.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"on", "late"}));
}

TEST(FrameLoop, AdvanceRunsEveryFrameAndCallInBetween) {
    test::TestWorld world;
    auto& loop = FrameLoop::instance();
    std::uint64_t start = loop.frameCount();
    std::vector<double> at;
    loop.callLater(100, [&] {
        at.push_back(world.now());
        // Runs in a later turn but at an unchanged time, so both entries read 100.
        loop.callLater(0, [&] { at.push_back(world.now()); });  // waits for the next turn, same time
    });
    world.advance(1000);
    // 1000 ms holds 30 frames, about 33.3 ms each.
    EXPECT_EQ(loop.frameCount() - start, 30u);
    EXPECT_EQ(at, (std::vector<double>{100, 100}));
    EXPECT_DOUBLE_EQ(world.now(), 1000);

    int perFrame = 0;
    auto id = loop.addFrameCallback([&] { ++perFrame; });
    world.frames(3);
    // The three frames after this add nothing, so the count stays at 3.
    loop.removeFrameCallback(id);
    world.frames(3);
    EXPECT_EQ(perFrame, 3);
}

TEST(FrameLoop, InputQueuedDuringATurnWaitsForTheNextOne) {
    test::TestWorld world;
    auto& loop = FrameLoop::instance();
    std::vector<std::string> log;
    loop.postInput([&] {
        log.push_back("first");
        loop.postInput([&] { log.push_back("second"); });
    });
    // The second input is posted while the first is running. If a turn emptied the queue until
    // nothing was left, input that posts more input could hold up the frame for ever.
    loop.turn();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    loop.turn();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST(FrameLoop, DelayedCallsOfTweenManagerAndLoopCanBeCancelled) {
    test::TestWorld world;
    auto& loop = FrameLoop::instance();
    // The calls add 1, 10 and 100, so the total tells which of them ran.
    int fired = 0;
    auto id = loop.callLater(50, [&] { ++fired; });
    EXPECT_TRUE(loop.isPending(id));
    loop.cancelCall(id);
    EXPECT_FALSE(loop.isPending(id));
    // Seconds here, milliseconds in callLater: 0.5 is due at 500 ms, so nothing has fired at 450
    // and only this call has by 550.
    auto call = TweenManager::instance().delayedCall(0.5, [&] { fired += 10; });
    auto dropped = TweenManager::instance().delayedCall(0.5, [&] { fired += 100; });
    TweenManager::instance().kill(dropped);
    world.advance(450);
    EXPECT_EQ(fired, 0);
    world.advance(100);
    EXPECT_EQ(fired, 10);
}

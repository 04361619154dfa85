/*
 * Runs tweens on real display objects against a simulated clock and checks property values after
 * whole numbers of frames. Each test first makes a TestWorld, registers tweens with the shared
 * TweenManager, advances time with world.frames and then reads the target. At 30 frames per second
 * FPS / 2 is 15 frames, or half a second, which puts a linear one-second tween exactly half way.
 * The tests also cover who owns a property when tweens overlap, when callbacks fire, and what is
 * left running afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/TweenManager.h"
#include "engine/core/GameError.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "support/TestWorld.h"

using namespace eng;

namespace {

constexpr int FPS = 30;  // frames per second of the test world
// Frames that fall between whole milliseconds are placed to the microsecond.
constexpr double BETWEEN_FRAMES = 1e-3;

// A linear ease makes the expected value plain proportion: after a fraction f of the run it is
// start + f * (end - start).
TweenOptions linear() {
    TweenOptions o;
    o.ease = Ease::linear;
    return o;
}

TweenOptions linearDelayed(double delay) {
    TweenOptions o = linear();
    o.delay = delay;
    return o;
}

}  // namespace

TEST(TweenManager, RunsFromThePresentValueToTheEndAndCompletesOnce) {
    test::TestWorld world;
    auto s = std::make_shared<Sprite>();
    s->setX(20);
    int completes = 0;
    TweenOptions o = linear();
    o.onComplete = [&] { ++completes; };
    // Only end values are given; x starts from the 20 set above, so half way is 20 + 100 / 2 = 70.
    TweenManager::instance().to(s, 1.0, {{"x", 120}, {"alpha", 0}}, o);
    EXPECT_TRUE(TweenManager::instance().isTweening(s.get()));
    world.frames(FPS / 2);
    EXPECT_NEAR(s->x(), 70, 1e-9);
    EXPECT_NEAR(s->alpha(), 0.5, 1e-9);
    world.frames(FPS / 2);
    EXPECT_DOUBLE_EQ(s->x(), 120);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(TweenManager::instance().isTweening(s.get()));
    // Ten more frames show that a finished tween is gone and does not report completion again.
    world.frames(10);
    EXPECT_EQ(completes, 1);
}

TEST(TweenManager, TheDefaultEaseAndWidthAreTweenable) {
    test::TestWorld world;
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0);
    s->graphics().drawRect(0, 0, 10, 10);
    // No options are passed, so the default ease applies: quadOut(0.5) is 0.75 and the width half
    // way is 10 + 20 * 0.75 = 25.
    TweenManager::instance().to(s, 1.0, {{"width", 30}});
    world.frames(FPS / 2);
    EXPECT_NEAR(s->width(), 10 + 20 * Ease::quadOut(0.5), 1e-9);
    world.frames(FPS / 2);
    EXPECT_NEAR(s->width(), 30, 1e-9);
    // Width is reached through the scale: 30 over the drawn 10 gives 3.
    EXPECT_NEAR(s->scaleX(), 3, 1e-9);
}

TEST(TweenManager, StartValuesAreReadWhenADelayedTweenStarts) {
    test::TestWorld world;
    auto s = std::make_shared<Sprite>();
    TweenManager::instance().to(s, 1.0, {{"x", 100}}, linearDelayed(0.5));
    world.frames(FPS / 5);
    EXPECT_DOUBLE_EQ(s->x(), 0);  // untouched during its delay
    // This change during the delay must become the start value; had x been read when the tween was
    // made, the later check would see 50 instead of 75.
    s->setX(50);
    // 9 frames finish the 15-frame delay and 15 more run half the tween, so x is 50 + (100 - 50) /
    // 2 = 75.
    world.frames(FPS / 2 - FPS / 5 + FPS / 2);  // half way through the run
    EXPECT_NEAR(s->x(), 75, 1e-9);
}

TEST(TweenManager, AStartingTweenTakesOverTheSamePropertiesOfRunningTweens) {
    test::TestWorld world;
    auto s = std::make_shared<Sprite>();
    int firstCompletes = 0;
    TweenOptions first = linear();
    first.onComplete = [&] { ++firstCompletes; };
    TweenManager::instance().to(s, 1.0, {{"x", 100}, {"y", 100}}, first);
    world.frames(FPS / 2);  // x = y = 50
    // Overlaps the first tween in x only, so that the takeover can be seen to work per property
    // and not per target.
    TweenManager::instance().to(s, 1.0, {{"x", 0}}, linear());
    world.frames(FPS / 2);
    // The new tween read x on its first frame (160 / 3, after one more frame of the first tween)
    // and alone has moved it half way to 0; the first would have x at 100 by now.
    EXPECT_NEAR(s->x(), 80.0 / 3, BETWEEN_FRAMES);
    EXPECT_NEAR(s->y(), 100, 1e-9);  // the first keeps y and still completes
    EXPECT_EQ(firstCompletes, 1);
    world.frames(FPS / 2);
    EXPECT_NEAR(s->x(), 0, 1e-9);
}

TEST(TweenManager, ATweenInItsDelayTakesNothingUntilItStarts) {
    test::TestWorld world;
    auto s = std::make_shared<Sprite>();
    int runningCompletes = 0;
    TweenOptions running = linear();
    running.onComplete = [&] { ++runningCompletes; };
    // Moves x by 100 a second, so it reads 50, 100 and 150 at the half-second checks below.
    TweenManager::instance().to(s, 2.0, {{"x", 200}}, running);
    world.frames(FPS / 2);
    // Made at 0.5 s with a delay of 1 s, so it takes x over at 1.5 s, half a second before the
    // running tween would have ended.
    TweenManager::instance().to(s, 1.0, {{"x", -100}}, linearDelayed(1.0));
    world.frames(FPS / 2);
    EXPECT_NEAR(s->x(), 100, 1e-9);  // still the running tween's
    world.frames(FPS / 2);
    EXPECT_NEAR(s->x(), 150, 1e-9);
    world.frames(FPS / 2);  // the delayed tween started at 150 and is half way
    // Half of the way from 150 to -100 is 150 - 125 = 25.
    EXPECT_NEAR(s->x(), 25, 1e-9);
    world.frames(FPS);
    EXPECT_NEAR(s->x(), -100, 1e-9);
    EXPECT_EQ(runningCompletes, 0);  // it lost its only property and ended without completing
}

TEST(TweenManager, KillStopsWhereItIsOrJumpsToTheEndWithoutCompleting) {
    test::TestWorld world;
    int completes = 0;
    TweenOptions o = linear();
    o.onComplete = [&] { ++completes; };

    auto stopped = std::make_shared<Sprite>();
    auto finished = std::make_shared<Sprite>();
    auto waiting = std::make_shared<Sprite>();
    TweenManager::instance().to(stopped, 1.0, {{"x", 100}}, o);
    TweenManager::instance().to(finished, 1.0, {{"x", 100}, {"rotation", 90}}, o);
    // The lambda is called on the spot to copy the shared options and add a delay, leaving o as it
    // is for the other tweens.
    TweenManager::instance().to(waiting, 1.0, {{"y", 40}}, [&] {
        TweenOptions d = o;
        d.delay = 5;
        return d;
    }());
    world.frames(FPS / 2);
    TweenManager::instance().killTweensOf(stopped.get());
    // The second argument asks for the end values, which are applied within the call: no frame
    // passes before the checks.
    TweenManager::instance().killTweensOf(finished.get(), true);
    // A tween still in its delay jumps to its end too, although it has not yet read a start value.
    TweenManager::instance().killTweensOf(waiting.get(), true);
    EXPECT_NEAR(stopped->x(), 50, 1e-9);
    EXPECT_DOUBLE_EQ(finished->x(), 100);
    EXPECT_DOUBLE_EQ(finished->rotation(), 90);
    EXPECT_DOUBLE_EQ(waiting->y(), 40);
    // Six more seconds outlast the 5 s delay and 1 s run of the waiting tween, so a survivor of
    // the kill would have completed by now.
    world.frames(FPS * 6);
    EXPECT_NEAR(stopped->x(), 50, 1e-9);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(TweenManager::instance().activeCount(), 0u);
}

TEST(TweenManager, RepeatRunsAgainFromTheStartAndCompletesAfterTheLastRun) {
    test::TestWorld world;
    auto s = std::make_shared<Sprite>();
    std::vector<double> completedAt;
    TweenOptions o = linear();
    // Counts the extra runs: 2 means three runs of 0.5 s, which is why completion comes at 1500
    // ms.
    o.repeat = 2;
    o.onComplete = [&] { completedAt.push_back(world.now()); };
    TweenManager::instance().to(s, 0.5, {{"x", 100}}, o);
    world.frames(FPS / 2 + 6);  // 0.2 s into the second run
    // 0.2 s of a 0.5 s run is 0.4 of the way from 0 to 100; the second run starts again at 0, not
    // at 100.
    EXPECT_NEAR(s->x(), 40, 1e-9);
    world.frames(FPS);
    EXPECT_EQ(completedAt, (std::vector<double>{1500}));
    EXPECT_DOUBLE_EQ(s->x(), 100);

    TweenOptions y = linear();
    y.repeat = 1;
    // With yoyo the extra run goes backwards, so 0.4 into it y is 100 - 40 = 60, and the tween
    // ends where it began.
    y.yoyo = true;
    TweenManager::instance().to(s, 0.5, {{"y", 100}}, y);
    world.frames(FPS / 2 + FPS / 5);  // 0.2 s on its way back
    EXPECT_NEAR(s->y(), 60, BETWEEN_FRAMES);
    world.frames(FPS);
    EXPECT_NEAR(s->y(), 0, 1e-9);
}

TEST(TweenManager, ATweenMadeDuringAnUpdateStartsOnTheNextFrame) {
    test::TestWorld world;
    auto s = std::make_shared<Sprite>();
    TweenOptions o = linear();
    std::vector<double> xs;
    o.onComplete = [&] {
        // Replaces the finishing tween from inside its own callback, while the manager is still
        // updating. The value pushed next must still be 30, as the new tween may not move x in
        // this frame.
        TweenManager::instance().to(s, 0.1, {{"x", 0}}, linear());
        xs.push_back(s->x());
    };
    TweenManager::instance().to(s, 0.1, {{"x", 30}}, o);
    // 0.1 s is three frames, so the first tween completes, and its callback runs, in the last of
    // these.
    world.frames(3);
    world.frames(1);
    xs.push_back(s->x());
    world.frames(2);
    xs.push_back(s->x());
    EXPECT_EQ(xs.size(), 3u);
    EXPECT_NEAR(xs[0], 30, 1e-9);
    EXPECT_NEAR(xs[1], 20, BETWEEN_FRAMES);  // one frame of the new tween
    EXPECT_NEAR(xs[2], 0, 1e-9);
}

TEST(TweenManager, FromShowsTheGivenValuesAtOnceAndRunsBack) {
    test::TestWorld world;
    auto s = std::make_shared<Sprite>();
    s->setY(10);
    // The given values are the start and the present ones the end: y runs from -90 back to 10,
    // alpha from 0 back to 1.
    TweenManager::instance().from(s, 1.0, {{"y", -90}, {"alpha", 0}}, linear());
    // No frame has run yet, so the object is never shown at its old place first.
    EXPECT_DOUBLE_EQ(s->y(), -90);
    EXPECT_DOUBLE_EQ(s->alpha(), 0);
    world.frames(FPS / 2);
    EXPECT_NEAR(s->y(), -40, 1e-9);
    world.frames(FPS / 2);
    EXPECT_DOUBLE_EQ(s->y(), 10);
    EXPECT_DOUBLE_EQ(s->alpha(), 1);
}

TEST(TweenManager, ADestroyedTargetIsDroppedAndCallbacksMayKillAnything) {
    test::TestWorld world;
    auto gone = std::make_shared<Sprite>();
    auto other = std::make_shared<Sprite>();
    int completes = 0;
    TweenOptions o = linear();
    o.onComplete = [&] { ++completes; };
    TweenOptions killer = linear();
    killer.onUpdate = [&] {
        // Kills every tween of this target, including the one whose callback is running, and with
        // it the y tween that is sent to its end without completing.
        TweenManager::instance().killTweensOf(other.get(), true);
        // Releases the test's pointer in the middle of an update; the tween of this sprite must
        // then vanish without calling onComplete.
        gone.reset();
    };
    TweenManager::instance().to(gone, 1.0, {{"x", 10}}, o);
    TweenManager::instance().to(other, 1.0, {{"x", 10}}, killer);
    TweenManager::instance().to(other, 1.0, {{"y", 10}}, o);
    world.frames(FPS * 2);
    EXPECT_EQ(completes, 0);
    EXPECT_DOUBLE_EQ(other->y(), 10);
    EXPECT_EQ(TweenManager::instance().activeCount(), 0u);
}

TEST(TweenManager, AnUnknownPropertyIsAnErrorNamingItAndTheObject) {
    test::TestWorld world;
    auto parent = std::make_shared<Sprite>();
    parent->setName("toolMc");
    auto tool = std::make_shared<Sprite>();
    tool->setName("tool1");
    parent->addChild(tool);
    try {
        // A valid property comes before the misspelt one, so the later check on x shows that the
        // whole list is refused, not just the bad entry.
        TweenManager::instance().to(tool, 1.0, {{"x", 10}, {"alhpa", 0}});
        FAIL() << "a tween of a misspelt property was made";
    } catch (const GameError& e) {
        // The object is named by its path from the parent, which tells equally named children
        // apart.
        EXPECT_STREQ(e.what(), "The tweened property \"alhpa\" does not exist in Sprite \"toolMc/tool1\"");
    }
    EXPECT_THROW(TweenManager::instance().from(std::make_shared<Shape>(), 1.0, {{"volume", 0}}), GameError);
    EXPECT_FALSE(TweenManager::instance().isTweening(tool.get()));
    world.frames(FPS);
    EXPECT_EQ(tool->x(), 0) << "nothing of the refused tween runs";
}

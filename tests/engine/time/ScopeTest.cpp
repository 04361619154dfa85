/*
 * Checks that work belongs to the Scope that is current when it is set up, and ends with it. A
 * ScopeGuard makes a scope current for one block; timers, delayed calls, frame callbacks, tweens
 * and listeners made in that block are then tied to it. The tests leave the block, move the
 * simulated clock of a TestWorld and look at what still runs, and under which scope. Cancelling
 * reaches from a parent down to its children.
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
    // With a delay of 10 ms the ticks fall at 10, 20 and 30, so 35 ms give three. The call due at
    // 500 ms and the one-second tween are still pending when the cancel comes.
    world.advance(35);
    EXPECT_EQ(timerTicks, 3);
    scope->cancel();
    // The stage is not tied to the module scope, so its listener can fall silent only through the
    // cancel.
    world.stage().dispatch("ping");
    world.advance(1000);
    EXPECT_EQ(timerTicks, 3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(stageHeard, 0);
    // The tween stops where it was and does not jump to its end value.
    EXPECT_LT(target->x(), 100);
    EXPECT_FALSE(TweenManager::instance().isTweening(target.get()));
}

TEST(Scope, CallbacksRunWithTheirOwnScopeAndFindItsServices) {
    struct Registry : Scope::ServiceBase {
        std::string name;
    };
    test::TestWorld world;
    auto module = Scope::create("module");
    auto registry = std::make_shared<Registry>();
    registry->name = "module registry";
    module->setService(registry);
    auto panel = Scope::create("panel", module);
    std::vector<std::string> seen;
    auto probe = std::make_shared<Sprite>();
    world.stage().addChild(probe);
    {
        ScopeGuard g(panel);
        FrameLoop::instance().callLater(10, [&] { seen.push_back(Scope::current()->name()); });
        probe->addEventListener("ping", on(probe.get(), "p", [&](Event&) {
                                    // The service sits on the parent while the panel is current,
                                    // so the lookup has to climb one level.
                                    auto r = Scope::current()->findService<Registry>();
                                    seen.push_back(r ? r->name : "none");
                                }));
        TweenOptions o;
        o.onComplete = [&] { seen.push_back(Scope::current()->name()); };
        TweenManager::instance().to(probe, 0.1, {{"x", 5}}, o);
    }
    // The guard has restored the root scope, so each callback below must bring the panel scope
    // back by itself.
    EXPECT_EQ(Scope::current(), Scope::root());
    probe->dispatch("ping");
    world.advance(500);
    // The dispatch runs its listener at once. The call due at 10 ms comes next, then the end of
    // the 100 ms tween.
    EXPECT_EQ(seen, (std::vector<std::string>{"module registry", "panel", "panel"}));
}

TEST(Scope, CancellingAParentCancelsItsChildrenOnceAndEndsTheirFrameWork) {
    test::TestWorld world;
    auto module = Scope::create("module");
    auto panel = Scope::create("panel", module);
    int cancels = 0, frames = 0, enterFrames = 0;
    panel->onCancel([&] { ++cancels; });
    auto probe = std::make_shared<Sprite>();
    std::shared_ptr<Timer> late;
    {
        ScopeGuard g(panel);
        FrameLoop::instance().addFrameCallback([&] { ++frames; });
        probe->addEventListener(Event::ENTER_FRAME, on(probe.get(), "f", [&](Event&) { ++enterFrames; }));
        // Made inside the guard but started outside it: the scope at construction decides, not the
        // one at the start.
        late = std::make_shared<Timer>(10);
    }
    world.frames(2);
    module->cancel();
    module->cancel();
    EXPECT_TRUE(panel->cancelled());
    EXPECT_EQ(cancels, 1);
    int lateTicks = 0;
    late->addEventListener(TimerEvent::TIMER, on(late.get(), "t", [&](Event&) { ++lateTicks; }));
    late->start();  // made in a cancelled scope: never runs
    world.frames(5);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(enterFrames, 2);
    EXPECT_EQ(lateTicks, 0);
    EXPECT_FALSE(late->running());

    // A scope made under a cancelled one is cancelled from the start.
    auto orphan = Scope::create("orphan", module);
    EXPECT_TRUE(orphan->cancelled());
    int ran = 0;
    // Registering on a scope that is already cancelled runs the callback straight away.
    orphan->onCancel([&] { ++ran; });
    EXPECT_EQ(ran, 1);
}

/*
 * Checks that an error thrown by code the frame loop runs is stopped at the loop and handed to
 * ErrorBoundary's handler, with the scope to blame, a description of the source and the error
 * text. The fixture installs a recording handler, and tests queue throwing code, move the
 * TestWorld clock and inspect the recorded failures. One parameterised test puts a table of
 * sources through the same steps. The handler is static state, so it has to be cleared after each
 * test.
 */
#include "engine/time/ErrorBoundary.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "engine/anim/TweenManager.h"
#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/Listener.h"
#include "engine/time/FrameLoop.h"
#include "support/TestWorld.h"
#include "support/NamedCase.h"

using namespace eng;

namespace {

// Sets a handler that records what reached it, for the test's length.
class ErrorBoundaryTest : public ::testing::Test {
protected:
    // The handler holds this fixture's address, so TearDown() must clear it before the fixture is
    // destroyed.
    void SetUp() override {
        ErrorBoundary::setHandler([this](const ErrorBoundary::Failure& f) { failures.push_back(f); });
    }
    void TearDown() override { ErrorBoundary::setHandler(nullptr); }

    test::TestWorld world;
    ScopePtr module = Scope::create("module test", Scope::root());
    std::vector<ErrorBoundary::Failure> failures;
};

[[noreturn]] void fail() { throw std::runtime_error("broke"); }

struct Source : test::NamedCase {
    const char* what;
    // Sets up code that throws once, with the current scope as its own.
    std::function<void(test::TestWorld& world)> arm;
    // Frame actions and input keep no scope: they run as the main program's code.
    bool keepsScope = true;
};

std::ostream& operator<<(std::ostream& os, const Source& s) { return os << s.name; }

const Source SOURCES[] = {
    {"DelayedCall", "a timer or delayed call", [](test::TestWorld&) { FrameLoop::instance().callLater(10, [] { fail(); }); }},
    {"FrameCallback", "a frame callback",
     [](test::TestWorld&) {
         // The callback needs its own id to remove itself, but the id is known only after
         // addFrameCallback returns. The shared cell is filled in then and read when the callback
         // runs.
         auto once = std::make_shared<FrameLoop::CallId>(0);
         *once = FrameLoop::instance().addFrameCallback([once] {
             // Removal comes before the throw; otherwise the callback would stay registered, throw
             // on every frame and record more than one failure.
             FrameLoop::instance().removeFrameCallback(*once);
             fail();
         });
     }},
    {"EnterFrameListener", "an enterFrame listener",
     [](test::TestWorld& world) {
         auto s = std::make_shared<Sprite>();
         // The local pointer is gone once arm returns, so the sprite lives on as a child of the
         // stage.
         world.stage().addChild(s);
         s->addOnceListener(Event::ENTER_FRAME, anonymous([](Event&) { fail(); }));
     }},
    {"TweenComplete", "a tween's complete callback",
     [](test::TestWorld& world) {
         auto s = std::make_shared<Sprite>();
         world.stage().addChild(s);
         TweenOptions o;
         o.onComplete = [] { fail(); };
         // 0.05 seconds is 50 ms, well inside the 200 ms the test advances.
         TweenManager::instance().to(s, 0.05, {{"x", 5}}, o);
     }},
    {"FrameAction", "a frame action",
     [](test::TestWorld& world) {
         auto clip = std::make_shared<TimelineClip>();
         clip->setTotalFrames(2);
         // A raw pointer, because a shared one held in the clip's own action would keep the clip
         // alive for good. stop() comes before fail() so that the playhead cannot come round to
         // frame 2 again.
         clip->setFrameAction(2, [c = clip.get()] {
             c->stop();
             fail();
         });
         world.stage().addChild(clip);
         clip->play();
     },
     false},
    {"Input", "an input handler", [](test::TestWorld&) { FrameLoop::instance().postInput([] { fail(); }); }, false},
};

class ErrorBoundarySourceTest : public ErrorBoundaryTest, public ::testing::WithParamInterface<Source> {};

TEST_P(ErrorBoundarySourceTest, TheErrorStopsAtTheLoopWithTheScopeItWasThrownIn) {
    for (const ScopePtr& scope : {module, Scope::root()}) {
        failures.clear();
        {
            // The guard covers only the arming. It has ended by the time the code throws, so a
            // module scope in the failure must have been kept by the source itself.
            ScopeGuard g(scope);
            GetParam().arm(world);
        }
        std::uint64_t frames = FrameLoop::instance().frameCount();
        bool later = false;
        // Due at 150 ms, after the timer at 10 ms and the tween at 50 ms have thrown, so it runs
        // only if the loop survived them.
        FrameLoop::instance().callLater(150, [&] { later = true; });
        world.advance(200);
        ASSERT_EQ(failures.size(), 1u) << scope->name();
        // For input and frame actions the expected scope is the root even when they were armed
        // inside the module.
        EXPECT_EQ(failures[0].where, GetParam().keepsScope ? scope : Scope::root());
        EXPECT_STREQ(failures[0].what, GetParam().what);
        EXPECT_EQ(failures[0].error, "broke");
        // The loop went on: later work ran and frames kept coming.
        EXPECT_TRUE(later);
        EXPECT_GE(FrameLoop::instance().frameCount(), frames + 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, ErrorBoundarySourceTest, ::testing::ValuesIn(SOURCES),
                         test::CaseName());

TEST_F(ErrorBoundaryTest, AModulesListenerCalledFromTheMainProgramsCodeIsTheOneBlamed) {
    auto channel = std::make_shared<Sprite>();
    {
        // The listener takes the scope in force when it is added, not the one in force when the
        // event is sent.
        ScopeGuard g(module);
        channel->addEventListener("ping", anonymous([](Event&) { fail(); }));
    }
    FrameLoop::instance().callLater(10, [channel] {
        Event e("ping");
        channel->dispatchEvent(e);
    });
    world.advance(20);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].where, module);
    // Scope and description come from different places: the module owns the listener, but what the
    // loop was running was the main program's timer.
    EXPECT_STREQ(failures[0].what, "a timer or delayed call");
}

TEST_F(ErrorBoundaryTest, AnErrorCaughtByTheCodeItselfNeverReachesTheHandler) {
    // The guard is undone as the exception leaves the try block. The module's scope must not
    // linger and be blamed for the second error, at 20 ms.
    FrameLoop::instance().callLater(10, [this] {
        try {
            ScopeGuard g(module);
            fail();
        } catch (const std::runtime_error&) {
        }
    });
    FrameLoop::instance().callLater(20, [] { fail(); });
    world.advance(30);
    ASSERT_EQ(failures.size(), 1u);
    // The module's error was handled; the later one is the main program's.
    EXPECT_EQ(failures[0].where, Scope::root());
}

// Uses no fixture, so no handler is set and the exception travels through the loop and out of
// advance().
TEST(ErrorBoundaryWithoutHandler, TheErrorGoesOnUpAsInTheTests) {
    test::TestWorld world;
    FrameLoop::instance().callLater(10, [] { fail(); });
    EXPECT_THROW(world.advance(20), std::runtime_error);
}

}  // namespace

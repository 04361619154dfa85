/*
 * Checks when CallLater runs the calls handed to it, frame by frame. Its two lists behave
 * differently: callLater() keeps one pending call per object and function and runs the pending
 * ones together on the next frame, while pushCallLater() queues calls and runs one per frame.
 * Recorder writes each call down with its frame number, the tests let frames pass through the
 * world, and the log is compared with frames counted from start. The instance listens to the frame
 * loop just while it has work.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/time/Scope.h"
#include "support/TestWorld.h"
#include "utils/CallLater.h"

namespace {

using tc::CallLater;

// Something whose methods are handed to CallLater; writes down each call with the frame it ran on.
class Recorder : public eng::Object {
public:
    // Holds the fixture's log by reference, so the entries outlive a recorder that is destroyed in
    // the middle of a test.
    explicit Recorder(std::vector<std::string>& log) : log(log) {}
    void once(int v) { log.push_back("once " + std::to_string(v) + "@" + std::to_string(frame())); }
    void other(int v) { log.push_back("other " + std::to_string(v) + "@" + std::to_string(frame())); }
    void queued(std::string s) { log.push_back("queued " + s + "@" + std::to_string(frame())); }
    static std::uint64_t frame() { return eng::FrameLoop::instance().frameCount(); }
    std::vector<std::string>& log;
};

class CallLaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        later.clearCallLater();
        later.clearCallLaterStack();
        world.frames(1);
        // Read after one frame has passed, so that at(1) is the first frame on which a call
        // registered by the test can run.
        start = Recorder::frame();
    }
    // With start at 10, at(2) gives "12", the form in which Recorder writes its frame numbers.
    std::string at(int framesAhead) const { return std::to_string(start + framesAhead); }

    test::TestWorld world;
    CallLater later;
    std::vector<std::string> log;
    // Declared after log, because members are built in order and the recorder binds a reference to
    // it.
    std::shared_ptr<Recorder> rec = std::make_shared<Recorder>(log);
    std::uint64_t start = 0;
};

TEST_F(CallLaterTest, OnePendingCallPerFunctionTheLastArgumentsWinning) {
    later.callLater(rec.get(), &Recorder::once, 1);
    later.callLater(rec.get(), &Recorder::once, 2);
    later.callLater(rec.get(), &Recorder::other, 3);
    EXPECT_TRUE(log.empty());
    // Three frames, though one is enough: a call that was wrongly kept would run again and
    // lengthen the log.
    world.frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"once 2@" + at(1), "other 3@" + at(1)}));
}

TEST_F(CallLaterTest, QueuedCallsRunOnePerFrameInTheOrderPushed) {
    later.pushCallLater(rec.get(), &Recorder::queued, std::string("a"));
    later.pushCallLater(rec.get(), &Recorder::queued, std::string("b"));
    later.pushCallLater(rec.get(), &Recorder::queued, std::string("c"));
    world.frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"queued a@" + at(1), "queued b@" + at(2), "queued c@" + at(3)}));
}

TEST_F(CallLaterTest, TheOnePerFunctionCallsRunBeforeTheQueuedOneOfTheSamePass) {
    // Queued first on purpose: the order in the log comes from the kind of call and not from the
    // order of registration.
    later.pushCallLater(rec.get(), &Recorder::queued, std::string("q"));
    later.callLater(rec.get(), &Recorder::once, 7);
    world.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"once 7@" + at(1), "queued q@" + at(1)}));
}

TEST_F(CallLaterTest, AnIdleInstanceStopsListeningToTheFrameAndStartsAgainOnNewWork) {
    EXPECT_FALSE(later.isListening());
    later.callLater(rec.get(), &Recorder::once, 1);
    EXPECT_TRUE(later.isListening());
    world.frames(1);
    EXPECT_FALSE(later.isListening());
    later.pushCallLater(rec.get(), &Recorder::queued, std::string("x"));
    EXPECT_TRUE(later.isListening());
    world.frames(2);
    EXPECT_FALSE(later.isListening());
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(CallLaterTest, WorkRegisteredDuringAPassKeepsItsTurn) {
    // A function that registers itself waits for the next pass; a call queued by it runs in this
    // pass's queued step; a call queued by a queued call waits.
    int rounds = 0;
    // Declared before it is assigned, since the lambda captures it by reference to register itself
    // again. It has to stay alive until the frames below have passed.
    std::function<void()> self;
    self = [&] {
        log.push_back("self@" + std::to_string(Recorder::frame()));
        // On the first frame rounds becomes 1, so self registers again and also queues "pushed",
        // which runs in the same pass. On the second frame rounds is 2: self adds nothing more,
        // and "pushed again" takes that frame's queued turn.
        if (++rounds < 2) later.callLater(rec.get(), "self", self);
        if (rounds == 1) later.pushCallLater([&] {
            log.push_back("pushed@" + std::to_string(Recorder::frame()));
            later.pushCallLater([&] { log.push_back("pushed again@" + std::to_string(Recorder::frame())); });
        });
    };
    later.callLater(rec.get(), "self", self);
    world.frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"self@" + at(1), "pushed@" + at(1), "self@" + at(2), "pushed again@" + at(2)}));
    EXPECT_FALSE(later.isListening());
}

TEST_F(CallLaterTest, AFailingCallEndsThePassAndTheRestRunOnTheNextOne) {
    later.callLater(rec.get(), "boom", [&] {
        log.push_back("boom");
        throw std::runtime_error("broken call");
    });
    later.callLater(rec.get(), &Recorder::once, 5);
    later.pushCallLater(rec.get(), &Recorder::queued, std::string("q"));
    // The exception comes out of the frame itself. The failed call is not tried again, while
    // "once" and "queued" keep their places and run one frame later than planned.
    EXPECT_THROW(world.frames(1), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"boom"}));
    EXPECT_TRUE(later.isListening());
    world.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"boom", "once 5@" + at(2), "queued q@" + at(2)}));
}

TEST_F(CallLaterTest, ClearingDropsThePendingAndTheQueuedCalls) {
    later.callLater(rec.get(), &Recorder::once, 1);
    later.pushCallLater(rec.get(), &Recorder::queued, std::string("q"));
    // The two clear methods are independent: this one drops "once" and leaves the queue alone, so
    // "q" still runs. Further down, clearCallLaterStack() empties the queue.
    later.clearCallLater();
    world.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"queued q@" + at(1)}));
    later.pushCallLater(rec.get(), &Recorder::queued, std::string("r"));
    later.clearCallLaterStack();
    world.frames(2);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(later.isListening());
}

TEST_F(CallLaterTest, PushIsExecuteCallsAtOnce) {
    CallLater direct(true);
    direct.pushCallLater(rec.get(), &Recorder::queued, std::string("now"));
    // Frame at(0): the call ran inside pushCallLater() before any frame passed, so there was
    // nothing to listen for.
    EXPECT_EQ(log, (std::vector<std::string>{"queued now@" + at(0)}));
    EXPECT_FALSE(direct.isListening());
}

TEST_F(CallLaterTest, CallsOfAnEndedModuleOrOfAGoneObjectAreDropped) {
    auto module = eng::Scope::create("XY002", eng::Scope::root());
    eng::ScopePtr seen;
    {
        eng::ScopeGuard g(module);
        later.callLater(rec.get(), &Recorder::once, 1);
        // A call runs in the scope that was current when it was registered, so seen ends up as the
        // module although the guard is long gone by then.
        later.callLater(rec.get(), "scope", [&] { seen = eng::Scope::current(); });
    }
    auto gone = std::make_shared<Recorder>(log);
    later.pushCallLater(gone.get(), &Recorder::queued, std::string("gone"));
    // CallLater got a raw pointer to an object that no longer exists when the frame comes. The
    // call must be dropped without touching it.
    gone.reset();
    world.frames(1);
    EXPECT_EQ(seen, module);
    module->cancel();
    // Registered outside the module's guard, so cancelling the module does not affect it. "late"
    // is registered inside the guard and therefore never reaches the log.
    later.callLater(rec.get(), &Recorder::other, 2);
    {
        eng::ScopeGuard g(module);
        later.pushCallLater(rec.get(), &Recorder::queued, std::string("late"));
    }
    world.frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"once 1@" + at(1), "other 2@" + at(2)}));
}

TEST_F(CallLaterTest, TheSharedInstanceIsOneAndQueues) {
    CallLater& shared = CallLater::instance();
    EXPECT_EQ(&shared, &CallLater::instance());
    EXPECT_FALSE(shared.pushIsExecute);
    shared.callLater(rec.get(), &Recorder::once, 9);
    // This instance outlives the test and the fixture clears just its own one, so the pending call
    // has to run here, while rec is still alive.
    world.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"once 9@" + at(1)}));
}

}  // namespace

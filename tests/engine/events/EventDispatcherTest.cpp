/*
 * Checks the order, identity and lifetime of event listeners, on plain dispatchers and on display
 * trees. Listeners write to a log, so most tests compare the whole sequence of calls and not just
 * whether one was made. A listener is known by its owner and tag, which lets a test build an equal
 * one later to remove the first. The later tests drop owners, targets and whole trees in the
 * middle of a dispatch, where the dispatcher has to keep alive what it still needs and skip what
 * is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "support/TestWorld.h"

using namespace eng;

namespace {

using Log = std::vector<std::string>;

// Two calls with the same owner and tag give listeners that count as the same one, although each
// carries its own function. The tests rely on this when they pass a fresh logger to
// removeEventListener.
Listener logger(const Object* owner, const std::string& tag, Log& log) {
    return on(owner, tag, [&log, tag](Event&) { log.push_back(tag); });
}

// Carries a number beyond the base event, so a test can tell whether a clone keeps the derived
// type and its data.
class DataEvent : public EventOf<DataEvent> {
public:
    DataEvent(std::string type, int n) : EventOf(std::move(type), true), n(n) {}
    int n;
};

// A tree stage > outer > inner, each node logging its phase.
struct Tree {
    test::TestWorld world;
    SpritePtr outer = std::make_shared<Sprite>();
    SpritePtr inner = std::make_shared<Sprite>();
    Tree() {
        world.stage().addChild(outer);
        outer->addChild(inner);
    }
};

}  // namespace

TEST(EventDispatcher, HigherPriorityFirstEqualPriorityInOrderAdded) {
    auto d = std::make_shared<EventDispatcher>();
    Log log;
    d->addEventListener("go", logger(d.get(), "p0a", log));
    d->addEventListener("go", logger(d.get(), "p5a", log), 5);
    d->addEventListener("go", logger(d.get(), "p0b", log));
    d->addEventListener("go", logger(d.get(), "low", log), -1);
    d->addEventListener("go", logger(d.get(), "p5b", log), 5);
    d->addEventListener("other", logger(d.get(), "other", log), 10);
    d->dispatch("go");
    // Both listeners of priority 5 go first, then the two with the default 0, then -1, each pair
    // in the order added. The listener for the other type stays out despite its priority of 10.
    EXPECT_EQ(log, (Log{"p5a", "p5b", "p0a", "p0b", "low"}));
}

TEST(EventDispatcher, AListenerAddedTwiceRunsOnceAndIsRemovedByIdentity) {
    auto d = std::make_shared<EventDispatcher>();
    Log log;
    d->addEventListener("go", logger(d.get(), "a", log));
    d->addEventListener("go", logger(d.get(), "b", log));
    d->addEventListener("go", logger(d.get(), "a", log), 100);  // no effect, not even on the priority
    d->dispatch("go");
    EXPECT_EQ(log, (Log{"a", "b"}));

    // The same (owner, tag) finds it again, whatever function it carries now.
    d->removeEventListener("go", on(d.get(), "a", [](Event&) {}));
    // Without an owner and tag the listener can be matched only by the object itself, so it is
    // kept in a variable for the second add and the removal.
    Listener anon = anonymous([&](Event&) { log.push_back("anon"); });
    d->addEventListener("go", anon);
    d->addEventListener("go", anon);
    log.clear();
    d->dispatch("go");
    EXPECT_EQ(log, (Log{"b", "anon"}));
    d->removeEventListener("go", anon);
    d->removeEventListener("go", logger(d.get(), "b", log));
    EXPECT_FALSE(d->hasEventListener("go"));
}

TEST(EventDispatcher, RemovalDuringDispatchSkipsAtOnceAdditionsWaitForTheNextEvent) {
    auto d = std::make_shared<EventDispatcher>();
    Log log;
    d->addEventListener("go", on(d.get(), "first", [&](Event&) {
                            log.push_back("first");
                            d->removeEventListener("go", logger(d.get(), "second", log));
                            d->removeEventListener("go", logger(d.get(), "first", log));  // itself
                            d->addEventListener("go", logger(d.get(), "late", log), 100);
                        }));
    d->addEventListener("go", logger(d.get(), "second", log));
    d->addEventListener("go", logger(d.get(), "third", log));
    d->dispatch("go");
    EXPECT_EQ(log, (Log{"first", "third"}));
    log.clear();
    d->dispatch("go");
    // late now runs first because of its priority of 100. In the dispatch that added it, it had to
    // wait although its place was at the front.
    EXPECT_EQ(log, (Log{"late", "third"}));
}

TEST(EventDispatcher, StopImmediatePropagationEndsEverythingAfterTheCurrentListener) {
    Tree t;
    Log log;
    t.inner->addEventListener("go", logger(t.inner.get(), "inner1", log));
    t.inner->addEventListener("go", on(t.inner.get(), "stopper", [&](Event& e) {
                                  log.push_back("stopper");
                                  e.stopImmediatePropagation();
                              }));
    t.inner->addEventListener("go", logger(t.inner.get(), "inner3", log));
    t.outer->addEventListener("go", logger(t.outer.get(), "outer", log));
    // Bubbling is on, so without the stop outer would be reached as well. Both the rest of this
    // node and the parents are cut off.
    t.inner->dispatch("go", true);
    EXPECT_EQ(log, (Log{"inner1", "stopper"}));
}

TEST(EventDispatcher, StopPropagationLetsTheCurrentNodeFinish) {
    Tree t;
    Log log;
    t.inner->addEventListener("go", on(t.inner.get(), "stopper", [&](Event& e) {
                                  log.push_back("stopper");
                                  e.stopPropagation();
                              }));
    t.inner->addEventListener("go", logger(t.inner.get(), "inner2", log));
    t.outer->addEventListener("go", logger(t.outer.get(), "outer", log));
    // Differs from the immediate stop in one way: inner2, on the same node, still runs, while
    // outer hears nothing.
    t.inner->dispatch("go", true);
    EXPECT_EQ(log, (Log{"stopper", "inner2"}));
}

TEST(EventDispatcher, DisplayEventsRunCaptureThenTargetThenBubble) {
    Tree t;
    Log log;
    auto phaseLogger = [&](DisplayObject* node, const std::string& name, bool capture) {
        node->addEventListener(
            "go",
            on(node, name, [&log, name, node](Event& e) {
                // Indexed by the numeric value of the event's phase, so the order of the names has
                // to match the enum.
                static const char* phases[] = {"none", "capture", "target", "bubble"};
                EXPECT_EQ(e.currentTarget(), node);
                log.push_back(name + ":" + phases[int(e.eventPhase())]);
            }),
            0, capture);
    };
    phaseLogger(&t.world.stage(), "stage", true);
    // Same owner, tag and type as the line before. Both are kept, so the capture flag is part of
    // what sets two listeners apart.
    phaseLogger(&t.world.stage(), "stage", false);
    phaseLogger(t.outer.get(), "outer", true);
    phaseLogger(t.outer.get(), "outer", false);
    phaseLogger(t.inner.get(), "inner", true);  // capture listeners of the target itself stay silent
    phaseLogger(t.inner.get(), "inner", false);

    t.inner->dispatch("go", true);
    EXPECT_EQ(log, (Log{"stage:capture", "outer:capture", "inner:target", "outer:bubble", "stage:bubble"}));
    log.clear();
    t.inner->dispatch("go", false);  // no bubbling, but the capture phase still runs
    EXPECT_EQ(log, (Log{"stage:capture", "outer:capture", "inner:target"}));

    // Stopping in the capture phase keeps the event from the target.
    log.clear();
    // Priority -1 puts this after outer's own capture logger, which is why outer:capture still
    // appears in the log before the event is cut off.
    t.outer->addEventListener("go", on(t.outer.get(), "cut", [](Event& e) { e.stopPropagation(); }), -1, true);
    t.inner->dispatch("go", true);
    EXPECT_EQ(log, (Log{"stage:capture", "outer:capture"}));
}

TEST(EventDispatcher, ReDispatchSendsAFreshCloneAndLeavesTheOriginalAlone) {
    Tree t;
    auto relay = std::make_shared<EventDispatcher>();
    std::vector<int> seen;
    EventDispatcher* relayTarget = nullptr;
    relay->addEventListener("data", on(relay.get(), "r", [&](Event& e) {
                                // The cast to a reference throws if the relay is handed an event
                                // that has lost its derived type.
                                auto& d = dynamic_cast<DataEvent&>(e);
                                seen.push_back(d.n);
                                relayTarget = e.target();
                                EXPECT_FALSE(e.propagationStopped());
                            }));
    t.inner->addEventListener("data", on(t.inner.get(), "fwd", [&](Event& e) {
                                  e.stopPropagation();
                                  // The event is in mid-dispatch and already stopped. The relay
                                  // has to receive a clone with a clear stop flag and itself as
                                  // the target, while the original keeps its target and current
                                  // target for the listeners still to come.
                                  relay->dispatchEvent(e);
                                  EXPECT_EQ(e.target(), t.inner.get());
                                  EXPECT_EQ(e.currentTarget(), t.inner.get());
                              }));
    DataEvent ev("data", 7);
    t.inner->dispatchEvent(ev);
    EXPECT_EQ(seen, (std::vector<int>{7}));
    EXPECT_EQ(relayTarget, relay.get());
    EXPECT_EQ(ev.target(), t.inner.get());

    // Dispatching the same event object again also sends a copy.
    relay->dispatchEvent(ev);
    // ev kept inner as its target after the first dispatch, which marks it as used. The relay
    // therefore gets a copy again, and ev does not change.
    EXPECT_EQ(seen, (std::vector<int>{7, 7}));
    EXPECT_EQ(ev.target(), t.inner.get());
}

TEST(EventDispatcher, AListenerOfADestroyedOwnerIsNeverCalled) {
    auto hub = std::make_shared<EventDispatcher>();
    Log log;
    auto owner = std::make_shared<Sprite>();
    auto doomed = std::make_shared<Sprite>();
    hub->addEventListener("go", on(owner.get(), "killer", [&](Event&) {
                              log.push_back("killer");
                              doomed.reset();  // its listener comes later in this same dispatch
                          }));
    hub->addEventListener("go", logger(doomed.get(), "doomed", log));
    hub->addEventListener("go", logger(owner.get(), "owner", log));
    hub->dispatch("go");
    EXPECT_EQ(log, (Log{"killer", "owner"}));
    owner.reset();
    log.clear();
    hub->dispatch("go");
    EXPECT_TRUE(log.empty());
    // Both owners are gone by now, and their listeners no longer count as present, though nobody
    // removed them.
    EXPECT_FALSE(hub->hasEventListener("go"));
}

TEST(EventDispatcher, AnOwnerBeingDestroyedHearsNothingFromItsOwnDestructor) {
    struct Leaver : Sprite {
        std::shared_ptr<EventDispatcher> hub;
        int heard = 0;
        explicit Leaver(std::shared_ptr<EventDispatcher> h) : hub(std::move(h)) {
            // Registers while the object is still being constructed, before any shared pointer to
            // it exists, so on has to work with a bare owner pointer at this stage.
            hub->addEventListener("bye", on(this, "bye", [this](Event&) { ++heard; }));
        }
        ~Leaver() override { hub->dispatch("bye"); }
    };
    auto hub = std::make_shared<EventDispatcher>();
    int others = 0;
    hub->addEventListener("bye", anonymous([&](Event&) { ++others; }));
    auto leaver = std::make_shared<Leaver>(hub);
    hub->dispatch("bye");
    EXPECT_EQ(leaver->heard, 1);
    leaver.reset();  // must not call into the half-destroyed object
    // One call from the ordinary dispatch and one from the destructor's, which shows that the
    // second event did go out to the listeners that remain.
    EXPECT_EQ(others, 2);
}

TEST(EventDispatcher, ATargetRemovedAndDroppedByItsOwnListenerLivesUntilTheDispatchEnds) {
    Tree t;
    Log log;
    std::weak_ptr<Sprite> weak = t.inner;
    // The listeners use this raw pointer because the shared one is reset halfway through. It stays
    // valid only as long as the dispatch holds the target.
    Sprite* raw = t.inner.get();
    raw->addEventListener("go", on(raw, "drop", [&](Event&) {
                              log.push_back("drop");
                              t.outer->removeChild(raw);
                              t.inner.reset();  // the last owner lets go
                          }));
    raw->addEventListener("go", on(raw, "after", [&, raw](Event& e) {
                              EXPECT_EQ(e.target(), raw);
                              // Calls a method on the removed sprite, so this entry also shows
                              // that the object still works after its last owner let go.
                              log.push_back("after:" + std::to_string(raw->numChildren()));
                          }));
    t.outer->addEventListener("go", on(t.outer.get(), "outer", [&](Event&) {
                                  log.push_back(weak.expired() ? "outer:freed" : "outer:alive");
                              }));
    raw->dispatch("go", true);
    // The route was fixed when the dispatch began, so the old parent still hears the bubble.
    EXPECT_EQ(log, (Log{"drop", "after:0", "outer:alive"}));
    // The dispatcher's own hold must end with the dispatch, or each dropped target would leak.
    EXPECT_TRUE(weak.expired());
}

TEST(EventDispatcher, ListenersTearingTheTreeDownMidDispatchDoNotCrash) {
    auto world = std::make_unique<test::TestWorld>();
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto c = std::make_shared<Sprite>();
    world->stage().addChild(a);
    a->addChild(b);
    b->addChild(c);
    int reached = 0;
    // Runs in the capture phase, so the tree is gone before the event has reached its target. Each
    // sprite is emptied before its pointer is reset, and afterwards only c is still owned by the
    // test.
    a->addEventListener("go", on(a.get(), "capture", [&](Event&) {
                            world->stage().removeChildren();
                            a->removeChildren();
                            b->removeChildren();
                            a.reset();
                            b.reset();
                        }),
                        0, true);
    Sprite* rawC = c.get();
    c->addEventListener("go", on(rawC, "c", [&](Event&) {
                            ++reached;
                            c.reset();
                        }));
    // Called through the raw pointer, since c is reset inside its own listener while this call is
    // still running.
    rawC->dispatch("go", true);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(world->stage().numChildren(), 0);
}

TEST(EventDispatcher, AOnceListenerRunsAtMostOnceAndCanBeRemovedBeforeItRuns) {
    auto d = std::make_shared<Sprite>();
    Log log;
    d->addOnceListener("ping", logger(d.get(), "once", log));
    d->addEventListener("ping", logger(d.get(), "always", log));
    d->dispatch("ping");
    d->dispatch("ping");
    EXPECT_EQ(log, (Log{"once", "always", "always"}));
    EXPECT_TRUE(d->hasEventListener("ping"));

    auto e = std::make_shared<Sprite>();
    Log none;
    e->addOnceListener("ping", logger(e.get(), "once", none));
    // An ordinary removal with an equal owner and tag also finds a once listener, so no separate
    // call is needed.
    e->removeEventListener("ping", logger(e.get(), "once", none));
    e->dispatch("ping");
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(e->hasEventListener("ping"));

    // A once listener that dispatches the same event again is not called a second time.
    auto f = std::make_shared<Sprite>();
    int calls = 0;
    f->addOnceListener("ping", on(f.get(), "again", [&](Event&) {
                           ++calls;
                           // The listener has to be taken out before it is called, not after.
                           // Otherwise this nested dispatch would find it again and recurse
                           // without end.
                           f->dispatch("ping");
                       }));
    f->dispatch("ping");
    EXPECT_EQ(calls, 1);
}

/*
 * Checks that a Subscriptions record adds listeners to dispatchers and takes exactly those off
 * again, through remove(), clear() or its own destruction. Most cases build a Scene, register
 * through the owner's record, dispatch events on the sprites and compare the owner's log, whose
 * order shows which listeners ran and when.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/events/Subscriptions.h"

using namespace eng;

namespace {

using Log = std::vector<std::string>;

// An owner that listens to two buttons and a stage-like dispatcher through one record.
struct Owner : Object {
    Log log;
    Subscriptions subs;
    void onA(Event&) { log.push_back("a"); }
    void onB(Event&) { log.push_back("b"); }
};

// One owner on two dispatchers, with two event types on the first, so a clear() that handled just
// one dispatcher or one type would show up in the log.
struct Scene {
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    SpritePtr first = std::make_shared<Sprite>();
    SpritePtr second = std::make_shared<Sprite>();
    void listen() {
        owner->subs.add(first, "tap", on(owner.get(), &Owner::onA));
        owner->subs.add(first, "hold", on(owner.get(), &Owner::onB));
        owner->subs.add(second, "tap", on(owner.get(), &Owner::onB));
    }
    void fireAll() {
        first->dispatch("tap");
        first->dispatch("hold");
        second->dispatch("tap");
    }
};

}  // namespace

TEST(Subscriptions, ListenersHearUntilClearThenNothingOnAnyDispatcher) {
    Scene s;
    s.listen();
    s.fireAll();
    EXPECT_EQ(s.owner->log, (Log{"a", "b", "b"}));
    s.owner->subs.clear();
    s.fireAll();
    // The log is not reset between rounds, so an unchanged log means the second fireAll() reached
    // no listener.
    EXPECT_EQ(s.owner->log, (Log{"a", "b", "b"}));
    EXPECT_FALSE(s.first->hasEventListener("tap"));
    EXPECT_FALSE(s.first->hasEventListener("hold"));
    EXPECT_FALSE(s.second->hasEventListener("tap"));
    EXPECT_TRUE(s.owner->subs.empty());
}

TEST(Subscriptions, TheRecordGoingTakesItsListenersOff) {
    auto button = std::make_shared<Sprite>();
    Log log;
    // The owner is declared outside the inner block and outlives the record. The listener
    // therefore has to come off because the record is destroyed, not because its owner is gone.
    auto owner = std::make_shared<Object>();
    {
        Subscriptions subs;
        subs.add(button, "tap", on(owner.get(), "t", [&log](Event&) { log.push_back("t"); }));
        button->dispatch("tap");
    }
    button->dispatch("tap");
    EXPECT_EQ(log, (Log{"t"}));
    EXPECT_FALSE(button->hasEventListener("tap"));
}

TEST(Subscriptions, OneListenerComesOffEarlyAndTheOthersStay) {
    Scene s;
    s.listen();
    // The listener passed here is a fresh on() value, so the match has to be by owner and method,
    // not by the object first added. What stays is "hold" on the first sprite and "tap" on the
    // second, both logging "b".
    s.owner->subs.remove(s.first, "tap", on(s.owner.get(), &Owner::onA));
    s.fireAll();
    EXPECT_EQ(s.owner->log, (Log{"b", "b"}));
    EXPECT_EQ(s.owner->subs.size(), 2u);
    s.owner->subs.clear();
    s.fireAll();
    EXPECT_EQ(s.owner->log, (Log{"b", "b"}));
}

TEST(Subscriptions, ListenersOfTheOwnerAddedElsewhereAreLeftAlone) {
    Scene s;
    s.listen();
    // The same owner listens to the first button outside the record: clear() leaves that one.
    s.first->addEventListener("press", on(s.owner.get(), "own", [&](Event&) { s.owner->log.push_back("own"); }));
    s.owner->subs.clear();
    s.first->dispatch("press");
    EXPECT_EQ(s.owner->log, (Log{"own"}));
}

TEST(Subscriptions, ADispatcherThatWentFirstIsSkipped) {
    Scene s;
    s.listen();
    // Drops the scene's pointer to the first sprite while the record still has two entries for it.
    // clear() has to get past those and still take the listener off the second sprite.
    s.first.reset();
    s.owner->subs.clear();
    s.second->dispatch("tap");
    EXPECT_TRUE(s.owner->log.empty());
}

TEST(Subscriptions, TheSameListenerAddedTwiceIsRecordedAndHeardOnce) {
    Scene s;
    s.owner->subs.add(s.first, "tap", on(s.owner.get(), &Owner::onA));
    s.owner->subs.add(s.first, "tap", on(s.owner.get(), &Owner::onA));
    s.first->dispatch("tap");
    EXPECT_EQ(s.owner->log, (Log{"a"}));
    EXPECT_EQ(s.owner->subs.size(), 1u);
}

TEST(Subscriptions, AOneShotListenerRunsOnceAndClearAfterIsHarmless) {
    Scene s;
    s.owner->subs.addOnce(s.first, "tap", on(s.owner.get(), &Owner::onA));
    s.first->dispatch("tap");
    s.first->dispatch("tap");
    s.owner->subs.clear();
    EXPECT_EQ(s.owner->log, (Log{"a"}));
}

TEST(Subscriptions, AListenerMayClearTheRecordWhileItRuns) {
    Scene s;
    // Added before onA so that it runs first. In the other order "a" would already be in the log
    // before the record is cleared, and the test would prove nothing about skipping.
    s.owner->subs.add(s.first, "tap", on(s.owner.get(), "clears", [&](Event&) {
                          s.owner->log.push_back("clears");
                          s.owner->subs.clear();
                      }));
    s.owner->subs.add(s.first, "tap", on(s.owner.get(), &Owner::onA));
    s.first->dispatch("tap");
    EXPECT_EQ(s.owner->log, (Log{"clears"})) << "a listener taken off during the event is skipped";
}

TEST(Subscriptions, NullTargetsAddNothing) {
    Owner owner;
    SpritePtr none;
    owner.subs.add(none, "tap", on(&owner, &Owner::onA));
    owner.subs.addOnce(none, "tap", on(&owner, &Owner::onA));
    owner.subs.remove(none, "tap", on(&owner, &Owner::onA));
    EXPECT_TRUE(owner.subs.empty());
}

/*
 * Pins down how behaviours are attached to display objects, found by key and taken off again.
 * Probe records its set-up and disposal in a log shared with the fixture, so most cases compare
 * that log with an exact order of steps. Others tap the stage to see whether a listener is still
 * attached, or look the key up to see what the registry holds. The registry is reached through
 * static calls and depends on the current scope, which is why the fixture resets it before and
 * after each case and the module cases enter a scope with a guard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameError.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/time/Scope.h"
#include "property/PropertyEvent.h"
#include "property/PropertyManager.h"
#include "support/TestWorld.h"

using tc::PropertyManager;
using tc::property_internal;

namespace {

// A behaviour that writes down what happens to it and counts presses on its target.
class Probe : public tc::PropertyBase {
public:
    // The log is shared and not owned, so several probes write into one list and their relative
    // order can be compared.
    Probe(std::shared_ptr<std::vector<std::string>> log, std::string name) : log(std::move(log)), name(std::move(name)) {}

    std::shared_ptr<std::vector<std::string>> log;
    std::string name;
    int presses = 0;
    bool failInit = false;
    bool failDispose = false;
    // Runs in the middle of dispose(), while the target is still attached, so a case can call back
    // into the manager at that point.
    std::function<void()> duringDispose;

    // The id is reached through property_internal, as the cases need to compare ids that the
    // manager assigned.
    const std::string& id() const { return property_internal::id(*this); }

protected:
    void init() override {
        PropertyBase::init();
        log->push_back(name + ":init");
        // Thrown after the base set-up but before the press listener is attached, so a failed
        // probe has a target and no listener.
        if (failInit) throw eng::GameError("probe init failed");
        ui()->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &Probe::onPress));
    }
    void dispose() override {
        log->push_back(name + ":dispose");
        // Like the drag behaviour: an event whose listeners may add it again goes out first.
        if (duringDispose) duringDispose();
        // Comes after the hook so that a listener attached again by a re-add inside it is removed
        // too. The target is null when the probe was never added.
        if (auto t = ui()) t->removeEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &Probe::onPress));
        // Leaves before the base disposal runs, which makes this a disposal that stops halfway.
        if (failDispose) throw eng::GameError("probe dispose failed");
        PropertyBase::dispose();
    }

private:
    void onPress(eng::MouseEvent&) { ++presses; }
};

class PropertyManagerTest : public ::testing::Test {
protected:
    void SetUp() override { PropertyManager::resetForTests(); }
    void TearDown() override { PropertyManager::resetForTests(); }

    std::shared_ptr<Probe> probe(const std::string& name) {
        auto p = std::make_shared<Probe>(log, name);
        // Logs the DISPOSED event apart from the dispose() call, so a complete disposal shows as
        // "a:dispose" followed by "a:disposed".
        p->addEventListener(tc::PropertyBase::DISPOSED, eng::on(p.get(), "log", [this, name](eng::Event&) { log->push_back(name + ":disposed"); }));
        return p;
    }
    // Each target is a 50 by 50 square. With the default x of 0 its centre is (25, 25), the point
    // the cases tap, while x = 100 keeps a second one clear of it.
    std::shared_ptr<eng::Sprite> target(double x = 0, eng::Container* parent = nullptr) {
        auto s = std::make_shared<eng::Sprite>();
        s->graphics().beginFill(0);
        s->graphics().drawRect(0, 0, 50, 50);
        s->setX(x);
        (parent ? *parent : static_cast<eng::Container&>(world.stage())).addChild(s);
        return s;
    }

    test::TestWorld world;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

// Without a key, adding again is not a replacement: the log shows two set-ups and no disposal, and
// the entry moves to a new id, so the first id finds nothing.
TEST_F(PropertyManagerTest, AddingTwiceWithoutAKeyKeepsOneEntryWithANewIdAndSingleListeners) {
    auto t = target();
    auto p = probe("a");
    PropertyManager::addProperty(t, p);
    std::string first = p->id();
    PropertyManager::addProperty(t, p);
    EXPECT_NE(p->id(), first);
    // A result of 0 from rfind with start position 0 means that the id begins with the prefix.
    EXPECT_EQ(p->id().rfind("plovanti_", 0), 0u);
    EXPECT_EQ(PropertyManager::current()->size(), 1u);
    EXPECT_EQ(PropertyManager::getProperty(p->id()), p);
    EXPECT_EQ(PropertyManager::getProperty(first), nullptr);
    // Both set-ups attached the same press handler, yet one tap may count only once.
    world.tap(25, 25);
    EXPECT_EQ(p->presses, 1);
    EXPECT_EQ(*log, (std::vector<std::string>{"a:init", "a:init"}));
}

TEST_F(PropertyManagerTest, AnEmptyKeyGivesAGeneratedId) {
    auto p = probe("a");
    PropertyManager::addProperty(target(), p, "");
    EXPECT_EQ(p->id().rfind("plovanti_", 0), 0u);
    EXPECT_GT(p->id().size(), std::string("plovanti_").size());
}

// The old holder has to be completely gone before the new one is set up. On a shared target, the
// reverse order would let the old one's clean-up run over what the new one had just prepared.
TEST_F(PropertyManagerTest, AKeyHeldByAnotherBehaviourDisposesItBeforeTheNewOneIsSetUp) {
    auto t = target();
    auto old = probe("old");
    auto fresh = probe("new");
    PropertyManager::addProperty(t, old, "popup");
    PropertyManager::addProperty(t, fresh, "popup");
    EXPECT_EQ(*log, (std::vector<std::string>{"old:init", "old:dispose", "old:disposed", "new:init"}));
    EXPECT_EQ(PropertyManager::getProperty("popup"), fresh);
    EXPECT_EQ(old->ui(), nullptr);
    EXPECT_EQ(PropertyManager::current()->size(), 1u);
}

// With an explicit key the behaviour counts as the holder of that key, even against itself, so it
// goes through a full disposal. The add without a key skips that step.
TEST_F(PropertyManagerTest, AddingUnderItsOwnIdDisposesAndSetsUpAgain) {
    auto t = target();
    auto p = probe("a");
    PropertyManager::addProperty(t, p, "k");
    PropertyManager::addProperty(t, p, "k");
    EXPECT_EQ(*log, (std::vector<std::string>{"a:init", "a:dispose", "a:disposed", "a:init"}));
    EXPECT_EQ(PropertyManager::getProperty("k"), p);
    EXPECT_EQ(p->ui(), t);
}

TEST_F(PropertyManagerTest, ANullTargetIsRefusedWithTheFixedMessage) {
    auto p = probe("a");
    auto other = probe("held");
    PropertyManager::addProperty(target(), other, "k");
    try {
        // The key is already taken, which shows that the target is checked first: the refused call
        // must not evict the current holder.
        PropertyManager::addProperty(eng::DisplayObjectPtr(), p, "k");
        FAIL() << "no error";
    } catch (const eng::GameError& e) {
        EXPECT_STREQ(e.what(), "The target ui should not be null!");
    }
    EXPECT_EQ(PropertyManager::getProperty("k"), other);
    // The single entry is the set-up of `other`; neither a disposal of it nor a set-up of `p`
    // happened.
    EXPECT_EQ(log->size(), 1u);
}

TEST_F(PropertyManagerTest, RemovingNothingOrAnEmptyKeyOrAnUnknownKeyDoesNothing) {
    auto p = probe("a");
    PropertyManager::addProperty(target(), p, "k");
    // The four calls take different forms of nothing: a null pointer, an empty key, an unknown key
    // and a null C string. The cast on the last one selects the overload for text.
    PropertyManager::removeProperty(nullptr);
    PropertyManager::removeProperty("");
    PropertyManager::removeProperty(std::string("nope"));
    PropertyManager::removeProperty(static_cast<const char*>(nullptr));
    EXPECT_EQ(PropertyManager::getProperty("k"), p);
    EXPECT_EQ(log->size(), 1u);
}

TEST_F(PropertyManagerTest, RemovingByTargetDisposesEveryBehaviourOnItButNotOnItsChildren) {
    auto t = target();
    // The child covers the same square as its parent, so the tap further down lands on both and
    // separates the removed behaviours from the remaining one.
    auto child = target(0, t.get());
    std::vector<std::shared_ptr<Probe>> on;
    for (const char* n : {"a", "b", "c"}) {
        on.push_back(probe(n));
        PropertyManager::addProperty(t, on.back());
    }
    auto onChild = probe("child");
    PropertyManager::addProperty(child, onChild);
    PropertyManager::removeProperty(t);
    for (auto& p : on) EXPECT_EQ(p->ui(), nullptr);
    EXPECT_EQ(onChild->ui(), child);
    EXPECT_EQ(PropertyManager::current()->size(), 1u);
    world.tap(25, 25);
    for (auto& p : on) EXPECT_EQ(p->presses, 0);
    EXPECT_EQ(onChild->presses, 1);
}

// A loose probe has no target, so its dispose() runs with ui() null, and the DISPOSED event is
// still sent.
TEST_F(PropertyManagerTest, RemovingABehaviourThatWasNeverAddedStillDisposesIt) {
    auto p = probe("loose");
    PropertyManager::removeProperty(p);
    EXPECT_EQ(*log, (std::vector<std::string>{"loose:dispose", "loose:disposed"}));
}

TEST_F(PropertyManagerTest, DisposalErrorsAreSwallowedByRemovalButNotByTheRegistryWideDispose) {
    auto t = target();
    auto failing = probe("f");
    failing->failDispose = true;
    PropertyManager::addProperty(t, failing, "f");
    // The error stays inside the removal and the entry goes anyway, so a behaviour that fails to
    // clean up cannot block its key.
    EXPECT_NO_THROW(PropertyManager::removeProperty("f"));
    EXPECT_EQ(PropertyManager::getProperty("f"), nullptr);

    auto again = probe("g");
    again->failDispose = true;
    PropertyManager::addProperty(t, again, "g");
    // Disposing the whole registry lets the error through, and the failing entry is still
    // registered afterwards.
    EXPECT_THROW(PropertyManager::dispose(), eng::GameError);
    EXPECT_EQ(PropertyManager::getProperty("g"), again);
}

// The entry and the target are set before the set-up runs and are not rolled back when it throws.
// A caller that catches the error has to remove the behaviour itself, as the last lines do.
TEST_F(PropertyManagerTest, AFailingSetUpReachesTheCallerAndLeavesTheBehaviourRegistered) {
    auto p = probe("a");
    p->failInit = true;
    auto t = target();
    EXPECT_THROW(PropertyManager::addProperty(t, p, "k"), eng::GameError);
    EXPECT_EQ(PropertyManager::getProperty("k"), p);
    EXPECT_EQ(p->ui(), t);
    EXPECT_NO_THROW(PropertyManager::removeProperty("k"));
    EXPECT_EQ(PropertyManager::getProperty("k"), nullptr);
}

TEST_F(PropertyManagerTest, ABehaviourThatEndsItselfLeavesTheRegistry) {
    auto p = probe("a");
    PropertyManager::addProperty(target(), p, "self");
    // Ends itself as a popup does on its target's "close".
    property_internal::dispose(*p);
    EXPECT_EQ(PropertyManager::getProperty("self"), nullptr);
    EXPECT_EQ(PropertyManager::current()->size(), 0u);
}

TEST_F(PropertyManagerTest, EventsReachTheTargetBeforeTheBehavioursOwnListenersAndDisposedNeverReachesTheTarget) {
    auto t = target();
    auto p = probe("a");
    PropertyManager::addProperty(t, p);
    std::vector<std::string> order;
    const eng::Event* onTarget = nullptr;
    t->addEventListener("dragStart", eng::on(t.get(), "t", [&](eng::Event& e) {
                            order.push_back("target:" + static_cast<tc::PropertyEvent&>(e).data().asText());
                            onTarget = &e;
                        }));
    p->addEventListener("dragStart", eng::on(p.get(), "p", [&](eng::Event& e) {
                            order.push_back("behaviour:" + static_cast<tc::PropertyEvent&>(e).data().asText());
                            // The target and the behaviour's own listeners receive separate event
                            // objects that carry the same data.
                            EXPECT_NE(&e, onTarget);
                        }));
    bool disposedOnTarget = false;
    // DISPOSED is the exception to the forwarding shown above: the target's listener must stay
    // silent during the removal.
    t->addEventListener(tc::PropertyBase::DISPOSED, eng::on(t.get(), "d", [&](eng::Event&) { disposedOnTarget = true; }));
    tc::PropertyEvent e("dragStart", eng::Value("tool1"));
    p->dispatchEvent(e);
    EXPECT_EQ(order, (std::vector<std::string>{"target:tool1", "behaviour:tool1"}));
    PropertyManager::removeProperty(p);
    EXPECT_FALSE(disposedOnTarget);
}

// The removal has the last word. The re-add inside the disposal sets the probe up again, then the
// rest of the disposal detaches it, so no target, registry entry or press listener may be left.
TEST_F(PropertyManagerTest, ABehaviourAddedAgainFromItsOwnDisposalEndsUnattached) {
    auto t = target();
    auto p = probe("a");
    PropertyManager::addProperty(t, p, "k");
    p->duringDispose = [&] {
        p->duringDispose = nullptr;
        PropertyManager::addProperty(t, p);
    };
    PropertyManager::removeProperty("k");
    EXPECT_EQ(p->ui(), nullptr);
    EXPECT_FALSE(PropertyManager::current()->holds(p.get()));
    world.tap(25, 25);
    EXPECT_EQ(p->presses, 0);
}

TEST_F(PropertyManagerTest, EachModuleKeepsItsOwnRegistrySoKeysDoNotMeet) {
    auto level = eng::Scope::create("level", eng::Scope::root());
    // Gives this scope its own registry. Without this call the scope would share the main one, and
    // the two "recordPanel" entries would collide.
    auto registry = PropertyManager::installFor(level);
    auto inMain = probe("main");
    auto inLevel = probe("level");
    PropertyManager::addProperty(target(), inMain, "recordPanel");
    {
        eng::ScopeGuard g(level);
        EXPECT_EQ(PropertyManager::current(), registry);
        PropertyManager::addProperty(target(100), inLevel, "recordPanel");
        EXPECT_EQ(PropertyManager::getProperty("recordPanel"), inLevel);
    }
    // Outside the guard the main registry is current again and still holds its own entry under the
    // same key.
    EXPECT_EQ(PropertyManager::getProperty("recordPanel"), inMain);
    EXPECT_EQ(inMain->ui() != nullptr, true);

    // A scope below the module's reaches the module's registry too.
    auto inner = eng::Scope::create("panel", level);
    {
        eng::ScopeGuard g(inner);
        EXPECT_EQ(PropertyManager::getProperty("recordPanel"), inLevel);
    }
    // The module ends: its entries are dropped without disposal.
    level->cancel();
    EXPECT_EQ(registry->size(), 0u);
    // Cancelling the scope empties its registry without calling dispose(), so a behaviour cannot
    // rely on its disposal to run when its module ends.
    EXPECT_EQ(std::count(log->begin(), log->end(), "level:dispose"), 0);
    EXPECT_EQ(PropertyManager::getProperty("recordPanel"), inMain);
}

TEST_F(PropertyManagerTest, BehavioursOfDiscardedTargetsOrEndedModulesAreLetGo) {
    std::weak_ptr<Probe> watched;
    {
        // Built directly and not with target(), which would put it on the stage and so keep it
        // alive beyond this block.
        auto t = std::make_shared<eng::Sprite>();
        auto p = probe("orphan");
        watched = p;
        PropertyManager::addProperty(t, p, "orphan");
    }
    EXPECT_EQ(PropertyManager::getProperty("orphan"), nullptr);
    // Losing the entry is not enough: the probe itself must be freed, so nothing may still hold a
    // strong reference to it.
    EXPECT_TRUE(watched.expired());

    // A module without a registry of its own uses the main one; its entries go when it ends.
    auto game = eng::Scope::create("XY001", eng::Scope::root());
    auto t = target();
    auto p = probe("xy");
    {
        eng::ScopeGuard g(game);
        // Added while the scope "XY001" is current but stored in the main registry, which is why
        // the lookup after the guard finds it.
        PropertyManager::addProperty(t, p, "board");
    }
    EXPECT_EQ(PropertyManager::getProperty("board"), p);
    game->cancel();
    EXPECT_EQ(PropertyManager::getProperty("board"), nullptr);
    world.tap(25, 25);
    // The target and the probe are both still alive here, so a count of 0 means that the press
    // listener ended with the scope.
    EXPECT_EQ(p->presses, 0);
}

}  // namespace

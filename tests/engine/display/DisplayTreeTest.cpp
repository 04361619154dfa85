/*
 * Covers how display objects are attached, moved, found and removed, and which events they hear on
 * the way. Listeners write what an object hears into a log, and the tests compare the whole log,
 * so a missing, repeated or misplaced event fails. The log also notes whether the object had a
 * stage at that moment, which fixes when events fire in relation to attaching and detaching.
 * Misuse of the tree must raise an error that names the objects by their path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameError.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "support/TestWorld.h"

using namespace eng;

namespace {

using Log = std::vector<std::string>;

SpritePtr named(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    return s;
}

// Logs the tree events one object hears (as the object itself, not from its children).
void listenAll(DisplayObject& obj, Log& log) {
    for (const char* type : {Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE}) {
        // The listener holds references to the object and the log, so both must outlive any event
        // sent to it.
        obj.addEventListener(type, on(&obj, type, [&log, &obj, type](Event& e) {
                                 // Events from children can arrive here too, and without this
                                 // check they would be logged under the wrong name.
                                 if (e.target() != &obj) return;
                                 // The stage is looked up while the event is being handled, so the
                                 // suffix shows the state the listener sees, not the state after
                                 // the call.
                                 log.push_back(obj.name() + ":" + type + (obj.stage() ? "@stage" : ""));
                             }));
    }
}

}  // namespace

TEST(DisplayTree, AChildHasOneParentAndMovingItTakesItAwayFirst) {
    test::TestWorld world;
    auto a = named("a"), b = named("b"), c = named("c");
    world.stage().addChild(a);
    world.stage().addChild(b);
    a->addChild(c);
    Log log;
    listenAll(*c, log);
    b->addChild(c);
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(c->parent(), b);
    // The removal events come first and still see the stage, so they are sent before c is
    // detached; the two add events follow once it hangs under b.
    EXPECT_EQ(log, (Log{"c:removed@stage", "c:removedFromStage@stage", "c:added@stage", "c:addedToStage@stage"}));

    // Removal never destroys: the caller keeps the child.
    auto kept = b->removeChild(c);
    EXPECT_EQ(kept, c);
    EXPECT_EQ(c->parent(), nullptr);
    // Removing an object that is no longer a child gives null instead of an error.
    EXPECT_EQ(b->removeChild(c), nullptr);
}

TEST(DisplayTree, ReAddingToTheSameParentOnlyReorders) {
    test::TestWorld world;
    auto x = named("x"), y = named("y"), z = named("z");
    for (auto& s : {x, y, z}) world.stage().addChild(s);
    Log log;
    listenAll(*x, log);
    // Names the children from bottom to top, so a string such as "yzx" means x is in front.
    auto order = [&] {
        std::string s;
        for (auto& ch : world.stage().children()) s += ch->name();
        return s;
    };
    world.stage().addChild(x);
    EXPECT_EQ(order(), "yzx");
    world.stage().setChildIndex(x, 0);
    EXPECT_EQ(order(), "xyz");
    world.stage().addChildAt(x, 99);  // indexes beyond the end mean the top
    EXPECT_EQ(order(), "yzx");
    // Only the two named children trade places: "yzx" becomes "xzy" and z stays in the middle.
    world.stage().swapChildren(x, y);
    EXPECT_EQ(order(), "xzy");
    // None of the reorderings above may look like a removal or a new arrival to x.
    EXPECT_TRUE(log.empty());
}

TEST(DisplayTree, StageEventsReachTheWholeBranchParentsFirst) {
    test::TestWorld world;
    auto holder = named("holder");
    auto r = named("r"), c1 = named("c1"), g = named("g"), c2 = named("c2");
    r->addChild(c1);
    c1->addChild(g);
    r->addChild(c2);
    Log log;
    for (auto* o : {r.get(), c1.get(), g.get(), c2.get()}) listenAll(*o, log);

    holder->addChild(r);  // off the display list: no stage events
    // Only the object that was itself attached hears that it was added; its descendants keep their
    // parents and hear nothing.
    EXPECT_EQ(log, (Log{"r:added"}));
    log.clear();
    world.stage().addChild(holder);
    // The order is depth first: g, the child of c1, comes before c2, the sibling of c1. No "added"
    // appears, because r's own parent has not changed.
    EXPECT_EQ(log, (Log{"r:addedToStage@stage", "c1:addedToStage@stage", "g:addedToStage@stage", "c2:addedToStage@stage"}));
    log.clear();
    world.stage().removeChild(holder);
    // Objects still stand on the stage while they hear that they leave it.
    EXPECT_EQ(log, (Log{"r:removedFromStage@stage", "c1:removedFromStage@stage", "g:removedFromStage@stage",
                        "c2:removedFromStage@stage"}));
    EXPECT_EQ(g->stage(), nullptr);
}

TEST(DisplayTree, AChildMovedAwayDuringTheBroadcastHearsOnlyItsOwnEvents) {
    test::TestWorld world;
    auto other = named("other");
    world.stage().addChild(other);
    auto r = named("r"), c1 = named("c1"), c2 = named("c2");
    r->addChild(c1);
    r->addChild(c2);
    Log log;
    listenAll(*c2, log);
    // This runs while r's branch is still being told about the stage, after c1 has been reached
    // and before c2.
    c1->addEventListener(Event::ADDED_TO_STAGE, on(c1.get(), "steal", [&](Event&) { other->addChild(c2); }));
    world.stage().addChild(r);
    // The four entries come from the move alone. If the broadcast went on to c2 afterwards, a
    // second addedToStage would follow. c2 also hears that it leaves the stage without having
    // heard that it arrived with r.
    EXPECT_EQ(log, (Log{"c2:removed@stage", "c2:removedFromStage@stage", "c2:added@stage", "c2:addedToStage@stage"}));
    EXPECT_EQ(c2->parent(), other);
}

TEST(DisplayTree, ChildLookupAndErrors) {
    test::TestWorld world;
    auto box = named("box");
    auto tool = named("tool1");
    auto shape = std::make_shared<Shape>();
    shape->setName("plate");
    box->addChild(shape);
    box->addChild(tool);
    world.stage().addChild(box);
    EXPECT_EQ(box->getChildByName("tool1"), tool);
    EXPECT_EQ(box->child<Sprite>("tool1"), tool);
    EXPECT_EQ(box->child<Sprite>("plate"), nullptr);  // wrong type
    EXPECT_EQ(box->getChildIndex(tool.get()), 1);
    // Reading past the end gives null, whereas removing past the end, further down, throws.
    EXPECT_EQ(box->getChildAt(5), nullptr);
    EXPECT_TRUE(box->contains(tool.get()));
    EXPECT_TRUE(world.stage().contains(tool.get()));
    EXPECT_FALSE(tool->contains(box.get()));
    // The path starts below the stage and names one child per step.
    EXPECT_EQ(world.find("box/tool1"), tool);
    EXPECT_EQ(world.find("box/missing"), nullptr);
    // The box already contains the tool, so this would close a loop that walks up or down the tree
    // could never leave.
    EXPECT_THROW(tool->addChild(box), GameError);
    EXPECT_THROW(box->addChild(box), GameError);
    EXPECT_THROW(box->addChild(nullptr), GameError);
    EXPECT_THROW(box->removeChildAt(7), GameError);
    box->removeChildren();
    EXPECT_EQ(box->numChildren(), 0);
}

TEST(DisplayTree, TreeErrorsNameTheObjectsInvolved) {
    test::TestWorld world;
    auto box = named("box");
    auto tool = named("tool1");
    box->addChild(tool);
    // Runs the misuse and returns the error text. If nothing is thrown it returns "no error", so
    // the comparison fails with a readable difference.
    auto message = [](const std::function<void()>& misuse) {
        try {
            misuse();
        } catch (const GameError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // Objects are named by their path from the topmost parent, here "box/tool1", even though the
    // box is not on the stage.
    EXPECT_EQ(message([&] { tool->addChild(box); }),
              "Cannot add Sprite \"box\" to Sprite \"box/tool1\": an object cannot be added to itself or a descendant");
    EXPECT_EQ(message([&] { box->removeChildAt(3); }), "Cannot remove child 3 of Sprite \"box\": it has 1 children");
    EXPECT_EQ(message([&] { std::make_shared<Sprite>()->addChild(nullptr); }), "Cannot add a null child to an unnamed Sprite");
}

TEST(DisplayTree, RemoveFromParentAndTheInputSwitch) {
    auto parent = named("parent");
    auto child = named("child");
    parent->addChild(child);
    child->removeFromParent();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(parent->numChildren(), 0);
    child->removeFromParent();  // no parent: nothing happens

    // On a container the one switch sets both flags, for the object itself and for its children.
    parent->setInputEnabled(false);
    EXPECT_FALSE(parent->mouseEnabled());
    EXPECT_FALSE(parent->mouseChildren());
    parent->setInputEnabled(true);
    EXPECT_TRUE(parent->mouseEnabled());
    EXPECT_TRUE(parent->mouseChildren());
    auto shape = std::make_shared<Shape>();
    // The call goes through the base type to show that the switch also works where only a
    // DisplayObject is known.
    DisplayObject& plain = *shape;
    plain.setInputEnabled(false);
    EXPECT_FALSE(shape->mouseEnabled());
}

/*
 * Pushes and pops screens on a UIStackBase and steps the clock to look at slides before, during
 * and after they run. The fixture puts the stack's root on a 375 x 512 stage and wraps drawn
 * screens in PushUIBySliding entries. An entry is a child of the root and the screen a child of
 * the entry, so tests check the two separately: the entry moves, while its screen may hide behind
 * a snapshot. A shared counter records the end callbacks. Advancing 200 ms lands inside a slide
 * and 450 ms lands past its end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/display/Sprite.h"
#include "game/uistack/PushUIBySliding.h"
#include "game/uistack/UIStackBase.h"
#include "support/GameHarness.h"

namespace {

using tc::PushUIBySliding;
using tc::UIStackBase;

class ScreenStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.initGameInfo(375, 512);
        root = std::make_shared<eng::Sprite>();
        harness.stage().addChild(root);
        stack = std::make_shared<UIStackBase>(root);
    }
    // The drawing fills the stage exactly, so a snapshot of it must measure 375 x 512 and a
    // neighbour waits one full width away.
    std::shared_ptr<eng::Sprite> screen() {
        auto s = std::make_shared<eng::Sprite>();
        s->graphics().beginFill(0x336699);
        s->graphics().drawRect(0, 0, 375, 512);
        s->graphics().endFill();
        return s;
    }
    // With pictures false the entry slides in as the live screen when pushed; it still gets a
    // snapshot when a pop moves it.
    std::shared_ptr<PushUIBySliding> entry(bool pictures = true) {
        return std::make_shared<PushUIBySliding>(screen(), pictures);
    }
    int childIndex(const tc::PushUIBasePtr& e) const { return root->getChildIndex(e.get()); }
    // The last child is drawn on top, so this tells whether the entry lies above the others.
    bool lastInRoot(const tc::PushUIBasePtr& e) const { return childIndex(e) == root->numChildren() - 1; }

    test::GameHarness harness;
    std::shared_ptr<eng::Sprite> root;
    std::shared_ptr<UIStackBase> stack;
    int calls = 0;
    tc::StackCallback count = [this] { ++calls; };
};

// With nothing below it the first entry has no slide to run, so there is no end at which to call
// back. Code that waits for the callback of a first push would wait forever.
TEST_F(ScreenStackTest, TheFirstPushShowsItsScreenAtOnceAndNeverCallsBack) {
    auto a = entry();
    stack->push(a, count);
    EXPECT_EQ(stack->length(), 1);
    EXPECT_EQ(a->parentRaw(), root.get());
    EXPECT_EQ(a->x(), 0);
    EXPECT_TRUE(a->visible());
    EXPECT_TRUE(a->ui()->visible());
    EXPECT_EQ(a->snapshot(), nullptr);
    harness.advance(1000);
    EXPECT_EQ(calls, 0);
}

TEST_F(ScreenStackTest, APushSlidesThePictureOfTheNewScreenInWhileTheOneBelowSlidesOut) {
    auto a = entry(), b = entry();
    stack->push(a);
    stack->push(b, count);
    EXPECT_TRUE(lastInRoot(b));
    // The start state is set within push() itself, before any time passes: the new entry waits one
    // width to the right while the old one still fills the stage.
    EXPECT_EQ(b->x(), 375);
    EXPECT_EQ(a->x(), 0);
    ASSERT_TRUE(b->snapshot());
    EXPECT_EQ(b->snapshot()->bitmapData()->width(), 375);
    EXPECT_EQ(b->snapshot()->bitmapData()->height(), 512);
    EXPECT_FALSE(b->ui()->visible()) << "the live screen hides behind its picture";
    ASSERT_TRUE(a->snapshot());
    EXPECT_FALSE(a->ui()->visible());

    harness.advance(200);
    EXPECT_GT(b->x(), 0);
    EXPECT_LT(b->x(), 375);
    // The gap must stay one full width at any moment of the slide. Different durations or easing
    // for the two would open a gap or let them overlap.
    EXPECT_NEAR(a->x(), b->x() - 375, 1e-9) << "the two travel side by side";
    EXPECT_EQ(calls, 0);

    harness.advance(250);
    // At the end the snapshots give way to the live screens. The covered entry stays parked at
    // -375, hidden but still a child, ready for a later pop.
    EXPECT_EQ(b->x(), 0);
    EXPECT_EQ(a->x(), -375);
    EXPECT_EQ(b->snapshot(), nullptr);
    EXPECT_TRUE(b->ui()->visible());
    EXPECT_TRUE(b->visible());
    EXPECT_FALSE(a->visible()) << "the covered entry is hidden";
    EXPECT_TRUE(a->ui()->visible());
    EXPECT_EQ(a->parentRaw(), root.get()) << "and stays in the root";
    EXPECT_EQ(calls, 1);
    harness.advance(1000);
    EXPECT_EQ(calls, 1) << "the callback runs once";
}

TEST_F(ScreenStackTest, AnEntryWithoutPicturesSlidesInLive) {
    auto a = entry(), live = entry(false);
    stack->push(a);
    stack->push(live);
    EXPECT_EQ(live->snapshot(), nullptr);
    EXPECT_TRUE(live->ui()->visible());
    harness.advance(450);
    EXPECT_EQ(live->x(), 0);
}

// Both entries are made without pictures to show that the setting does not reach pops: each of the
// two gets a snapshot here.
TEST_F(ScreenStackTest, APopSlidesTheTopOutAndTheUncoveredPictureIn) {
    auto a = entry(false), b = entry(false);
    stack->push(a);
    stack->push(b);
    harness.advance(450);
    auto popped = stack->pop(1, count);
    EXPECT_EQ(popped, b);
    // The length drops at once, though the popped entry stays in the root until its slide ends.
    EXPECT_EQ(stack->length(), 1);
    EXPECT_TRUE(lastInRoot(a));
    EXPECT_EQ(a->x(), -375);
    EXPECT_TRUE(a->visible());
    ASSERT_TRUE(a->snapshot()) << "uncovering always slides a picture";
    ASSERT_TRUE(b->snapshot());
    harness.advance(200);
    EXPECT_NEAR(b->x(), a->x() + 375, 1e-9);
    EXPECT_EQ(b->parentRaw(), root.get());
    harness.advance(250);
    EXPECT_EQ(a->x(), 0);
    EXPECT_TRUE(a->ui()->visible());
    EXPECT_EQ(a->snapshot(), nullptr);
    EXPECT_EQ(b->parentRaw(), nullptr) << "the popped entry leaves the root at the end";
    EXPECT_TRUE(b->visible()) << "ready to be pushed again";
    EXPECT_EQ(b->x(), 375);
    EXPECT_EQ(calls, 1);
}

// A pop is accepted for counts from 1 to length - 1, so one entry remains. With two entries on the
// stack 0, 2 and -1 are refused, and a refusal returns null, not a callback.
TEST_F(ScreenStackTest, RefusedPopsMoveNothingAndNeverCallBack) {
    auto a = entry(), b = entry();
    stack->push(a);
    EXPECT_EQ(stack->pop(1, count), nullptr) << "the bottom entry is never popped";
    stack->push(b);
    harness.advance(450);
    EXPECT_EQ(stack->pop(0, count), nullptr);
    EXPECT_EQ(stack->pop(2, count), nullptr);
    EXPECT_EQ(stack->pop(-1, count), nullptr);
    harness.advance(1000);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(stack->length(), 2);
    EXPECT_EQ(b->x(), 0);
    EXPECT_TRUE(lastInRoot(b));
}

// Only the top entry and the one uncovered take part in the slide. The entry between them would
// never be seen, so it leaves the root immediately, and the call returns the former top.
TEST_F(ScreenStackTest, APopOfTwoTakesTheMiddleEntryOutOfTheRootAtOnce) {
    auto start = entry(), select = entry(), level = entry(false);
    stack->push(start);
    stack->push(select);
    harness.advance(450);
    stack->push(level);
    harness.advance(450);
    EXPECT_EQ(stack->pop(2, count), level);
    EXPECT_EQ(stack->length(), 1);
    EXPECT_EQ(select->parentRaw(), nullptr);
    EXPECT_TRUE(lastInRoot(start));
    harness.advance(450);
    EXPECT_EQ(start->x(), 0);
    EXPECT_TRUE(start->visible());
    EXPECT_EQ(level->parentRaw(), nullptr);
    EXPECT_EQ(calls, 1);

    // The screen of the dropped entry can be pushed again in a new entry.
    auto again = std::make_shared<PushUIBySliding>(select->ui());
    // A screen has one parent, so the new entry takes it away from the dropped one, which is left
    // without children.
    stack->push(again);
    EXPECT_EQ(again->ui()->parentRaw(), again.get());
    EXPECT_EQ(select->numChildren(), 0);
}

TEST_F(ScreenStackTest, SpliceChangesWhatAPopUncoversAndTakesTheEntryOutOfTheRoot) {
    auto a = entry(), b = entry(), c = entry();
    stack->push(a);
    stack->push(b);
    harness.advance(450);
    stack->push(c);
    harness.advance(450);
    double cx = c->x();
    // With three entries the index is 3 - 2 = 1, the one right below the top. It is already
    // covered, so removing it shows nothing on the screen.
    stack->splice(stack->length() - 2, 1);
    EXPECT_EQ(stack->length(), 2);
    EXPECT_EQ(b->parentRaw(), nullptr);
    EXPECT_EQ(c->x(), cx) << "nothing moves on the screen";
    EXPECT_TRUE(c->visible());
    stack->pop();
    // Without the splice this pop would have uncovered b; a comes in from its parked place
    // instead.
    EXPECT_TRUE(lastInRoot(a));
    harness.advance(450);
    EXPECT_EQ(a->x(), 0);
    EXPECT_TRUE(a->visible());
}

// The pushes follow each other without a pause, so clean() is called while a slide is under way.
// Passing false drops the top entry as well and leaves the stack and the root empty.
TEST_F(ScreenStackTest, CleanKeepsOnlyTheTopEntry) {
    auto a = entry(), b = entry(), c = entry();
    stack->push(a);
    stack->push(b);
    stack->push(c);
    stack->clean();
    EXPECT_EQ(stack->length(), 1);
    EXPECT_EQ(a->parentRaw(), nullptr);
    EXPECT_EQ(b->parentRaw(), nullptr);
    EXPECT_EQ(c->parentRaw(), root.get());
    stack->clean(false);
    EXPECT_EQ(stack->length(), 0);
    EXPECT_EQ(root->numChildren(), 0);
}

// The pop comes 200 ms into the push. Its slide starts from there, and the full 450 ms afterwards
// show that the end state is that of the pop alone.
TEST_F(ScreenStackTest, ANewSlideTakesOverFromOneThatHasNotEnded) {
    auto a = entry(), b = entry();
    stack->push(a);
    int pushed = 0;
    stack->push(b, [&] { ++pushed; });
    harness.advance(200);
    stack->pop(1, count);
    harness.advance(450);
    EXPECT_EQ(pushed, 0) << "the interrupted slide's callback is replaced";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a->x(), 0);
    EXPECT_TRUE(a->visible());
    EXPECT_TRUE(a->ui()->visible());
    EXPECT_EQ(b->parentRaw(), nullptr);
}

// The base class brings no animation, so nothing reaches an end that would call back or remove the
// popped entry. A derived entry has to do both itself.
TEST_F(ScreenStackTest, TheBaseEntryDoesNotMoveAndNeverCallsBack) {
    auto plain = std::make_shared<tc::PushUIBase>(screen());
    auto other = std::make_shared<tc::PushUIBase>(screen());
    stack->push(plain);
    stack->push(other, count);
    harness.advance(1000);
    stack->pop(1, count);
    harness.advance(1000);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(other->parentRaw(), root.get()) << "only a sliding entry takes itself out";
    EXPECT_EQ(plain->ui()->parentRaw(), plain.get());
}

}  // namespace

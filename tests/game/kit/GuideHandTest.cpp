/*
 * Drives the guide hands of several levels through simulated time and presses, and checks where
 * the hand stands, how it fades and what ends it. The guides come in two kinds: one keeps its hand
 * inside the container the guide was added to, the other puts the hand on the stage itself. A test
 * fetches the guide with instance() inside the level's scope, adds it to the panel and then calls
 * showGuideHand with two stage points. Since instance() hands back one kept guide per class, the
 * fixture resets the guides before and after each test. The exact waits matter, as they place the
 * checks inside the start delay, the glide, the return or the delayed stop.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UIAssets.h"
#include "game/cure/CureFixture.h"
#include "game/kit/CureKitLevel.h"
#include "levels/kit/GuideHands.h"

namespace {

using tc::GuideHand;

class GuideHandTest : public test::CureFixture {
protected:
    // The panel covers y 0 to 300 and the popup y 350 to 450, so a press at (300, 480) hits
    // neither and goes to the stage. Both guide points, (50, 60) and (250, 200), lie on the panel.
    void SetUp() override {
        CureFixture::SetUp();
        resetGuides();
        // The level's screen: a panel that covers the upper stage, and a popup beside it.
        panel = std::make_shared<eng::Sprite>();
        panel->graphics().beginFill(0xdddddd);
        panel->graphics().drawRect(0, 0, 375, 300);
        panel->graphics().endFill();
        stage().addChild(panel);
        popup = std::make_shared<eng::Sprite>();
        popup->graphics().beginFill(0x333333);
        popup->graphics().drawRect(0, 350, 375, 100);
        popup->graphics().endFill();
        stage().addChild(popup);
    }
    void TearDown() override {
        resetGuides();
        CureFixture::TearDown();
    }
    // Each guide class keeps its own instance, so each needs its own reset. A class left out here
    // would carry its hand and state from one test into the next.
    static void resetGuides() {
        tc::PlayerGuide::resetForTests();
        tc::ZL031_heart_4_PlayerGuide::resetForTests();
        tc::PlayerGuide__quib_90::resetForTests();
        tc::PlayerGuide__quib_94::resetForTests();
        tc::ZL032_ears_PlayerGuide::resetForTests();
        tc::ZL004PlayerGuide::resetForTests();
    }
    static eng::Point at(const eng::DisplayObject& o) { return o.localToGlobal({0, 0}); }
    static void expectAt(const eng::DisplayObject& hand, eng::Point p) {
        eng::Point g = at(hand);
        EXPECT_NEAR(g.x, p.x, 1e-6);
        EXPECT_NEAR(g.y, p.y, 1e-6);
    }
    static bool near(eng::Point a, eng::Point b) { return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6; }
    // Whether the hand stands on the point on some frame of the next ms milliseconds.
    bool reaches(const eng::DisplayObject& hand, eng::Point p, double ms) {
        // Steps a frame at a time, because the hand may stand on the point for a short while that
        // one long advance would jump over. On success the clock stays at that frame, so a
        // following call goes on from there.
        double end = world().now() + ms;
        while (world().now() < end) {
            world().frames(1);
            if (near(at(hand), p)) return true;
        }
        return false;
    }

    // As a member, the level is built before SetUp and destroyed after TearDown, so its scope is
    // still alive when TearDown resets the guides.
    test::CureKitLevel level;
    std::shared_ptr<eng::Sprite> panel, popup;
    const eng::Point from{50, 60}, to{250, 200};
};

TEST_F(GuideHandTest, TheHandGlidesThereVanishesComesBackFadingInAndGoesAgain) {
    auto guide = level.in([] { return tc::PlayerGuide::instance(); });
    panel->addChild(guide);
    level.in([&] { guide->showGuideHand(from, to); });
    auto hand = guide->hand();
    ASSERT_TRUE(hand);
    EXPECT_TRUE(hand->visible());
    world().advance(990);  // the start delay
    expectAt(*hand, from);
    // Now at 2.59 s, past the delay and part of the way along the glide, so x must lie strictly
    // between the two ends.
    world().advance(1600);
    eng::Point mid = at(*hand);
    EXPECT_GT(mid.x, from.x);
    EXPECT_LT(mid.x, to.x);
    EXPECT_DOUBLE_EQ(hand->alpha(), 1);
    world().advance(1500);  // 4.09 s: arrived and gone, on its way back
    EXPECT_LT(hand->alpha(), 0.5);
    world().advance(800);  // 4.89 s: back at the start, fully shown
    expectAt(*hand, from);
    EXPECT_DOUBLE_EQ(hand->alpha(), 1);
    world().advance(700);  // waits out the delay again
    expectAt(*hand, from);
    world().advance(1000);
    EXPECT_GT(at(*hand).x, from.x);  // and glides again
    EXPECT_DOUBLE_EQ(hand->alpha(), 1);
    // This wait starts at 6.59 s, with the second glide already under way, and shows that the
    // repeated round gets to the end point too.
    EXPECT_TRUE(reaches(*hand, to, 2500));
}

// The hand keeps one share of the stage at every density, on phones and pads alike.
TEST_F(GuideHandTest, ContainerKindHandIsTheSharedFingerOfOneSizeOnEveryDevice) {
    struct Case {
        bool pad;
        double density;
        double size;
    };
    for (const Case& c : {Case{false, 1, 30}, Case{true, 1, 30}, Case{false, 2, 30}, Case{false, 4, 30}, Case{true, 3, 30}}) {
        // instance() would otherwise return the guide of the previous round, with a hand made for
        // the earlier device settings.
        resetGuides();
        tc::GameInfo::isPad = c.pad;
        tc::GameInfo::dpiScaleFactor = c.density;
        auto guide = level.in([] { return tc::PlayerGuide::instance(); });
        panel->addChild(guide);
        level.in([&] { guide->showGuideHand(from, to); });
        ASSERT_TRUE(guide->hand());
        EXPECT_NEAR(guide->hand()->width(), c.size, 1e-6) << c.pad << " " << c.density;
        EXPECT_NEAR(guide->hand()->height(), c.size, 1e-6);
        // The container kind hangs its hand on the guide, so taking the guide out of the panel
        // takes the hand off the screen as well.
        EXPECT_EQ(guide->hand()->parent(), guide);
    }
}

TEST_F(GuideHandTest, ContainerKindEndsAtThePressInsideItsContainerOnly) {
    auto guide = level.in([] { return tc::PlayerGuide::instance(); });
    panel->addChild(guide);
    level.in([&] { guide->showGuideHand(from, to); });
    world().tap(100, 400);  // on the popup, outside the panel
    EXPECT_EQ(guide->parent(), panel);
    EXPECT_TRUE(guide->guiding());
    // A press on the hand itself passes through to the panel beneath and ends the guide.
    world().tap(from.x, from.y);
    EXPECT_EQ(guide->parent(), nullptr);
    EXPECT_FALSE(guide->guiding());
    auto hand = guide->hand();
    EXPECT_TRUE(hand);  // kept, and used again by the next call
    panel->addChild(guide);
    level.in([&] { guide->showGuideHand(from, to); });
    EXPECT_EQ(guide->hand(), hand);
    // stopTween() drops the hand, unlike the press above, which took the guide off its container
    // but kept the hand for reuse.
    level.in([&] { guide->stopTween(); });
    EXPECT_EQ(guide->parent(), nullptr);
    EXPECT_EQ(guide->hand(), nullptr);
    panel->addChild(guide);
    level.in([&] { guide->showGuideHand(from, to); });
    // The local variable still holds the old hand, so a new one cannot be given the same address
    // and the comparison is reliable.
    EXPECT_NE(guide->hand(), hand);
}

TEST_F(GuideHandTest, ContainerKindKeepsItsRunningGlideOnASecondCall) {
    auto guide = level.in([] { return tc::PlayerGuide::instance(); });
    panel->addChild(guide);
    level.in([&] { guide->showGuideHand(from, to); });
    auto hand = guide->hand();
    world().advance(2000);
    // Called 2 s in, in the middle of the glide. The running glide keeps its old end point, and
    // the new start is first used by the return.
    level.in([&] { guide->showGuideHand({20, 20}, {300, 100}); });
    EXPECT_EQ(guide->hand(), hand);
    EXPECT_TRUE(reaches(*hand, to, 2100));  // still the first end point
    EXPECT_TRUE(reaches(*hand, {20, 20}, 800));  // the return goes to the new start
}

TEST_F(GuideHandTest, ContainerKindConvertsThePointsIntoItsContainer) {
    panel->setX(40);
    panel->setY(30);
    auto guide = level.in([] { return tc::PlayerGuide::instance(); });
    panel->addChild(guide);
    level.in([&] { guide->showGuideHand(from, to); });
    // With the panel at (40, 30), the stage point (50, 60) becomes (50 - 40, 60 - 30) = (10, 30)
    // inside it. The hand's global position must still be (50, 60).
    EXPECT_NEAR(guide->pointA().x, 10, 1e-9);
    EXPECT_NEAR(guide->pointA().y, 30, 1e-9);
    expectAt(*guide->hand(), from);
}

TEST_F(GuideHandTest, TheEyeLevelsGuideTakesPressesOnTheHandItselfAndStillEnds) {
    auto guide = level.in([] { return tc::PlayerGuide__quib_94::instance(); });
    panel->addChild(guide);
    int panelPresses = 0;
    auto button = std::make_shared<eng::Sprite>();
    button->graphics().beginFill(0xff0000);
    button->graphics().drawRect(from.x - 20, from.y - 20, 40, 40);
    button->graphics().endFill();
    // Index 0 puts the button beneath the guide. The button is a sibling of the guide, not a
    // parent, so a press taken by the guide does not bubble through it and the counter stays at 0.
    panel->addChildAt(button, 0);
    button->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::anonymous([&](eng::Event&) { ++panelPresses; }));
    level.in([&] { guide->showGuideHand(from, to); });
    EXPECT_NEAR(guide->hand()->width(), 60, 1e-6);  // the same on every device
    eng::Point tip = test::TestWorld::centreOf(*guide->hand());
    // The hit goes to the guide, not to the hand drawn inside it.
    EXPECT_EQ(stage().targetAt(tip.x, tip.y), guide.get());
    world().tap(tip.x, tip.y);
    EXPECT_EQ(panelPresses, 0);
    EXPECT_EQ(guide->parent(), nullptr);
}

TEST_F(GuideHandTest, EachLevelHasItsOwnGuide) {
    auto a = level.in([] { return tc::PlayerGuide::instance(); });
    auto b = level.in([] { return tc::PlayerGuide__quib_90::instance(); });
    // Both pointers are cast to the shared base, as pointers to two unrelated guide classes could
    // not be compared directly.
    EXPECT_NE(static_cast<GuideHand*>(a.get()), static_cast<GuideHand*>(b.get()));
    EXPECT_EQ(a, tc::PlayerGuide::instance());
}

TEST_F(GuideHandTest, StageKindPutsTheLevelsHandOnTopOfTheStageAndEndsSoonAfterTheFirstPressOrRelease) {
    auto guide = level.in([] { return tc::ZL031_heart_4_PlayerGuide::instance(); });
    level.in([&] { panel->addChild(guide); });
    level.in([&] { guide->showGuideHand(from, to); });
    auto hand = guide->hand();
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->parent().get(), &stage());
    EXPECT_EQ(stage().getChildIndex(hand.get()), stage().numChildren() - 1);
    // A second copy of the same symbol gives the expected width, so the test does not depend on a
    // number measured from the art.
    auto drawn = level.create("ZL031_heart_4_handTip");
    EXPECT_NEAR(hand->width(), drawn->width(), 1e-6);  // its own size
    world().advance(150);
    EXPECT_GT(at(*hand).x, from.x);  // a 0.1 s start delay

    world().press(300, 480);
    // The first press starts a delayed stop. At 1100 ms the guide still shows, and by 1250 ms it
    // has ended. Had the release at 1100 ms started the wait afresh, the guide would still be
    // showing at that last check.
    world().advance(1100);
    EXPECT_TRUE(guide->guiding());  // glides on meanwhile
    world().release(300, 480);      // already dismissed: this changes nothing
    world().advance(150);
    EXPECT_FALSE(guide->guiding());
    EXPECT_EQ(hand->parent(), nullptr);
    EXPECT_EQ(guide->hand(), nullptr);
    EXPECT_EQ(guide->parent(), nullptr);
}

TEST_F(GuideHandTest, TheEarLevelsGuideAlsoEndsAfterARelease) {
    auto guide = level.in([] { return tc::ZL032_ears_PlayerGuide::instance(); });
    panel->addChild(guide);
    level.in([&] { guide->showGuideHand(from, to); });
    // Sends a release with no press before it, so the release alone has to start the delayed stop.
    stage().pointerRelease(300, 480);
    world().advance(1250);
    EXPECT_FALSE(guide->guiding());
}

TEST_F(GuideHandTest, StageKindRestartsFromTheNewStartOnEveryCall) {
    auto guide = level.in([] { return tc::ZL031_heart_4_PlayerGuide::instance(); });
    panel->addChild(guide);
    level.in([&] { guide->showGuideHand(from, to); });
    auto hand = guide->hand();
    world().advance(1500);
    level.in([&] { guide->showGuideHand({20, 20}, {300, 100}); });
    EXPECT_EQ(guide->hand(), hand);  // made once
    expectAt(*hand, {20, 20});
    // 60 ms is still inside the 0.1 s start delay, so the hand must be waiting at the new start
    // and not carry on with the old glide.
    world().advance(60);
    expectAt(*hand, {20, 20});
    EXPECT_TRUE(reaches(*hand, {300, 100}, 3200));
}

TEST_F(GuideHandTest, TheDelayedStopEndsWhateverGuideIsShowingWhenItFires) {
    auto guide = level.in([] { return tc::ZL031_heart_4_PlayerGuide::instance(); });
    panel->addChild(guide);
    level.in([&] { guide->showGuideHand(from, to); });
    world().press(300, 480);
    world().advance(600);
    // Showing the guide again does not cancel the stop that is already pending. The press came 600
    // ms earlier, so 650 ms later, 1250 ms after the press, that stop ends the new showing too.
    level.in([&] { guide->showGuideHand({20, 20}, {300, 100}); });
    world().advance(650);
    EXPECT_FALSE(guide->guiding());
}

TEST_F(GuideHandTest, TheBoneLevelsGuideEndsAtOnceAtAnyPressThatReachesTheStage) {
    auto guide = level.in([] { return tc::ZL004PlayerGuide::instance(); });
    panel->addChild(guide);
    level.in([&] { guide->showGuideHand(from, to); });
    EXPECT_NEAR(guide->hand()->width(), 60, 1e-6);
    // A handler that stops the press on its way keeps the guide.
    auto shield = std::make_shared<eng::Sprite>();
    // The shield covers (300, 460) to (340, 500), so the tap at (320, 480) lands on it. This guide
    // listens on the stage, where a press arrives by bubbling, and stopPropagation() keeps it from
    // getting there.
    shield->graphics().beginFill(0x0000ff);
    shield->graphics().drawRect(300, 460, 40, 40);
    shield->graphics().endFill();
    stage().addChild(shield);
    shield->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::anonymous([](eng::Event& e) { e.stopPropagation(); }));
    world().tap(320, 480);
    EXPECT_TRUE(guide->guiding());
    world().tap(100, 100);  // on the panel, a button of the level say
    EXPECT_FALSE(guide->guiding());
    EXPECT_EQ(guide->hand(), nullptr);
    // Without a hand a press does nothing.
    world().tap(100, 100);
    EXPECT_EQ(guide->hand(), nullptr);
}

TEST_F(GuideHandTest, AReturnUnderWayWhenTheGuideStopsRestartsNothing) {
    auto guide = level.in([] { return tc::PlayerGuide::instance(); });
    panel->addChild(guide);
    level.in([&] { guide->showGuideHand(from, to); });
    auto hand = guide->hand();
    world().advance(4300);  // on the way back
    level.in([&] { guide->stopTween(); });
    panel->addChild(guide);
    level.in([&] { guide->showGuideHand({30, 30}, {100, 250}); });
    auto fresh = guide->hand();
    // The old return would have finished within these 600 ms. If its end still started a new
    // round, the fresh hand would be disturbed while it waits out its own start delay at (30, 30).
    world().advance(600);  // the old return ends meanwhile
    expectAt(*fresh, {30, 30});
    EXPECT_TRUE(reaches(*fresh, {100, 250}, 3500));
    EXPECT_EQ(hand->parent(), nullptr);
}

// Gives the instance() of each guide class one common signature, returning the base type, so the
// tables below can hold plain function pointers.
template <class G>
std::shared_ptr<GuideHand> guideOf() {
    return G::instance();
}

// A guide the level stops by code (its panel closes, the level moves on) takes the listeners it
// put on the stage or its container with it; shown again, it still ends at the next press.
TEST_F(GuideHandTest, AGuideStoppedByCodeLeavesNoListenerBehind) {
    struct Case {
        const char* name;
        std::shared_ptr<GuideHand> (*make)();
    };
    const Case cases[] = {
        {"heart: on the stage, ends after a press or release", &guideOf<tc::ZL031_heart_4_PlayerGuide>},
        {"ears: on the stage, ends after a press or release", &guideOf<tc::ZL032_ears_PlayerGuide>},
        {"bones: on the stage, ends at a press", &guideOf<tc::ZL004PlayerGuide>},
        {"first level: in its container", &guideOf<tc::PlayerGuide>},
        {"eyes: in its container, takes presses", &guideOf<tc::PlayerGuide__quib_94>},
    };
    using eng::MouseEvent;
    // Looks at both places a guide may listen: the stage for the stage kinds and the panel for the
    // container kinds.
    auto listening = [&] {
        return stage().hasEventListener(MouseEvent::MOUSE_DOWN) || stage().hasEventListener(MouseEvent::MOUSE_UP) ||
               panel->hasEventListener(MouseEvent::MOUSE_DOWN);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one stage and panel, so from the second round on this also shows that
        // the case before left nothing behind.
        ASSERT_FALSE(listening()) << "the screen starts without press listeners";
        auto guide = level.in(c.make);
        panel->addChild(guide);
        level.in([&] { guide->showGuideHand(from, to); });
        ASSERT_TRUE(guide->guiding());
        EXPECT_TRUE(listening()) << "a showing guide waits for a press";
        level.in([&] { guide->stopTween(); });
        EXPECT_FALSE(guide->guiding());
        EXPECT_FALSE(listening()) << "nothing of the stopped guide is left to hear the next press";

        // stopTween() took the guide out of the panel, so it has to be added again before it can
        // be shown.
        panel->addChild(guide);
        level.in([&] { guide->showGuideHand(from, to); });
        world().tap(100, 100);  // on the panel
        // Waits long enough for the kinds that stop with a delay. The kinds that end at the press
        // itself are done before this.
        world().advance(GuideHand::STOP_LATER_MS + 100);
        EXPECT_FALSE(guide->guiding()) << "shown again, a press still ends it";
        EXPECT_FALSE(listening());
    }
}

TEST_F(GuideHandTest, AGuideLetsGoOfItsHandWhenItsLevelEnds) {
    std::weak_ptr<tc::ZL031_heart_4_PlayerGuide> weak;
    eng::DisplayObjectPtr hand;
    {
        // A second level of its own, whose destructor at the end of this block cancels the scope
        // the guide was made in. The test's strong pointer to the guide goes first, being declared
        // later.
        test::CureKitLevel other;
        auto guide = other.in([] { return tc::ZL031_heart_4_PlayerGuide::instance(); });
        weak = guide;
        panel->addChild(guide);
        other.in([&] { guide->showGuideHand(from, to); });
        hand = guide->hand();
        ASSERT_EQ(hand->parent().get(), &stage());
    }
    // The hand is still held here, so its missing parent shows that it was taken off the stage.
    // The expired weak pointer shows that the panel, which had the guide as a child, let go of it
    // too.
    EXPECT_EQ(hand->parent(), nullptr);
    EXPECT_TRUE(weak.expired());
    auto next = level.in([] { return tc::ZL031_heart_4_PlayerGuide::instance(); });
    EXPECT_EQ(next->hand(), nullptr);
}

}  // namespace

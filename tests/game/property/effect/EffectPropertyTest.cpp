/*
 * Checks the behaviours that animate a widget without input: breathing changes its scale, floating
 * changes its height on the stage, and a sparkle plays a clip over it. The first two wait for
 * varying times, so the tests sample the value frame by frame with sample() and judge the extremes
 * and the number of dips instead of exact moments. The sparkle tests look at where the clip is
 * placed, how it is scaled and when it goes. What stays behind after a behaviour is removed is
 * checked as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/TweenManager.h"
#include "game/property/PropertyFixture.h"
#include "property/effect/BreatheProperty.h"
#include "property/effect/FlashEffectProperty.h"
#include "property/effect/FloatEffectProperty.h"

namespace {

using tc::PropertyManager;

class EffectPropertyTest : public test::PropertyFixture {
protected:
    // Samples a value once per frame for the given time.
    template <class F>
    std::vector<double> sample(double ms, F read) {
        // The value is read after the frame has run, so the first sample already includes one
        // frame of movement and the starting value is not recorded separately.
        std::vector<double> out;
        double end = world.now() + ms;
        while (world.now() < end) {
            world.frames(1);
            out.push_back(read());
        }
        return out;
    }
    // Counts how often the samples fall below the limit, taking a run of low samples as one dip.
    // With a limit of 0.95, the samples 1, 0.92, 0.91, 1, 0.93 give 2.
    static int dips(const std::vector<double>& v, double below) {
        int n = 0;
        bool in = false;
        for (double x : v) {
            if (!in && x < below) ++n;
            in = x < below;
        }
        return n;
    }
};

TEST_F(EffectPropertyTest, BreathingDipsToOneOverTheFactorAndBackEveryCycle) {
    auto button = box(100, 60, 100, 100);
    PropertyManager::addProperty(button, std::make_shared<tc::BreatheProperty>());
    auto scales = sample(6600, [&] { return button->scaleX(); });
    double lo = *std::min_element(scales.begin(), scales.end());
    double hi = *std::max_element(scales.begin(), scales.end());
    EXPECT_NEAR(lo, 1 / 1.1, 1e-9);
    EXPECT_NEAR(hi, 1, 1e-9);
    // A cycle lasts 2.7 s plus a wait under 0.5 s: two full dips in 6.6 s, never more than three.
    int n = dips(scales, 0.95);
    // Two cycles with the longest waits take under 6.4 s and so fit into the 6.6 s sampled. A
    // fourth dip could not begin before 8.1 s.
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 3);
    EXPECT_DOUBLE_EQ(button->scaleX(), button->scaleY());
}

TEST_F(EffectPropertyTest, TheStartButtonBreathesDeeperAndKeepsItsScaleWhenTheBreathingStops) {
    auto button = box(100, 60, 100, 100);
    button->setScaleX(2);
    button->setScaleY(2);
    PropertyManager::addProperty(button, std::make_shared<tc::BreatheProperty>(1.2), "breathe");
    auto scales = sample(3300, [&] { return button->scaleY(); });
    // The factor works on the scale the button had when the behaviour was attached: 2 / 1.2 is
    // about 1.67. The 3.3 s sampled are enough for one whole cycle with its wait.
    EXPECT_NEAR(*std::min_element(scales.begin(), scales.end()), 2 / 1.2, 1e-9);
    world.advance(900);
    double now = button->scaleX();
    PropertyManager::removeProperty("breathe");
    // Longer than the wait between two cycles, so a restart still pending after the removal would
    // show up here. The button keeps the scale it had, even in the middle of a breath.
    world.advance(3000);
    EXPECT_DOUBLE_EQ(button->scaleX(), now);
    EXPECT_FALSE(eng::TweenManager::instance().isTweening(button.get()));
}

TEST_F(EffectPropertyTest, FloatingBobsUpFiveToFourteenUnitsAndComesBack) {
    auto widget = box(40, 40, 100, 300);
    auto floating = std::make_shared<tc::FloatEffectProperty>();
    PropertyManager::addProperty(widget, floating, "float");
    auto ys = sample(3300, [&] { return widget->y(); });
    double top = *std::min_element(ys.begin(), ys.end());
    // The rise differs from run to run, so a range is checked: y gets smaller on the way up, and
    // 300 may fall to between 295 and just above 285. The small allowance covers rounding.
    EXPECT_GE(300 - top, 5 - 1e-9);
    EXPECT_LT(300 - top, 15);
    EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), 300, 1e-9);
    PropertyManager::removeProperty("float");
    double y = widget->y();
    world.advance(2000);
    // The widget stays at the height it had reached when the behaviour was removed; it is not set
    // back to 300.
    EXPECT_DOUBLE_EQ(widget->y(), y);
}

TEST_F(EffectPropertyTest, ASparkleIsFittedToTheTargetsStageBoundsAndCentredOnThem) {
    auto panel = box(10, 10, 40, 60);
    auto spot = box(100, 50, 20, 30, panel.get());
    auto sparkle = std::make_shared<tc::FlashEffectProperty>();
    PropertyManager::addProperty(spot, sparkle);
    ASSERT_TRUE(sparkle->effect);
    auto clip = sparkle->effect;
    EXPECT_EQ(clip->parent().get(), &world.stage());
    EXPECT_EQ(world.stage().getChildIndex(clip.get()), world.stage().numChildren() - 1);
    // The spot's corner on the stage is (40 + 20, 60 + 30) = (60, 90), and half its size is added
    // because the clip is placed by its middle.
    EXPECT_DOUBLE_EQ(clip->x(), 60 + 50);
    EXPECT_DOUBLE_EQ(clip->y(), 90 + 25);
    // The sparkle measures 80 by 80 as made: 1.2 x min(100 / 80, 50 / 80).
    EXPECT_NEAR(clip->scaleX(), 0.75, 1e-9);
    EXPECT_NEAR(clip->scaleY(), 0.75, 1e-9);
    EXPECT_FALSE(clip->mouseEnabled());
    EXPECT_FALSE(clip->mouseChildren());
    // It takes no press away from what lies under it.
    int presses = 0;
    spot->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(spot.get(), "p", [&](eng::Event&) { ++presses; }));
    // Taps the middle of the clip, which is the topmost thing on the stage. The press has to pass
    // through it to the spot.
    world.tap(clip->x(), clip->y());
    EXPECT_EQ(presses, 1);
}

TEST_F(EffectPropertyTest, ASparkleWithAScaleIgnoresTheTargetsSizeAndPlaysItsSoundOnce) {
    auto spot = box(300, 20, 10, 10);
    auto sparkle = std::make_shared<tc::FlashEffectProperty>(1, tc::SoundAssets::getEffectSound(2));
    PropertyManager::addProperty(spot, sparkle);
    ASSERT_TRUE(sparkle->effect);
    // Fitting would have given 1.2 x 10 / 80 = 0.15 for this small target. A scale passed in is
    // used as it is.
    EXPECT_DOUBLE_EQ(sparkle->effect->scaleX(), 1);
    EXPECT_EQ(plays("EffectSound2_C"), 1u);
    world.frames(40);
    EXPECT_EQ(plays("EffectSound2_C"), 1u);
}

TEST_F(EffectPropertyTest, ASparkleEndsItselfAtItsLastFrame) {
    auto spot = box(80, 80, 100, 100);
    auto sparkle = std::make_shared<tc::FlashEffectProperty>();
    PropertyManager::addProperty(spot, sparkle, "sparkle");
    // A pointer of the test's own, as the behaviour drops its clip when it ends.
    auto clip = sparkle->effect;
    ASSERT_TRUE(clip);
    int shownFrames = 0;
    // The limit of 100 frames makes the test fail instead of hanging if the clip never leaves the
    // stage.
    while (clip->parent() && shownFrames < 100) {
        world.frames(1);
        ++shownFrames;
    }
    EXPECT_EQ(shownFrames, clip->totalFrames());
    // Ending by itself also takes the behaviour out of the manager and detaches it from its
    // target, with no call from outside.
    EXPECT_EQ(PropertyManager::getProperty("sparkle"), nullptr);
    EXPECT_FALSE(sparkle->effect);
    EXPECT_EQ(sparkle->ui(), nullptr);
}

TEST_F(EffectPropertyTest, SeveralSparklesRunAtOnceAndRemovingTheTargetsBehavioursEndsThemAtOnce) {
    auto spot = box(80, 80, 100, 100);
    auto one = std::make_shared<tc::FlashEffectProperty>();
    auto two = std::make_shared<tc::FlashEffectProperty>();
    PropertyManager::addProperty(spot, one);
    // Attached without a key, the second sparkle does not replace the first as one under the same
    // key would.
    PropertyManager::addProperty(spot, two);
    ASSERT_TRUE(one->effect && two->effect);
    auto clip = one->effect;
    world.frames(3);
    PropertyManager::removeProperty(spot);
    EXPECT_FALSE(clip->parent());
    // The clip must be stopped as well as taken off the stage, without waiting for its last frame.
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_FALSE(two->effect);
}

TEST_F(EffectPropertyTest, ASparkleForATargetOffTheStageShowsNothingAndStaysAttached) {
    // Drawn by hand because box() without a parent would put the sprite on the stage.
    auto loose = std::make_shared<eng::Sprite>();
    loose->graphics().beginFill(0);
    loose->graphics().drawRect(0, 0, 50, 50);
    auto sparkle = std::make_shared<tc::FlashEffectProperty>();
    int before = world.stage().numChildren();
    PropertyManager::addProperty(loose, sparkle, "idle");
    world.frames(40);
    EXPECT_FALSE(sparkle->effect);
    EXPECT_EQ(world.stage().numChildren(), before);
    // Without a clip there is no last frame to end the behaviour, so it stays registered until it
    // is removed.
    EXPECT_EQ(PropertyManager::getProperty("idle"), sparkle);
}

}  // namespace

/*
 * Checks the shared getters for pictures and sounds. A picture getter builds a new clip or image
 * for each request, because a display object can have only one parent, while a sound getter
 * returns the same object for the same number. The picture tests also measure where the origin
 * lies and play the sparkles through on the fixture's stage; the sound tests compare pointers and
 * names.
 */
#include <gtest/gtest.h>

#include "SoundAssets.h"
#include "UIAssets.h"
#include "game/property/PropertyFixture.h"

namespace {

using SharedAssets = test::PropertyFixture;
using tc::SoundAssets;
using tc::UIAssets;

TEST_F(SharedAssets, EveryPictureRequestGivesAFreshInstanceAndTheCircleTipIsSeeThrough) {
    auto a = UIAssets::circleTip();
    auto b = UIAssets::circleTip();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_DOUBLE_EQ(a->alpha(), 0.7);
    EXPECT_DOUBLE_EQ(b->alpha(), 0.7);
    EXPECT_TRUE(std::dynamic_pointer_cast<eng::TimelineClip>(a));
    EXPECT_TRUE(std::dynamic_pointer_cast<eng::TimelineClip>(UIAssets::fingerTapTip()));
    EXPECT_NE(UIAssets::lockImage(), UIAssets::lockImage());
    EXPECT_GT(UIAssets::lockImage()->width(), 0);
    EXPECT_TRUE(UIAssets::loadingMC()->totalFrames() > 1);
    EXPECT_DOUBLE_EQ(UIAssets::fingerTapTip()->alpha(), 1);
}

TEST_F(SharedAssets, MarkersAreCentredOnTheirOrigin) {
    // The casts give the list one element type, which the loop needs to deduce it from the braces.
    for (auto pic : {std::static_pointer_cast<eng::DisplayObject>(UIAssets::circleTip()),
                     std::static_pointer_cast<eng::DisplayObject>(UIAssets::flashEffect()),
                     std::static_pointer_cast<eng::DisplayObject>(UIAssets::flashEffect2()),
                     std::static_pointer_cast<eng::DisplayObject>(UIAssets::loadingMC())}) {
        // Measured in the picture's own space, where the origin is (0, 0), so the middle of the
        // bounds must lie within 1.5 units of zero.
        eng::Rect r = pic->getBounds(pic.get());
        EXPECT_NEAR(r.x + r.width / 2, 0, 1.5);
        EXPECT_NEAR(r.y + r.height / 2, 0, 1.5);
    }
    // The finger's tip is its origin: the hand hangs below and to the right of it.
    auto finger = UIAssets::fingerTapTip();
    eng::Rect f = finger->getBounds(finger.get());
    EXPECT_LE(f.x, 0);
    EXPECT_LT(f.y, 12);
    EXPECT_GT(f.bottom(), 50);
}

TEST_F(SharedAssets, BothSparklesPlayOnceAndStopOnTheirLastFrame) {
    for (auto sparkle : {UIAssets::flashEffect(), UIAssets::flashEffect2()}) {
        world.stage().addChild(sparkle);
        ASSERT_GT(sparkle->totalFrames(), 5);
        // Ten frames more than the clip holds: one that looped would have wrapped round to an
        // early frame by now.
        world.frames(sparkle->totalFrames() + 10);
        EXPECT_EQ(sparkle->currentFrame(), sparkle->totalFrames());
        EXPECT_FALSE(sparkle->isPlaying());
    }
}

TEST_F(SharedAssets, EachSoundIsBuiltOnceAndNumbersWithoutARecordingFallBackToSoundOne) {
    EXPECT_EQ(SoundAssets::getClickSound(), SoundAssets::getClickSound());
    EXPECT_EQ(SoundAssets::getClickSound(0), SoundAssets::getClickSound(1));
    // Effect 6 and click 7 have no recording of their own and play number one; click 4 and effect
    // 5 show that higher numbers with a recording are kept.
    struct Case {
        eng::SoundPtr sound;
        const char* plays;
    } cases[] = {
        {SoundAssets::getClickSound(4), "ClickSound4_C"},  {SoundAssets::getClickSound(7), "ClickSound1_C"},
        {SoundAssets::getEffectSound(5), "EffectSound5_C"}, {SoundAssets::getEffectSound(6), "EffectSound1_C"},
        {SoundAssets::getEffectSound(), "EffectSound1_C"},  {SoundAssets::snapshotSound(), "SnapshotSound_C"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.sound) << c.plays;
        EXPECT_EQ(c.sound->name(), c.plays);
        EXPECT_GT(c.sound->length(), 0) << c.plays;
    }
    EXPECT_EQ(SoundAssets::snapshotSound(), SoundAssets::snapshotSound());
}

TEST_F(SharedAssets, NumberZeroStandsForTheDefault) {
    // The default is read at the time of the request, so number zero follows the change at once.
    SoundAssets::DEFAULT_EFFECT_SOUND = 3;
    EXPECT_EQ(SoundAssets::getEffectSound(0), SoundAssets::getEffectSound(3));
    EXPECT_EQ(SoundAssets::getEffectSound(0)->name(), "EffectSound3_C");
}

}  // namespace

/*
 * Checks the mute button, whose state is shared by all its instances: a tap on one flips the frame
 * of every registered button and the volume of the background music. It also covers a button added
 * while the sound is already muted, and clips that are refused because they do not have two
 * frames.
 */
#include <gtest/gtest.h>

#include "game/SoundControllerButtonProperty.h"
#include "game/property/PropertyFixture.h"

namespace {

using tc::GameBackgroundSoundManager;
using tc::PropertyManager;
using tc::SoundControllerButtonProperty;

class MuteButtonTest : public test::PropertyFixture {};

TEST_F(MuteButtonTest, TwoMuteButtonsFlipTogetherAndSetTheMusicVolume) {
    auto music = GameBackgroundSoundManager::pushSound(tc::SoundAssets::getEffectSound(2));
    auto onStart = clip(2, 40, 40, 10, 10);
    auto onLevels = clip(2, 40, 40, 300, 10);
    PropertyManager::addProperty(onStart, std::make_shared<SoundControllerButtonProperty>());
    PropertyManager::addProperty(onLevels, std::make_shared<SoundControllerButtonProperty>());
    EXPECT_EQ(onStart->currentFrame(), 1);

    // The first clip spans 10 to 50 on both axes, so this hits its centre; 320, 30 below is the
    // centre of the second.
    world.tap(30, 30);
    EXPECT_TRUE(SoundControllerButtonProperty::mute());
    EXPECT_EQ(onStart->currentFrame(), 2);
    EXPECT_EQ(onLevels->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(GameBackgroundSoundManager::volume(), 0);
    EXPECT_DOUBLE_EQ(music->volume(), 0);

    world.tap(320, 30);
    EXPECT_FALSE(SoundControllerButtonProperty::mute());
    EXPECT_EQ(onStart->currentFrame(), 1);
    EXPECT_EQ(onLevels->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(music->volume(), 1);
    // Only the music is silenced: the click sounds play on.
    EXPECT_EQ(plays("ClickSound1_C"), 2u);
}

TEST_F(MuteButtonTest, AButtonSetUpWhileMutedShowsTheMutedFrameAtOnce) {
    auto first = clip(2, 40, 40, 10, 10);
    PropertyManager::addProperty(first, std::make_shared<SoundControllerButtonProperty>(), "first");
    world.tap(30, 30);
    // Removing the last button does not unmute. The state belongs to the class and not to an
    // instance, so the button added next starts on frame 2.
    PropertyManager::removeProperty("first");
    EXPECT_TRUE(SoundControllerButtonProperty::allProperties().empty());
    auto later = clip(2, 40, 40, 200, 10);
    PropertyManager::addProperty(later, std::make_shared<SoundControllerButtonProperty>());
    EXPECT_EQ(later->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(GameBackgroundSoundManager::volume(), 0);
}

TEST_F(MuteButtonTest, OnlyATwoFrameClipCanBeAMuteButton) {
    auto three = clip(3);
    auto button = std::make_shared<SoundControllerButtonProperty>();
    const std::string message = "声音控制按钮必须是2帧的TimelineClip!";
    try {
        PropertyManager::addProperty(three, button, "mute");
        FAIL() << "no error";
    } catch (const eng::GameError& e) {
        EXPECT_EQ(e.what(), message);
    }
    // The failed add leaves the property registered under its name but not among the mute buttons,
    // so removal must cope with one whose setup never finished.
    EXPECT_EQ(PropertyManager::getProperty("mute"), button);
    EXPECT_TRUE(SoundControllerButtonProperty::allProperties().empty());
    EXPECT_NO_THROW(PropertyManager::removeProperty("mute"));
    // The same text whatever the target is.
    try {
        PropertyManager::addProperty(box(20, 20), std::make_shared<SoundControllerButtonProperty>());
        FAIL() << "no error";
    } catch (const eng::GameError& e) {
        EXPECT_EQ(e.what(), message);
    }
}

}  // namespace

/*
 * Checks button, click sound and toggle behaviours with simulated presses on drawn boxes and
 * clips. Each case attaches a behaviour through PropertyManager, sends a press, move or release,
 * and advances the clock so that size changes can finish before they are measured. Sounds are
 * counted by name in the mixer's log, which the fixture resets for each case.
 */
#include <gtest/gtest.h>

#include "game/property/PropertyFixture.h"
#include "property/core/ButtonProperty.h"
#include "property/core/ClickSoundProperty.h"
#include "property/core/ToggleButtonProperty.h"

namespace {

using tc::PropertyManager;

class ButtonPropertyTest : public test::PropertyFixture {};

TEST_F(ButtonPropertyTest, APressShrinksTheButtonAndAReleaseAnywhereRestoresItWithOneClick) {
    auto button = box(100, 50, 100, 100);
    PropertyManager::addProperty(button, std::make_shared<tc::ButtonProperty>());
    // The box spans 100 to 200 across and 100 to 150 down, so (150, 125) is its centre and stays
    // on it while it shrinks.
    world.press(150, 125);
    world.advance(250);
    // The pressed size is 80 percent of the recorded one: 100 by 50 becomes 80 by 40.
    EXPECT_NEAR(button->width(), 80, 1e-6);
    EXPECT_NEAR(button->height(), 40, 1e-6);
    // The sound belongs to the release, so a held press is still silent.
    EXPECT_EQ(plays("ClickSound1_C"), 0u);
    world.move(10, 480);
    world.release(10, 480);
    EXPECT_EQ(plays("ClickSound1_C"), 1u);
    world.advance(350);
    EXPECT_NEAR(button->width(), 100, 1e-6);
    EXPECT_NEAR(button->height(), 50, 1e-6);
}

TEST_F(ButtonPropertyTest, LaterPressesUseTheSizeSeenAtTheFirstPress) {
    auto button = box(100, 50, 100, 100);
    PropertyManager::addProperty(button, std::make_shared<tc::ButtonProperty>());
    world.tap(150, 125);
    // Lets the return to full size finish first, so that it cannot overwrite the width set next.
    world.advance(400);
    button->setWidth(200);
    world.press(150, 125);
    world.advance(250);
    // Shrinking from the current width would give 200 * 0.8 = 160. The expected 80 comes from the
    // 100 recorded at the first press, and the release goes back to that 100 as well, dropping the
    // owner's change.
    EXPECT_NEAR(button->width(), 80, 1e-6);
    world.release(150, 125);
    world.advance(350);
    EXPECT_NEAR(button->width(), 100, 1e-6);
}

TEST_F(ButtonPropertyTest, AQuickReleaseTakesOverTheShrinkAndEndsAtTheRecordedSize) {
    auto button = box(100, 50, 100, 100);
    PropertyManager::addProperty(button, std::make_shared<tc::ButtonProperty>());
    world.press(150, 125);
    world.advance(100);
    // Shows that the release arrives while the shrink is still under way.
    EXPECT_LT(button->width(), 100);
    world.release(150, 125);
    // Long enough for both movements, so a shrink still running beside the return would show up as
    // a wrong final size.
    world.advance(600);
    EXPECT_NEAR(button->width(), 100, 1e-6);
    EXPECT_NEAR(button->height(), 50, 1e-6);
}

TEST_F(ButtonPropertyTest, AReleaseOutsideTheWindowOrALostFocusStillEndsThePress) {
    auto button = box(100, 50, 100, 100);
    auto sound = tc::SoundAssets::getClickSound(2);
    PropertyManager::addProperty(button, std::make_shared<tc::ButtonProperty>(sound));
    world.press(150, 125);
    // This point lies outside the 375 by 512 stage, yet the release is still heard.
    world.release(-40, 900);
    EXPECT_EQ(plays("ClickSound2_C"), 1u);
    world.press(150, 125);
    // Losing focus ends the press like a release does, including the sound, so the count goes to
    // 2.
    world.stage().focusLost();
    EXPECT_EQ(plays("ClickSound2_C"), 2u);
    world.advance(400);
    EXPECT_NEAR(button->width(), 100, 1e-6);
}

TEST_F(ButtonPropertyTest, TheOwnerStillHearsTheClickAndADisposedButtonIgnoresTheRelease) {
    auto button = box(100, 50, 100, 100);
    int clicks = 0;
    button->addEventListener(eng::MouseEvent::CLICK, eng::on(button.get(), "click", [&](eng::Event&) { ++clicks; }));
    PropertyManager::addProperty(button, std::make_shared<tc::ButtonProperty>(), "btn");
    world.tap(150, 125);
    EXPECT_EQ(clicks, 1);
    world.advance(400);
    world.press(150, 125);
    world.advance(250);
    PropertyManager::removeProperty("btn");
    world.release(150, 125);
    world.advance(400);
    // The one sound is from the earlier tap; the release after the removal adds none.
    EXPECT_EQ(plays("ClickSound1_C"), 1u);
    // Removal does not restore the size, so a button removed while pressed stays at 80.
    EXPECT_NEAR(button->width(), 80, 1e-6);
}

// Here only the place of the release matters. A press that starts outside and ends on the box
// sounds, the reverse does not, and the size stays untouched.
TEST_F(ButtonPropertyTest, AClickSoundPlaysOnEveryReleaseOverTheTargetWhereverThePressBegan) {
    auto button = box(100, 50, 100, 100);
    PropertyManager::addProperty(button, std::make_shared<tc::ClickSoundProperty>(), "snd");
    world.press(10, 10);
    world.move(150, 125);
    world.release(150, 125);
    EXPECT_EQ(plays("ClickSound1_C"), 1u);
    world.press(150, 125);
    world.move(10, 10);
    world.release(10, 10);
    EXPECT_EQ(plays("ClickSound1_C"), 1u);
    EXPECT_DOUBLE_EQ(button->width(), 100);
    PropertyManager::removeProperty("snd");
    world.tap(150, 125);
    EXPECT_EQ(plays("ClickSound1_C"), 1u);
}

TEST_F(ButtonPropertyTest, AToggleShowsItsStateOnTwoFramesAndSendsChangeToTheTargetFirst) {
    auto c = clip(2, 60, 40, 50, 50);
    auto toggle = std::make_shared<tc::ToggleButtonProperty>(nullptr, true);
    PropertyManager::addProperty(c, toggle);
    // The initial state of true is shown at once: frame 2 stands for on, frame 1 for off, and the
    // clip is held still.
    EXPECT_EQ(c->currentFrame(), 2);
    EXPECT_FALSE(c->isPlaying());
    std::vector<std::string> order;
    c->addEventListener(eng::Event::CHANGE, eng::on(c.get(), "t", [&](eng::Event&) { order.push_back("target"); }));
    toggle->addEventListener(eng::Event::CHANGE, eng::on(toggle.get(), "p", [&](eng::Event&) { order.push_back("toggle"); }));
    world.tap(80, 70);
    EXPECT_FALSE(toggle->toggled());
    EXPECT_EQ(c->currentFrame(), 1);
    EXPECT_EQ(order, (std::vector<std::string>{"target", "toggle"}));
    // The tap has already switched it off, so setting the same state again sends no event.
    toggle->setToggled(false);
    EXPECT_EQ(order.size(), 2u);
    toggle->setToggled(true);
    EXPECT_EQ(c->currentFrame(), 2);
    // A real change made from code notifies both listeners, just as a tap does, which takes the
    // list from 2 to 4.
    EXPECT_EQ(order.size(), 4u);
}

// A plain sprite has no frames to switch, but the state and the event work as usual. Two taps flip
// it from off to on and back, giving two changes.
TEST_F(ButtonPropertyTest, AToggleOnAPlainSpriteKeepsItsLookButFlipsAndTells) {
    auto plain = box(60, 40, 50, 50);
    auto toggle = std::make_shared<tc::ToggleButtonProperty>();
    PropertyManager::addProperty(plain, toggle);
    int changes = 0;
    toggle->addEventListener(eng::Event::CHANGE, eng::on(toggle.get(), "p", [&](eng::Event&) { ++changes; }));
    world.tap(80, 70);
    world.tap(80, 70);
    EXPECT_FALSE(toggle->toggled());
    EXPECT_EQ(changes, 2);
}

}  // namespace

/*
 * Checks how a panel is shown as a popup and taken away again. Attaching the behaviour moves the
 * panel into a container on the stage, lays a dimming overlay beneath it and zooms the container
 * in; removing it runs a short closing animation before both leave the stage. The tests move the
 * clock by hand to look at the states in between: 700 ms covers the opening, 350 ms the closing.
 * Several keep their own pointer to the container or overlay, because the popup lets go of its
 * container when closing ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/TweenManager.h"
#include "game/property/PropertyFixture.h"
#include "property/core/PopupProperty.h"

namespace {

using tc::PopupProperty;
using tc::PropertyManager;

class PopupPropertyTest : public test::PropertyFixture {
protected:
    void SetUp() override {
        PropertyFixture::SetUp();
        connectHost();
    }
    // A panel drawn w by h from (0, 0), standing in a scene at (30, 40).
    std::shared_ptr<eng::Sprite> panel(double w, double h) {
        // The scene fills the whole design area of 375 by 512. Each call replaces the scene
        // member, so it refers to the latest panel's scene.
        scene = box(375, 512, 0, 0);
        return box(w, h, 30, 40, scene.get());
    }
    // Picks the banner requests out of the log, in the order they were sent: true asks the host to
    // show the banner, false to hide it.
    std::vector<bool> bannerRequests() const {
        std::vector<bool> out;
        for (const auto& r : *requestLog)
            if (r.name == "PLOVANTI_SET_BANNER_AD_VISIBLE") out.push_back(r.data["visible"].asBool());
        return out;
    }
    std::shared_ptr<eng::Sprite> scene;
};

TEST_F(PopupPropertyTest, AWidePanelIsFittedByItsWidthCentredAndZoomedIn) {
    auto target = panel(300, 100);
    auto popup = std::make_shared<PopupProperty>();
    PropertyManager::addProperty(target, popup, "t_wellDone");
    auto box = popup->uiContainer;
    ASSERT_TRUE(box);
    EXPECT_EQ(target->parent(), box);
    EXPECT_EQ(box->parent().get(), &world.stage());
    EXPECT_DOUBLE_EQ(box->x(), 187.5);
    EXPECT_DOUBLE_EQ(box->y(), 256);
    // The panel's box is centred on the container's origin.
    eng::Rect r = target->getBounds(box.get());
    // The bounds are taken in the container's own coordinates, so its zoom scale, still 0 here,
    // does not enter into them.
    EXPECT_NEAR(r.x + r.width / 2, 0, 1e-9);
    EXPECT_NEAR(r.y + r.height / 2, 0, 1e-9);
    // It grows from nothing, fully transparent, to its fitted size in 0.6 s.
    EXPECT_DOUBLE_EQ(box->width(), 0);
    EXPECT_DOUBLE_EQ(box->alpha(), 0);
    world.advance(300);
    EXPECT_GT(box->width(), 0);
    EXPECT_LT(box->width(), 225);
    world.advance(400);
    // The default share is 0.6 of the design area: 375 x 0.6 = 225 wide, and the height follows as
    // 100 x 0.75 = 75.
    EXPECT_NEAR(box->width(), 225, 1e-9);
    EXPECT_NEAR(box->height(), 75, 1e-9);
    EXPECT_DOUBLE_EQ(box->alpha(), 1);
    // The overlay lies just below it and dims the design area.
    auto overlay = popup->mask;
    ASSERT_TRUE(overlay);
    EXPECT_EQ(world.stage().getChildIndex(overlay.get()) + 1, world.stage().getChildIndex(box.get()));
    EXPECT_NEAR(overlay->width(), 375, 1e-9);
    EXPECT_NEAR(overlay->height(), 512, 1e-9);
}

TEST_F(PopupPropertyTest, FittingTakesTheRelativelyLargerSideAndCorrectsTheOtherForTheStretch) {
    // The side that takes up more of the design area sets the scale. For 60 by 400, 400 / 512 is
    // more than 60 / 375, so the height becomes 512 x 0.6 = 307.2 and the width 60 x 0.768 =
    // 46.08. Under an uneven stage stretch the other side is corrected: with 1.6 and 1.875 a
    // height of 75 becomes 75 x 1.6 / 1.875 = 64.
    struct Case {
        double w, h, share, sx, sy, fitW, fitH;
    } cases[] = {
        {300, 100, 0.6, 1, 1, 225, 75},
        {60, 400, 0.6, 1, 1, 46.08, 307.2},
        {300, 100, 0.6, 1.6, 1.875, 225, 64},
        {60, 400, 0.5, 1.6, 1.875, 60 * 0.64 * 1.875 / 1.6, 256},
    };
    for (const auto& c : cases) {
        tc::GameInfo::stageScaleX = c.sx;
        tc::GameInfo::stageScaleY = c.sy;
        auto target = panel(c.w, c.h);
        auto popup = std::make_shared<PopupProperty>(false, nullptr, c.share);
        PropertyManager::addProperty(target, popup, "panel");
        world.advance(700);
        // The zoom ends on whole units, so the exact sizes in the table are cut off before
        // comparing: 46.08 by 307.2 ends as 46 by 307.
        EXPECT_NEAR(popup->uiContainer->width(), std::trunc(c.fitW), 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(popup->uiContainer->height(), std::trunc(c.fitH), 1e-9) << c.w << "x" << c.h;
        PropertyManager::removeProperty("panel");
        // Lets the closing animation finish, so that no container or overlay of this case is left
        // on the stage for the next one.
        world.advance(400);
    }
}

TEST_F(PopupPropertyTest, TheZoomEndsOnWholeUnits) {
    auto target = panel(300, 100);
    // This share gives a width of 225.7 and a height of about 75.2. Rounding would give 226, so
    // 225 shows that the fraction is cut off.
    auto popup = std::make_shared<PopupProperty>(false, nullptr, 225.7 / 375);
    PropertyManager::addProperty(target, popup);
    world.advance(700);
    EXPECT_DOUBLE_EQ(popup->uiContainer->width(), 225);
    EXPECT_DOUBLE_EQ(popup->uiContainer->height(), 75);
}

TEST_F(PopupPropertyTest, TheOverlayCatchesEveryPressMeantForWhatLiesBelow) {
    int below = 0;
    auto target = panel(100, 100);
    auto button = box(40, 40, 10, 460);
    button->addEventListener(eng::MouseEvent::CLICK, eng::on(button.get(), "c", [&](eng::Event&) { ++below; }));
    PropertyManager::addProperty(target, std::make_shared<PopupProperty>(), "p");
    world.advance(700);
    // The point lies on the button but outside the fitted panel, which is 225 by 225 around the
    // stage's centre. The overlay takes the tap, and by default that does not close the popup.
    world.tap(30, 480);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(PropertyManager::getProperty("p") != nullptr, true);
}

TEST_F(PopupPropertyTest, AClickOnTheOverlayClosesOnlyWhenAskedTo) {
    auto target = panel(100, 100);
    PropertyManager::addProperty(target, std::make_shared<PopupProperty>(true), "p");
    world.advance(700);
    // The first tap hits the panel itself, which must not count as a click on the overlay; the
    // second, in the corner, does.
    world.tap(187, 256);
    EXPECT_NE(PropertyManager::getProperty("p"), nullptr);
    world.tap(10, 10);
    EXPECT_EQ(PropertyManager::getProperty("p"), nullptr);
}

TEST_F(PopupPropertyTest, TheBannerIsHiddenWhileOpenAndShownAgainOnlyIfItWasVisible) {
    tc::AdAPI::showBannerAd();
    // Drops the request made by showing the banner, leaving what the popup itself sends.
    requestLog->clear();
    PropertyManager::addProperty(panel(100, 100), std::make_shared<PopupProperty>(), "p");
    EXPECT_EQ(bannerRequests(), (std::vector<bool>{false}));
    PropertyManager::removeProperty("p");
    // The request to show the banner again goes out at the removal, without waiting for the
    // closing animation.
    EXPECT_EQ(bannerRequests(), (std::vector<bool>{false, true}));

    requestLog->clear();
    tc::AdAPI::hideBannerAd();
    requestLog->clear();
    PropertyManager::addProperty(panel(100, 100), std::make_shared<PopupProperty>(), "q");
    PropertyManager::removeProperty("q");
    // The banner was already hidden before opening, so the popup neither hides it nor brings it
    // back.
    EXPECT_TRUE(bannerRequests().empty());
}

TEST_F(PopupPropertyTest, ClosingShrinksAndFadesTheContainerThenTakesEverythingOffTheStage) {
    auto target = panel(200, 100);
    auto popup = std::make_shared<PopupProperty>(false, tc::SoundAssets::getEffectSound(5));
    PropertyManager::addProperty(target, popup, "p");
    EXPECT_EQ(plays("EffectSound5_C"), 1u);
    world.advance(700);
    auto box = popup->uiContainer;
    auto overlay = popup->mask;
    double w = box->width(), h = box->height();
    PropertyManager::removeProperty("p");
    EXPECT_EQ(PropertyManager::getProperty("p"), nullptr);
    // The key is free at once, while the container stays on the stage until its animation is over.
    EXPECT_TRUE(box->parent());
    world.advance(150);
    EXPECT_GT(box->alpha(), 0);
    EXPECT_LT(box->alpha(), 1);
    EXPECT_LT(overlay->alpha(), 1);
    world.advance(100);
    // After 250 ms in all the closing is still running; after 350 ms it is done.
    EXPECT_TRUE(box->parent());
    world.advance(100);
    // The container shrinks to 0.3 of its fitted size, not to nothing. The fade is what makes it
    // vanish.
    EXPECT_NEAR(box->width(), 0.3 * w, 1e-9);
    EXPECT_NEAR(box->height(), 0.3 * h, 1e-9);
    EXPECT_FALSE(box->parent());
    EXPECT_FALSE(overlay->parent());
    EXPECT_FALSE(popup->uiContainer);
    // The panel stays in the discarded container.
    EXPECT_EQ(target->parent(), box);
    world.tap(10, 10);
}

TEST_F(PopupPropertyTest, TheTargetsCloseEventClosesThePopupAndItsOwnListenersHearItToo) {
    auto target = panel(100, 100);
    int heard = 0;
    // Added before the popup is attached, to show that the popup's handling of the close event
    // does not keep it from the target's other listeners.
    target->addEventListener(eng::Event::CLOSE, eng::on(target.get(), "c", [&](eng::Event&) { ++heard; }));
    PropertyManager::addProperty(target, std::make_shared<PopupProperty>(), "p");
    target->dispatch(eng::Event::CLOSE);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(PropertyManager::getProperty("p"), nullptr);
    // With the popup gone, the event is just an ordinary one for the target.
    target->dispatch(eng::Event::CLOSE);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(bannerRequests().size(), 0u);
}

TEST_F(PopupPropertyTest, ANewPopupUnderTheSameKeyClosesTheOldOneAndShowsTheTarget) {
    auto target = panel(100, 100);
    auto first = std::make_shared<PopupProperty>();
    auto second = std::make_shared<PopupProperty>();
    PropertyManager::addProperty(target, first, "p");
    world.advance(700);
    auto oldBox = first->uiContainer;
    PropertyManager::addProperty(target, second, "p");
    EXPECT_EQ(PropertyManager::getProperty("p"), second);
    // The target moves straight into the new container. If the old popup kept it, as it does on a
    // plain close, the panel would vanish with the old container.
    EXPECT_EQ(target->parent(), second->uiContainer);
    EXPECT_EQ(oldBox->numChildren(), 0);
    world.advance(700);
    EXPECT_FALSE(oldBox->parent());
    EXPECT_TRUE(second->uiContainer->parent());
    // The size is the same as for a first opening, so the old container's scale has not carried
    // over into the fitting.
    EXPECT_NEAR(second->uiContainer->width(), 225, 1e-9);
}

TEST_F(PopupPropertyTest, AModuleThatEndsWithItsPopupOpenTakesTheOverlayAlong) {
    auto level = eng::Scope::create("ZL01", eng::Scope::root());
    // Gives the level a manager of its own, so that cancelling the level also ends the behaviours
    // attached under it.
    tc::PropertyManager::installFor(level);
    auto target = panel(100, 100);
    auto popup = std::make_shared<PopupProperty>();
    {
        // Makes the level the current scope during the attaching, so that the popup belongs to it
        // and not to the root.
        eng::ScopeGuard g(level);
        PropertyManager::addProperty(target, popup, "recordPanel");
    }
    auto overlay = popup->mask;
    world.advance(300);
    // Cancelled halfway through the 600 ms zoom. The overlay has to be gone at once, with no
    // closing animation, or it would go on catching presses after the level has ended.
    level->cancel();
    EXPECT_FALSE(overlay->parent());
    int presses = 0;
    scene->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(scene.get(), "p", [&](eng::Event&) { ++presses; }));
    world.tap(5, 5);
    // The press in the corner, where the overlay lay, now reaches the scene.
    EXPECT_EQ(presses, 1);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UIAssets.h"
#include "engine/device/DeviceProfile.h"
#include "game/levels/ZL03/ZL03Fixture.h"
#include "levels/kit/GuideHands.h"
#include "support/NamedCase.h"

namespace test {
namespace {

constexpr double W = 375, H = 512;

class ZL03AirwayPanel : public ZL03Fixture {
protected:
    void toTheAirway() {
        ASSERT_TRUE(startLevel());
        player.greetTheDoctor();
        player.coolTheForehead();
        player.toTheAirway();
        ASSERT_TRUE(level->airwayPanel());
    }
};

// The guide hand that shows the suction tube's way goes at the child's next press on the panel.
TEST_F(ZL03AirwayPanel, TheGuideHandGoesAtTheNextPressOnThePanel) {
    for (const char* pressed : {"tool1", "BoxMc/dirtyMc/dirty1_2", "BoxMc"}) {
        SCOPED_TRACE(pressed);
        TearDown();
        SetUp();
        toTheAirway();
        auto panel = level->airwayPanel();
        settle(AIRWAY_IN_PLACE_MS);
        ASSERT_FALSE(panel->introRunning());
        auto guide = tc::PlayerGuide__quib_90::instance();
        ASSERT_EQ(guide->parentRaw(), panel.get());
        ASSERT_TRUE(guide->guiding());
        auto target = player.inAirway(pressed);
        ASSERT_TRUE(target);
        eng::Point p = TestWorld::centreOf(*target);
        world().press(p.x, p.y);
        world().frames(1);
        world().release(p.x, p.y);
        world().frames(1);
        EXPECT_FALSE(guide->guiding());
        EXPECT_EQ(guide->parentRaw(), nullptr);
        settle(5000);
        EXPECT_EQ(guide->parentRaw(), nullptr) << "the hand does not come back";
        // The panel plays on as before.
        player.clearTheAirway();
        EXPECT_TRUE(level->ticked(3));
    }
}

struct ScreenCase : NamedCase {
    eng::DeviceProfile device;
};

// The default phone standing in a desktop window of that size, as the game does.
eng::DeviceProfile window(double width, double height) {
    eng::DeviceProfile p;
    p.standInWindow(width, height);
    return p;
}

const ScreenCase SCREENS[] = {
    {{"phone"}, preset("phone")},
    {{"tablet"}, preset("tablet")},
    {{"desktop"}, preset("desktop")},
    {{"iphone"}, preset("iphone")},
    {{"ipad"}, preset("ipad")},
    {{"tall phone"}, tallPhone()},
    {{"window 405x553"}, window(405, 553)},
    {{"window 1080x1476"}, window(1080, 1476)},
};

class ZL03AirwayScreens : public ZL03Fixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    ZL03AirwayScreens() : ZL03Fixture(GameHarness::Options{.device = GetParam().device}) {}

    // The size the guide hand was set to on the stage, in stage units: the larger of its sides
    // at rest (the finger moves inside the picture, so its bounds change from frame to frame),
    // the side that aspect correction leaves as it was set.
    static double handSize(const eng::DisplayObject& hand) {
        auto rest = tc::UIAssets::fingerTapTip();
        return std::max(hand.scaleX() * rest->width(), hand.scaleY() * rest->height());
    }
    eng::DisplayObjectPtr hintOnStage() {
        for (const auto& child : world().stage().children())
            if (child->className() == "CircleTip_C") return child;
        return nullptr;
    }
};

// The same share of the stage for the guide hand and the tool's hint on every screen: the phone's
// own sizes, not smaller in a small window nor larger on a dense screen.
TEST_P(ZL03AirwayScreens, TheGuideHandAndTheToolsHintTakeTheSameShareOfTheStage) {
    ASSERT_TRUE(startLevel());
    player.greetTheDoctor();
    auto guide = tc::PlayerGuide__quib_90::instance();
    ASSERT_TRUE(guide->hand());
    ASSERT_EQ(guide->hand()->parentRaw(), guide.get());
    ASSERT_EQ(guide->parentRaw(), level.get());  // the level stands at the stage's origin, unscaled
    EXPECT_NEAR(handSize(*guide->hand()), 30, 1e-6) << "the hand over the patient's strip";

    player.coolTheForehead();
    player.toTheAirway();
    ASSERT_TRUE(level->airwayPanel());
    settle(AIRWAY_IN_PLACE_MS);
    ASSERT_TRUE(guide->hand());
    EXPECT_NEAR(handSize(*guide->hand()), 30, 1e-6) << "the hand in the airway panel";

    player.pressOn(player.inAirway("tool1"));
    world().advance(400);
    auto hint = hintOnStage();
    ASSERT_TRUE(hint) << "the hint over the first spot";
    // The ring pulses, so its scale tells its size: 80 units across at rest.
    double natural = tc::UIAssets::circleTip()->width();
    EXPECT_NEAR(std::max(hint->scaleX(), hint->scaleY()), 80 / natural, 1e-6);
    player.letGo();
}

// The close-up hides the patient scene to the last pixel on every screen.
TEST_P(ZL03AirwayScreens, TheAirwayPanelCoversTheWholeStage) {
    ASSERT_TRUE(startLevel());
    player.greetTheDoctor();
    player.coolTheForehead();
    player.toTheAirway();
    ASSERT_TRUE(level->airwayPanel());
    settle(AIRWAY_IN_PLACE_MS);
    auto box = player.inAirway("BoxMc");
    ASSERT_TRUE(box);
    eng::Rect r = box->getBounds(&world().stage());
    EXPECT_LE(r.x, 0) << "left";
    EXPECT_LE(r.y, 0) << "top";
    EXPECT_GE(r.x + r.width, W) << "right";
    EXPECT_GE(r.y + r.height, H) << "bottom";
}

INSTANTIATE_TEST_SUITE_P(Screens, ZL03AirwayScreens, ::testing::ValuesIn(SCREENS), CaseName{});

}  // namespace
}  // namespace test

/*
 * Runs the static layout functions of Utils on a simulated phone and checks the positions they
 * give in stage units. CornerColumnTest supplies the phone, clears the state held in Utils and
 * makes square buttons; WidgetColumnTest runs the same fixture over a table of widget positions. A
 * test fills a vector whose first entry anchors the column and hands it to layoutButtons. Some
 * then pass the same vector to layoutMiniGameAndAppStore, which appends the widgets that join. The
 * expected numbers follow from the screen and stage sizes set here, so changing either one changes
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/display/Sprite.h"
#include "game/t/Utils.h"
#include "support/GameHarness.h"
#include "support/NamedCase.h"

namespace {

using tc::Utils;

// A 375 x 512 design stage on a phone screen of 750 x 1334 pixels at density 2.
class CornerColumnTest : public ::testing::Test {
protected:
    static test::GameHarness::Options phone() {
        test::GameHarness::Options o;
        o.device.screenWidth = 750;
        o.device.screenHeight = 1334;
        o.device.dpi = 320;
        return o;
    }
    void SetUp() override {
        // Utils keeps static state that outlives a fixture, so it is cleared both before and after
        // a test. The harness already exists here, as a member built before SetUp runs.
        Utils::resetForTests();
        harness.initGameInfo(375, 512);
    }
    void TearDown() override { Utils::resetForTests(); }
    // The square is drawn around its own origin, so x and y give its centre and an edge lies half
    // a side away. The default side of 40 differs from the standard 50 x 38.38, so a size check
    // shows that the layout resized it.
    static eng::DisplayObjectPtr at(double x, double y, double size = 40) {
        auto s = std::make_shared<eng::Sprite>();
        s->graphics().beginFill(0x00AA00);
        s->graphics().drawRect(-size / 2, -size / 2, size, size);
        s->graphics().endFill();
        s->setX(x);
        s->setY(y);
        return s;
    }
    test::GameHarness harness{phone()};
};

// 50 pixels at density 2 are 100 screen pixels. Across, a stage unit is 750 / 375 = 2 pixels,
// which gives 50; down, it is 1334 / 512 = 2.605 pixels, which gives 38.38.
TEST_F(CornerColumnTest, AStandardButtonIsFiftyPixelsTimesTheDensity) {
    EXPECT_NEAR(Utils::BUTTON_W(), 50, 1e-9);
    EXPECT_NEAR(Utils::BUTTON_H(), 38.38, 0.005);
}

TEST_F(CornerColumnTest, AColumnNearTheTopRightCornerIsPulledInsideItsMargins) {
    std::vector<eng::DisplayObjectPtr> column{at(370, 10), at(0, 0)};
    Utils::layoutButtons(column);
    EXPECT_NEAR(column[0]->x(), 346.16, 0.01);
    EXPECT_NEAR(column[0]->y(), 69.09, 0.01);
    EXPECT_NEAR(column[0]->width(), 50, 1e-9);
    EXPECT_NEAR(column[1]->x(), 346.16, 0.01);
    EXPECT_NEAR(column[1]->y(), 111.30, 0.01);
    EXPECT_NEAR(column[1]->height(), Utils::BUTTON_H(), 1e-9);
}

// The last button decides here: 30 screen pixels / 2.605 = 11.51 units stay free below it, so the
// anchor rises from 500 to 439.08 to leave room for the second one. On the left the limit is 25 +
// 3.84 = 28.84.
TEST_F(CornerColumnTest, AColumnInTheBottomLeftEndsFifteenPixelsTimesDensityAboveTheEdge) {
    std::vector<eng::DisplayObjectPtr> column{at(2, 500), at(0, 0)};
    Utils::layoutButtons(column);
    EXPECT_NEAR(column[0]->x(), 28.84, 0.01);
    EXPECT_NEAR(column[0]->y(), 439.08, 0.01);
    EXPECT_NEAR(column[1]->y(), 481.30, 0.01);
    EXPECT_NEAR(512 - (column[1]->y() + column[1]->height() / 2), 11.51, 0.01);
}

TEST_F(CornerColumnTest, AColumnWithinItsLimitsStaysWhereItWasDrawn) {
    std::vector<eng::DisplayObjectPtr> column{at(100, 300)};
    Utils::layoutButtons(column);
    EXPECT_DOUBLE_EQ(column[0]->x(), 100);
    EXPECT_DOUBLE_EQ(column[0]->y(), 300);
    std::vector<eng::DisplayObjectPtr> middle{at(187.5, 256)};
    Utils::layoutButtons(middle);
    EXPECT_DOUBLE_EQ(middle[0]->x(), 187.5) << "the middle lines limit nothing";
    EXPECT_DOUBLE_EQ(middle[0]->y(), 256);
    std::vector<eng::DisplayObjectPtr> empty;
    EXPECT_NO_THROW(Utils::layoutButtons(empty));
}

struct Widgets : test::NamedCase {
    double miniX, miniY, appX, appY;
    // Column each widget ends up in: 0 the service column, else its own anchor's x.
    bool miniJoins, appJoins;
    // Read only when miniJoins is false: whether the app icon lands in the column that the
    // mini-game icon then starts.
    bool appWithMini;
};

class WidgetColumnTest : public CornerColumnTest, public ::testing::WithParamInterface<Widgets> {};

// The buttons go first, which puts the anchor near (346, 69), in the quadrant right of 187.5 and
// above 256. A widget at (300, 100) lies in it and joins, while one at (20, 400) does not.
TEST_P(WidgetColumnTest, WidgetsJoinTheColumnOfTheirQuadrant) {
    const Widgets& w = GetParam();
    auto rate = at(370, 10), mute = at(0, 0);
    auto mini = at(w.miniX, w.miniY), app = at(w.appX, w.appY);
    std::vector<eng::DisplayObjectPtr> column{rate, mute};
    Utils::layoutButtons(column);
    Utils::layoutMiniGameAndAppStore(column, mini, app);
    std::vector<eng::DisplayObjectPtr> expected{rate, mute};
    if (w.miniJoins) expected.push_back(mini);
    if (w.appJoins) expected.push_back(app);
    // Compares pointers in order, so a widget added twice or placed ahead of the buttons fails
    // too.
    EXPECT_EQ(column, expected) << w.name;
    for (std::size_t i = 1; i < column.size(); ++i) {
        EXPECT_NEAR(column[i]->x(), column[0]->x(), 1e-9) << w.name;
        EXPECT_GT(column[i]->y(), column[i - 1]->y()) << w.name;
    }
    if (!w.miniJoins) {
        EXPECT_LT(mini->x(), 187.5) << w.name << ": the mini-game icon anchors a column of its own";
        if (w.appWithMini) {
            EXPECT_NEAR(app->x(), mini->x(), 1e-9) << w.name;
            EXPECT_GT(app->y(), mini->y()) << w.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Quadrants, WidgetColumnTest,
    ::testing::Values(Widgets{"both beside the anchor", 300, 100, 320, 150, true, true, false},
                      Widgets{"the app-wall icon only", 20, 400, 320, 150, false, true, false},
                      Widgets{"each in a corner of its own", 20, 400, 20, 30, false, false, false},
                      Widgets{"both together elsewhere", 20, 400, 30, 450, false, false, true}),
    test::CaseName());

// The mini-game icon at (300, 100) is in the anchor's quadrant and would join if both widgets were
// given; the null second one leaves everything untouched.
TEST_F(CornerColumnTest, OneWidgetAloneIsNotLaidOut) {
    auto rate = at(370, 10);
    auto mini = at(300, 100);
    std::vector<eng::DisplayObjectPtr> column{rate};
    Utils::layoutMiniGameAndAppStore(column, mini, nullptr);
    EXPECT_EQ(column.size(), 1u);
    EXPECT_DOUBLE_EQ(mini->x(), 300);
    EXPECT_DOUBLE_EQ(mini->y(), 100);
}

TEST_F(CornerColumnTest, WithoutServiceButtonsTheMiniGameIconAnchorsTheWidgets) {
    auto mini = at(370, 10), app = at(360, 40);
    std::vector<eng::DisplayObjectPtr> column;
    Utils::layoutMiniGameAndAppStore(column, mini, app);
    EXPECT_EQ(column, (std::vector<eng::DisplayObjectPtr>{mini, app}));
    // The same top limit as for a service button in this corner, so the anchoring icon is itself
    // pulled inside the margins.
    EXPECT_NEAR(mini->y(), 69.09, 0.01);
    EXPECT_NEAR(app->x(), mini->x(), 1e-9);
}

}  // namespace

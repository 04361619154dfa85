/*
 * Checks the conversion between screen pixels and stage units and the helpers that size and place
 * objects with it. The stage is stretched to the screen separately in x and y, so an object keeps
 * its shape only if one axis is squeezed to make up for the difference. The scales come from
 * GameInfo, which therefore has to be initialised first; the last test shows what happens
 * otherwise. The fixture uses a 600 by 960 screen on a 375 by 512 stage, giving 1.6 and 1.875, and
 * the other tests choose screens with scales of their own.
 */
#include "layout/LayoutUtils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/Shape.h"
#include "layout/GameInfo.h"
#include "support/GameHarness.h"

namespace {

using tc::LayoutUtils;

// With x and y other than 0 the drawing lies away from the object's own origin, which the centring
// test needs.
eng::ShapePtr box(double x, double y, double w, double h) {
    auto s = std::make_shared<eng::Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// The portrait ratio keeps the sides as given; without it the longer side would become the width.
test::GameHarness::Options screen(double w, double h, const char* os = "Linux 5.15 Android") {
    test::GameHarness::Options o;
    o.device.os = os;
    o.device.screenWidth = w;
    o.device.screenHeight = h;
    o.device.appDescriptor = "<id>a</id>\n<aspectRatio>portrait</aspectRatio>\n";
    return o;
}

class LayoutUtilsTest : public ::testing::Test {
protected:
    test::GameHarness h{screen(600, 960)};
    void SetUp() override { h.initGameInfo(375, 512); }
};

TEST_F(LayoutUtilsTest, ScreenPixelsAndStageUnitsConvertPerAxis) {
    // 60 / 1.6 = 37.5 across but 60 / 1.875 = 32 down, so swapping the axes would show.
    EXPECT_DOUBLE_EQ(LayoutUtils::screenWidthToFlashWidth(60), 37.5);
    EXPECT_DOUBLE_EQ(LayoutUtils::screenHeightToFlashHeight(60), 32);
    EXPECT_DOUBLE_EQ(LayoutUtils::flashWidthToScreenWidth(37.5), 60);
    EXPECT_DOUBLE_EQ(LayoutUtils::flashHeightToScreenHeight(32), 60);
    EXPECT_DOUBLE_EQ(LayoutUtils::screenXToFlashX(600), 375);
    EXPECT_DOUBLE_EQ(LayoutUtils::screenYToFlashY(960), 512);
    EXPECT_DOUBLE_EQ(LayoutUtils::flashXToScreenX(375), 600);
    EXPECT_DOUBLE_EQ(LayoutUtils::flashYToScreenY(256), 480);
}

TEST_F(LayoutUtilsTest, AdjustSizeSqueezesTheAxisThatIsStretchedMoreAndResetSizeUndoesIt) {
    auto b = box(0, 0, 100, 100);
    // Height is stretched more, so it shrinks to 100 * 1.6 / 1.875, about 85.3. On the screen both
    // sides then measure 160.
    LayoutUtils::adjustSize(*b);
    EXPECT_DOUBLE_EQ(b->width(), 100);
    EXPECT_NEAR(b->height(), 100 * 1.6 / 1.875, 1e-9);
    LayoutUtils::resetSize(*b);
    EXPECT_NEAR(b->height(), 100, 1e-9);
}

TEST_F(LayoutUtilsTest, AdjustWidthToKeepsTheWidthAndCorrectsTheHeight) {
    auto b = box(0, 0, 50, 20);
    b->setScaleX(3);
    b->setScaleY(0.5);
    // The scales set before are dropped. 100 / 50 gives 2 for both axes, so the height is 20 * 2 =
    // 40 before the correction.
    LayoutUtils::adjustWidthTo(*b, 100);
    EXPECT_NEAR(b->width(), 100, 1e-9);
    EXPECT_NEAR(b->height(), 40 * 1.6 / 1.875, 1e-9);
    LayoutUtils::adjustHeightTo(*b, 40);
    EXPECT_NEAR(b->height(), 40, 1e-9);
    EXPECT_NEAR(b->width(), 100 * 1.875 / 1.6, 1e-9);
}

// Fitting divides by the object's size, which is 0 here. Without an early way out the scales would
// become infinite or NaN.
TEST_F(LayoutUtilsTest, AZeroSizeObjectIsLeftAlone) {
    auto empty = std::make_shared<eng::Shape>();
    empty->setScaleX(2);
    empty->setX(7);
    LayoutUtils::adjustWidthTo(*empty, 100);
    LayoutUtils::adjustHeightTo(*empty, 100);
    LayoutUtils::adjustSize(*empty);
    LayoutUtils::resetSize(*empty);
    LayoutUtils::adjustSizeToRec(*empty, {0, 0, 200, 100});
    EXPECT_EQ(empty->scaleX(), 2);
    EXPECT_EQ(empty->scaleY(), 1);
    EXPECT_EQ(empty->x(), 7);
    EXPECT_TRUE(std::isfinite(empty->scaleX()));
    // An empty pointer is accepted and ignored.
    LayoutUtils::adjustSize(std::shared_ptr<eng::DisplayObject>());
}

TEST_F(LayoutUtilsTest, EdgePositionsCutFractionsTowardZero) {
    // Edges are in screen pixels and the argument is a margin taken off: 960 - 10 = 950 at the
    // bottom, but 0 - 5 = -5 at the top.
    EXPECT_EQ(LayoutUtils::getStateTop(5), -5);
    EXPECT_EQ(LayoutUtils::getStateLeft(), 0);
    EXPECT_EQ(LayoutUtils::getStateBottom(10), 950);
    EXPECT_EQ(LayoutUtils::getStateRight(10), 590);
    EXPECT_EQ(LayoutUtils::getStateCenterX(), 300);
    EXPECT_EQ(LayoutUtils::getStateCenterY(1), 479);
}

TEST_F(LayoutUtilsTest, NamedRecordsPlaceObjects) {
    EXPECT_EQ(LayoutUtils::getGameObjInfo("logo"), std::nullopt);
    LayoutUtils::setGameObjInfo("logo", 10, 20, 0.5, 30);
    auto info = LayoutUtils::getGameObjInfo("logo");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->offsetX, 10);
    auto b = box(0, 0, 10, 10);
    b->setRotation(15);
    // Position and scale are overwritten while the rotation is added to the present one: 15 + 30 =
    // 45.
    LayoutUtils::setConfigInfo(*b, "logo");
    EXPECT_EQ(b->x(), 10);
    EXPECT_EQ(b->y(), 20);
    EXPECT_EQ(b->scaleX(), 0.5);
    EXPECT_EQ(b->scaleY(), 0.5);
    EXPECT_NEAR(b->rotation(), 45, 1e-9);
    LayoutUtils::setConfigInfo(*b, "missing");
    EXPECT_EQ(b->x(), 10);
    // Setting a known name again replaces the whole record, and the scale left out here becomes 1,
    // not the earlier 0.5.
    LayoutUtils::setGameObjInfo("logo");
    EXPECT_EQ(LayoutUtils::getGameObjInfo("logo")->scale, 1);
}

TEST(LayoutUtilsScales, WiderStretchSqueezesTheWidth) {
    // 750 / 375 = 2 and 768 / 512 = 1.5, so this time the width gives way: 100 * 1.5 / 2 = 75.
    test::GameHarness h(screen(750, 768));
    h.initGameInfo(375, 512);
    ASSERT_DOUBLE_EQ(tc::GameInfo::stageScaleX, 2);
    ASSERT_DOUBLE_EQ(tc::GameInfo::stageScaleY, 1.5);
    auto b = box(0, 0, 100, 100);
    LayoutUtils::adjustSize(*b);
    EXPECT_NEAR(b->width(), 75, 1e-9);
    EXPECT_NEAR(b->height(), 100, 1e-9);
}

TEST(LayoutUtilsScales, AdjustSizeToRecCentresTheBoundsWhateverTheRegistrationPoint) {
    // Screen and stage are the same size here, so both scales are 1 and no axis correction mixes
    // with the fitting.
    test::GameHarness h(screen(375, 512));
    h.initGameInfo(375, 512);
    auto b = box(-50, -50, 100, 100);
    LayoutUtils::adjustSizeToRec(*b, {0, 0, 200, 100});
    EXPECT_DOUBLE_EQ(b->scaleX(), 1);
    EXPECT_DOUBLE_EQ(b->x(), 100);
    EXPECT_DOUBLE_EQ(b->y(), 50);
    auto off = box(10, 0, 20, 40);
    // The smaller ratio wins: 50 / 40 = 1.25 against 50 / 20 = 2.5. The drawing starts 10 * 1.25 =
    // 12.5 right of the origin, so x is 112.5 - 12.5 = 100.
    LayoutUtils::adjustSizeToRec(*off, {100, 100, 50, 50});
    EXPECT_DOUBLE_EQ(off->scaleX(), 1.25);
    EXPECT_DOUBLE_EQ(off->x(), 100);  // bounds 112.5..137.5, centred in 100..150
    EXPECT_DOUBLE_EQ(off->y(), 100);
}

TEST(LayoutUtilsScales, OnADesktopEverythingConvertsToItself) {
    test::GameHarness h(screen(1920, 1080, "Windows 10"));
    h.initGameInfo(375, 512);
    EXPECT_DOUBLE_EQ(LayoutUtils::screenWidthToFlashWidth(123), 123);
    EXPECT_DOUBLE_EQ(LayoutUtils::flashHeightToScreenHeight(45), 45);
    auto b = box(0, 0, 30, 70);
    LayoutUtils::adjustSize(*b);
    EXPECT_DOUBLE_EQ(b->width(), 30);
    EXPECT_DOUBLE_EQ(b->height(), 70);
}

TEST(LayoutUtilsScales, ACentreOnAnOddScreenIsCutTowardZero) {
    test::GameHarness h(screen(601, 960));
    h.initGameInfo(375, 512);
    // Half of 601 is 300.5, and the fraction is dropped.
    EXPECT_EQ(LayoutUtils::getStateCenterX(), 300);
}

TEST(LayoutUtilsScales, BeforeInitConversionsAreNotNumbersAndEdgesZero) {
    test::GameHarness h;
    EXPECT_TRUE(std::isnan(LayoutUtils::screenWidthToFlashWidth(10)));
    EXPECT_EQ(LayoutUtils::getStateRight(), 0);
    auto b = box(0, 0, 10, 20);
    // Both scales are still 1 before init, so nothing is squeezed.
    LayoutUtils::adjustSize(*b);
    EXPECT_DOUBLE_EQ(b->height(), 20);
}

}  // namespace

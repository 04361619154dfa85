/*
 * Draws shapes into a Graphics without a renderer and checks the geometry it reports through
 * hitTest() and bounds(). A table gives each shape one point inside and one outside, and the
 * longer tests read the bounds back between drawing calls, since those have to follow line style,
 * clear() and curves.
 */
#include <gtest/gtest.h>

#include "engine/display/Graphics.h"

using namespace eng;

TEST(Graphics, ShapesHitWhereTheyAreDrawn) {
    struct Case {
        const char* name;
        void (*draw)(Graphics&);
        Point inside, outside;
    };
    // The outside points sit close enough to catch a plain box test. For the ellipse, (2, 2) lies
    // in the 40 by 20 box, but (18/20)² + (8/10)² = 1.45, which is over 1. The line of width 4
    // reaches 2 to each side, so 1.5 hits and 3 misses.
    const Case cases[] = {
        {"rect", [](Graphics& g) { g.beginFill(1); g.drawRect(10, 10, 20, 10); }, {11, 11}, {31, 11}},
        {"round rect corner", [](Graphics& g) { g.beginFill(1); g.drawRoundRect(0, 0, 40, 40, 20); }, {20, 1}, {1, 1}},
        {"ellipse", [](Graphics& g) { g.beginFill(1); g.drawEllipse(0, 0, 40, 20); }, {20, 10}, {2, 2}},
        {"triangle path", [](Graphics& g) {
             g.beginFill(1);
             g.moveTo(0, 0);
             g.lineTo(40, 0);
             g.lineTo(0, 40);
             g.endFill();
         }, {5, 5}, {30, 30}},
        {"line only", [](Graphics& g) {
             g.lineStyle(4, 0);
             g.moveTo(0, 0);
             g.lineTo(100, 0);
         }, {50, 1.5}, {50, 3}},
        {"fill of alpha 0 still hits", [](Graphics& g) { g.beginFill(0, 0); g.drawRect(0, 0, 10, 10); }, {5, 5}, {15, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics g;
        c.draw(g);
        EXPECT_TRUE(g.hitTest(c.inside));
        EXPECT_FALSE(g.hitTest(c.outside));
    }
}

TEST(Graphics, BoundsIncludeHalfTheLineAndClearEmptiesThem) {
    Graphics g;
    int changes = 0;
    g.setOnChange([&] { ++changes; });
    g.lineStyle(4, 0x000000);
    g.beginFill(0xffffff);
    g.drawRect(0, 0, 10, 10);
    EXPECT_EQ(g.bounds(), (Rect{-2, -2, 14, 14}));
    g.lineStyle();  // no line for what follows
    g.drawRect(20, 0, 5, 5);
    // The second rect ends at 25 with no line added, so the width is 25 - (-2) = 27.
    EXPECT_EQ(g.bounds(), (Rect{-2, -2, 27, 14}));
    EXPECT_GT(changes, 0);
    g.clear();
    EXPECT_TRUE(g.empty());
    EXPECT_TRUE(g.bounds().isEmpty());
    EXPECT_FALSE(g.hitTest({5, 5}));
    // Moves without fill or line draw nothing.
    g.moveTo(0, 0);
    g.lineTo(10, 10);
    EXPECT_TRUE(g.bounds().isEmpty());
    // A line still being drawn: bounds asked for between its points follow each point.
    g.lineStyle(2, 0x000000);
    g.moveTo(0, 0);
    g.lineTo(10, 0);
    EXPECT_EQ(g.bounds(), (Rect{-1, -1, 12, 2}));
    g.lineTo(10, 30);
    EXPECT_EQ(g.bounds(), (Rect{-1, -1, 12, 32}));
    g.curveTo(40, 30, 40, 0);
    // The curve ends at its largest x, 40, and half of the line width 2 adds 1.
    EXPECT_EQ(g.bounds().right(), 41);
}

TEST(Graphics, CurvesStayBetweenTheirEndsAndControlPoints) {
    Graphics g;
    g.beginFill(1);
    g.moveTo(0, 0);
    g.curveTo(50, 100, 100, 0);
    g.endFill();
    Rect b = g.bounds();
    EXPECT_DOUBLE_EQ(b.x, 0);
    EXPECT_DOUBLE_EQ(b.right(), 100);
    EXPECT_NEAR(b.bottom(), 50, 1e-9);  // a quadratic reaches half way to its control point
    EXPECT_TRUE(g.hitTest({50, 40}));
}

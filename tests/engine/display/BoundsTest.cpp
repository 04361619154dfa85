/*
 * Pins down how the size and position of display objects are measured, and how hit tests build on
 * that. Small drawn shapes are placed under moved, scaled or rotated parents, and their rectangles
 * are then read in different coordinate spaces. Setting a width or height works backwards from the
 * same measurements to a scale. Hidden objects are measured and hit like visible ones.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "support/TestWorld.h"

using namespace eng;

namespace {

ShapePtr box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// The fill is left open without endFill(); the circle must still count for bounds and hit tests.
ShapePtr disc(double cx, double cy, double r) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xff0000);
    s->graphics().drawCircle(cx, cy, r);
    return s;
}

// Compares with a small tolerance, since rotated bounds go through floating-point sines and
// cosines.
void expectRect(const Rect& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

}  // namespace

TEST(Bounds, GetBoundsInOwnParentAndStageSpace) {
    test::TestWorld world;
    auto parent = std::make_shared<Sprite>();
    parent->setX(100);
    parent->setY(50);
    parent->setScaleX(2);
    parent->setScaleY(2);
    auto child = box(0, 0, 10, 20);
    child->setX(5);
    child->setY(5);
    parent->addChild(child);
    world.stage().addChild(parent);

    expectRect(child->getBounds(child.get()), 0, 0, 10, 20);
    expectRect(child->getBounds(parent.get()), 5, 5, 10, 20);
    // The parent's scale applies before its position: x is 100 + 5 * 2 = 110, y is 50 + 5 * 2 =
    // 60, and the size doubles to 20 x 40.
    expectRect(child->getBounds(&world.stage()), 110, 60, 20, 40);
    expectRect(parent->getBounds(&world.stage()), 110, 60, 20, 40);
    expectRect(world.stage().getBounds(child.get()), 0, 0, 10, 20);  // from the stage into the child
    // Width is measured in the parent's space. It includes the object's own scale, 10 * 2 = 20
    // here, but not that of its ancestors, so the child stays at 10.
    EXPECT_DOUBLE_EQ(parent->width(), 20);
    EXPECT_DOUBLE_EQ(child->width(), 10);

    child->setRotation(90);  // the box now lies to the left of its origin
    // A quarter turn takes (x, y) to (-y, x), so the 10 x 20 box covers x -20 to 0 and y 0 to 10;
    // its position then adds 5 to both.
    expectRect(child->getBounds(parent.get()), -15, 5, 20, 10);
}

TEST(Bounds, IgnoreVisibility) {
    test::TestWorld world;
    auto parent = std::make_shared<Sprite>();
    auto a = box(0, 0, 10, 10);
    auto b = box(90, 0, 10, 10);
    parent->addChild(a);
    parent->addChild(b);
    world.stage().addChild(parent);
    b->setVisible(false);
    parent->setVisible(false);
    EXPECT_DOUBLE_EQ(parent->width(), 100);
    expectRect(b->getBounds(&world.stage()), 90, 0, 10, 10);
}

TEST(Bounds, WidthAndHeightSettersRescale) {
    struct Case {
        const char* name;
        double scaleX, scaleY, rotation;
        double setW, setH;
        double wantScaleX, wantScaleY;
    };
    // The content is 20 x 10.
    const Case cases[] = {
        {"plain", 1, 1, 0, 40, 5, 2, 0.5},
        {"from scale", 3, 3, 0, 10, 10, 0.5, 1},
        {"from scale zero", 0, 0, 0, 30, 20, 1.5, 2},
        {"flipped keeps its side", -1, 1, 0, 40, 10, -2, 1},
    };
    // The wanted scale is the new size over the unscaled content, for instance 40 / 20 = 2.
    // Working from the current size instead would divide by zero in the case that starts at scale
    // 0. The flipped case gets the same 2 but keeps its minus sign.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = box(0, 0, 20, 10);
        s->setScaleX(c.scaleX);
        s->setScaleY(c.scaleY);
        s->setRotation(c.rotation);
        s->setWidth(c.setW);
        s->setHeight(c.setH);
        EXPECT_NEAR(s->scaleX(), c.wantScaleX, 1e-9);
        EXPECT_NEAR(s->scaleY(), c.wantScaleY, 1e-9);
        EXPECT_NEAR(s->width(), c.setW, 1e-9);
        EXPECT_NEAR(s->height(), c.setH, 1e-9);
    }
    auto empty = std::make_shared<Sprite>();
    // With a content width of 0 no scale can give 50, so the scale has to stay as it was.
    empty->setWidth(50);  // nothing to scale
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
    EXPECT_DOUBLE_EQ(empty->width(), 0);
}

TEST(Bounds, HitTestPointUsesTheBoundingBoxAndIgnoresVisibility) {
    test::TestWorld world;
    auto d = disc(50, 50, 50);  // bounding box 0..100
    world.stage().addChild(d);
    EXPECT_TRUE(d->hitTestPoint(50, 50));
    // This point is about 64 from the centre, beyond the radius of 50.
    EXPECT_TRUE(d->hitTestPoint(5, 5));          // corner of the box, outside the disc
    EXPECT_FALSE(d->hitTestPoint(5, 5, true));   // the drawn shape does not reach it
    EXPECT_TRUE(d->hitTestPoint(50, 50, true));
    EXPECT_FALSE(d->hitTestPoint(120, 50));
    d->setVisible(false);
    EXPECT_TRUE(d->hitTestPoint(5, 5));
    EXPECT_TRUE(d->hitTestPoint(50, 50, true));
}

TEST(Bounds, HitTestObjectComparesStageBoundingBoxes) {
    test::TestWorld world;
    auto left = std::make_shared<Sprite>();
    auto right = std::make_shared<Sprite>();
    left->setX(10);
    right->setX(200);
    right->setY(95);
    // Half scale narrows b to 50 pixels around x 200, while its height stays 100 from y 95 on.
    right->setScaleX(0.5);
    world.stage().addChild(left);
    world.stage().addChild(right);
    auto a = disc(50, 50, 50);  // stage box 10..110
    auto b = disc(0, 50, 50);   // stage box 175..225 x 95..195
    left->addChild(a);
    right->addChild(b);
    // The boxes share y 95 to 100, but a ends at x 110 and b begins at 175.
    EXPECT_FALSE(a->hitTestObject(*b));
    a->setX(70);  // stage box 80..180 x 0..100: the corners of the boxes meet, the discs do not
    // The boxes now overlap in x 175 to 180 and y 95 to 100, which is enough without any drawn
    // pixels meeting.
    EXPECT_TRUE(a->hitTestObject(*b));
    EXPECT_TRUE(b->hitTestObject(*a));
    b->setVisible(false);
    left->setVisible(false);
    EXPECT_TRUE(a->hitTestObject(*b));
}

/*
 * Checks the arithmetic under the display tree: composing and inverting matrices, combining
 * rectangles, converting points between nested objects and normalising angles. Results are
 * compared with values worked out by hand or with the point that went in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/Geometry.h"
#include "engine/display/Sprite.h"
#include "support/TestWorld.h"

using namespace eng;

TEST(Geometry, MatrixScalesThenRotatesThenTranslates) {
    Matrix m = Matrix::compose(10, 20, 2, 3, 90);
    // Step by step, (1, 1) is scaled to (2, 3), turned by 90 degrees to (-3, 2) and moved to (7,
    // 22). Another order of steps would give another point.
    Point p = m.apply(1, 1);
    EXPECT_NEAR(p.x, 10 - 3, 1e-9);
    EXPECT_NEAR(p.y, 20 + 2, 1e-9);
    Point back = m.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 1, 1e-9);
    // then(): the left matrix applies first.
    Point q = Matrix::scale(2, 2).then(Matrix::translation(5, 0)).apply(1, 1);
    // Doubling first gives (2, 2), then the shift gives (7, 2); the other way round x would be 12.
    EXPECT_EQ(q, (Point{7, 2}));
}

TEST(Geometry, ACollapsedMatrixMapsEveryPointToNowhere) {
    // A zero scale cannot be undone. NaN fails every ordered comparison, so such a point lies
    // inside no range.
    Point p = Matrix::scale(0, 1).inverted().apply(3, 4);
    EXPECT_TRUE(std::isnan(p.x));
    EXPECT_TRUE(std::isnan(p.y));
}

TEST(Geometry, RectUnionIntersectionAndContainment) {
    Rect a{0, 0, 10, 10}, b{5, 5, 10, 10}, far{20, 20, 1, 1}, empty{3, 3, 0, 0};
    EXPECT_EQ(a.unite(b), (Rect{0, 0, 15, 15}));
    EXPECT_EQ(a.unite(empty), a);  // an empty rect adds nothing
    EXPECT_EQ(empty.unite(b), b);
    EXPECT_TRUE(a.intersects(b));
    EXPECT_FALSE(a.intersects(far));
    EXPECT_FALSE(a.intersects(Rect{10, 0, 5, 5}));  // touching edges do not meet
    EXPECT_TRUE(a.contains(0, 0));
    // The left and top edges belong to the rectangle, the right and bottom edges do not.
    EXPECT_FALSE(a.contains(10, 5));
    EXPECT_DOUBLE_EQ(Point::distance({0, 0}, {3, 4}), 5);
}

TEST(Geometry, LocalToGlobalAndBackThroughNestedTransforms) {
    test::TestWorld world;
    auto outer = std::make_shared<Sprite>();
    outer->setX(100);
    outer->setY(40);
    outer->setRotation(30);
    outer->setScaleX(2);
    auto inner = std::make_shared<Sprite>();
    inner->setX(-7);
    inner->setScaleY(0.5);
    inner->setRotation(-75);
    outer->addChild(inner);
    world.stage().addChild(outer);
    for (Point p : {Point{0, 0}, Point{12.5, -3}, Point{-40, 80}}) {
        Point g = inner->localToGlobal(p);
        Point l = inner->globalToLocal(g);
        EXPECT_NEAR(l.x, p.x, 1e-9);
        EXPECT_NEAR(l.y, p.y, 1e-9);
    }
    Point origin = inner->localToGlobal({0, 0});
    // The inner origin (-7, 0) is doubled in x by the outer scale to -14, turned by 30 degrees and
    // then moved, giving about (87.88, 33).
    EXPECT_NEAR(origin.x, 100 - 7 * 2 * std::cos(M_PI / 6), 1e-9);
    EXPECT_NEAR(origin.y, 40 - 7 * 2 * std::sin(M_PI / 6), 1e-9);
}

TEST(Geometry, RotationIsKeptWithinAHalfTurnEitherWay) {
    struct Case {
        double set, want;
    };
    // The range runs from just above -180 up to and including 180, so -180 becomes 180; 190 - 360
    // gives -170.
    const Case cases[] = {{0, 0}, {190, -170}, {-190, 170}, {180, 180}, {-180, 180}, {720 + 45, 45}};
    for (const auto& c : cases) {
        Sprite s;
        s.setRotation(c.set);
        EXPECT_DOUBLE_EQ(s.rotation(), c.want) << c.set;
    }
}

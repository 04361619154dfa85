/*
 * Tries to build masks that lead back to the object they mask, and checks that the offending call
 * leaves the mask unset while bounds and hit tests still work.
 */
#include <gtest/gtest.h>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "support/TestWorld.h"

using namespace eng;

namespace {
std::shared_ptr<Sprite> box(double w) {
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(0, 0, w, w);
    return s;
}
}  // namespace

// Masks that would loop back on the masked object are refused, so bounds and hit tests end.
TEST(MaskCycle, SelfAncestorAndMutualMasksAreRefused) {
    test::TestWorld world;
    auto outer = box(100);
    auto inner = box(50);
    outer->addChild(inner);
    world.stage().addChild(outer);

    inner->setMask(inner);
    EXPECT_EQ(inner->mask(), nullptr);
    // The ancestor contains the masked object, so measuring one would need the other.
    inner->setMask(outer);
    EXPECT_EQ(inner->mask(), nullptr);

    auto a = box(10), b = box(20);
    world.stage().addChild(a);
    world.stage().addChild(b);
    a->setMask(b);
    // a already depends on b, so this second link would close the loop. Only it is refused; the
    // first mask stays in place.
    b->setMask(a);
    EXPECT_EQ(a->mask(), b);
    EXPECT_EQ(b->mask(), nullptr);
    EXPECT_DOUBLE_EQ(a->width(), 10);
    EXPECT_TRUE(a->hitTestPoint(5, 5, true));
}

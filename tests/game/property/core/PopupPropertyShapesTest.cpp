#include <gtest/gtest.h>

#include <string>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "game/layout/ScreenShapes.h"
#include "layout/GameInfo.h"
#include "property/PropertyManager.h"
#include "property/core/PopupProperty.h"
#include "support/GameHarness.h"

namespace test {
namespace {

using tc::PopupProperty;

constexpr double W = 375, H = 512;
constexpr double ZOOM_MS = 700;

GameHarness::Options on(const ScreenShape& s) {
    GameHarness::Options o;
    o.device = s.device;
    return o;
}

// A popup on every screen shape: whatever the stretch of the screen, the whole popup (so the
// close button in its corner) lies on the stage, and it is as large as its share allows.
class PopupPropertyShapes : public ::testing::TestWithParam<ScreenShape> {
protected:
    PopupPropertyShapes() : harness(on(GetParam())) { harness.initGameInfo(); }
    ~PopupPropertyShapes() override { tc::PropertyManager::resetForTests(); }

    std::shared_ptr<eng::Sprite> panel(double w, double h) {
        auto p = std::make_shared<eng::Sprite>();
        auto art = std::make_shared<eng::Shape>();
        art->graphics().beginFill(0x22aa55);
        art->graphics().drawRect(0, 0, w, h);
        art->graphics().endFill();
        p->addChild(art);
        harness.stage().addChild(p);
        return p;
    }

    GameHarness harness;
};

TEST_P(PopupPropertyShapes, ThePopupLiesOnTheStageAndTakesItsShare) {
    struct Case {
        const char* name;
        double w, h, share;
    } cases[] = {
        {"a wide panel", 300, 100, 0.6},
        {"a tall panel", 100, 400, 0.6},
        {"a panel of nearly the stage's shape, almost full size", 375, 470, 0.98},
        {"a panel a little narrower than the stage, almost full size", 340, 512, 0.98},
        {"a square panel, almost full size", 300, 300, 0.98},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = panel(c.w, c.h);
        auto popup = std::make_shared<PopupProperty>(false, nullptr, c.share);
        tc::PropertyManager::addProperty(target, popup, "panel");
        harness.advance(ZOOM_MS);
        ASSERT_TRUE(popup->uiContainer);
        eng::Rect r = popup->uiContainer->getBounds(&harness.stage());
        EXPECT_GE(r.x, -0.5);
        EXPECT_GE(r.y, -0.5);
        EXPECT_LE(r.x + r.width, W + 0.5);
        EXPECT_LE(r.y + r.height, H + 0.5);
        // One side takes its share of the design area, or the other side as much as it may take.
        const double slack = 1;
        const bool fullShare = r.width >= W * c.share - slack || r.height >= H * c.share - slack;
        const bool fullOther = r.width >= W * PopupProperty::FIT_SHARE - slack || r.height >= H * PopupProperty::FIT_SHARE - slack;
        EXPECT_TRUE(fullShare || fullOther) << r.width << "x" << r.height;
        tc::PropertyManager::removeProperty("panel");
        harness.advance(ZOOM_MS);
        target->removeFromParent();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PopupPropertyShapes, ::testing::ValuesIn(screenShapes()), ShapeName());

}  // namespace
}  // namespace test

/*
 * Moves a paged tool strip and its plate with the clock and checks where they come to rest. A cure
 * module with one spot and one tool sends its status and all-cleaned events to the strip, so
 * dragging the tool lowers the plate and finishing it parks the strip and turns the page. Other
 * tests call the strip's moves directly to see how overlapping ones combine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Sprite.h"
#include "game/cure/CureFixture.h"
#include "levels/common/PagedToolStrip.h"
#include "modules/cure/ToolItemProperty.h"

namespace {

using tc::PagedToolStrip;

// A strip of n pages (each 375 wide once scaled), 100 high above its origin, with a plate and
// one framework tool per page over a spot on the stage.
class PagedToolStripTest : public test::CureFixture {
protected:
    void build(const tc::StripLayout& layout) {
        auto clip = std::make_shared<eng::Sprite>();
        auto plate = std::make_shared<eng::Sprite>();
        plate->setName(layout.plateName);
        plate->graphics().beginFill(0xddeeff);
        plate->graphics().drawRect(0, -100, 375.0 * layout.pages, 100);
        plate->graphics().endFill();
        clip->addChild(plate);
        stage().addChild(clip);
        spot = spotClip("dirty1_1", 4, 150, 150);
        auto toolClip1 = toolClip("tool1", 180, -50, 30, clip.get());
        // The strip is built on a clip that already holds the plate and the tool, the plate being
        // named as the layout asks.
        strip = std::make_shared<PagedToolStrip>(layout, clip);
        module = std::make_shared<tc::CureModule>();
        module->showTip = false;
        module->addCureItemUI(spot);
        tool = module->addToolItemUI(toolClip1, tc::ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED);
        module->addEventListener(tc::CureEvent::TOOL_STATUS_CHANGE, eng::on(strip.get(), &PagedToolStrip::toolStatusChangeHandler));
        module->addEventListener(tc::CureEvent::TOOL_ALL_DIRTY_CLEANED, eng::on(strip.get(), &PagedToolStrip::toolAllDirtyCleanedHandler));
    }
    double y() const { return strip->strip()->y(); }

    std::shared_ptr<PagedToolStrip> strip;
    std::shared_ptr<eng::TimelineClip> spot;
    std::shared_ptr<tc::CureModule> module;
    tc::ToolItemPtr tool;
};

TEST_F(PagedToolStripTest, WaitsParkedRisesAndMovesOnOnePageAfterAFinishedTool) {
    build(tc::strip_layouts::ZL02_BODY);
    EXPECT_NEAR(strip->strip()->width(), 6 * 375, 1e-6);
    // Parked means lowered by the tool height: with a height of 100 the origin goes from 512 to
    // 612. Rising brings it back to 512.
    EXPECT_DOUBLE_EQ(y(), 512 + strip->toolMcH());
    strip->rise(0.8, eng::Ease::backOut);
    world().advance(1400);
    EXPECT_DOUBLE_EQ(y(), 512);
    EXPECT_EQ(strip->page(), 1);

    pressAndMove(*tool->ui(), centre(*spot));
    EXPECT_TRUE(strip->plateDown()) << "a dragged tool drops the plate";
    world().advance(200);
    EXPECT_DOUBLE_EQ(y(), 512 + strip->toolMcH()) << "the finished tool parks the strip at once";
    EXPECT_FALSE(strip->plateDown()) << "and raises the plate out of sight";
    world().release();
    // 700 ms after the drag the page is unchanged, and 1100 ms later it has turned and risen
    // again. The two checks fence in the pause between parking and return.
    world().advance(500);
    EXPECT_EQ(strip->page(), 1) << "still waiting";
    world().advance(1100);
    EXPECT_EQ(strip->page(), 2);
    EXPECT_DOUBLE_EQ(y(), 512);
}

TEST_F(PagedToolStripTest, PageMovesAddUpWhenTheyOverlap) {
    build(tc::strip_layouts::ZL02_HEART);
    strip->rise();
    world().advance(600);
    strip->advance();
    // The second advance starts before the first has moved anything, and back() interrupts them
    // after 300 ms. The moves must build on the intended page: 1 + 2 - 1 = 2. Working from the
    // position reached so far would lose a page.
    strip->advance();
    world().advance(300);
    strip->back();
    world().advance(1500);
    EXPECT_EQ(strip->page(), 2) << "two on, one back";
    EXPECT_DOUBLE_EQ(y(), 512);
}

TEST_F(PagedToolStripTest, ThePlateEndsWhereTheLatestCallSendsIt) {
    build(tc::strip_layouts::ZL05_TRAY);
    EXPECT_DOUBLE_EQ(strip->strip()->x(), 375.0 / 2);
    double rest = strip->toolPlateY();
    // Passing false lowers the plate by its own height and true returns it to rest. Reversing
    // after 100 ms checks that the unfinished lowering does not pull the plate down later.
    strip->toolHideDisplay(false);
    world().advance(100);
    strip->toolHideDisplay(true);
    world().advance(400);
    EXPECT_DOUBLE_EQ(strip->plate()->y(), rest);
    strip->toolHideDisplay(false);
    world().advance(400);
    EXPECT_DOUBLE_EQ(strip->plate()->y(), rest + strip->plate()->height());
}

}  // namespace

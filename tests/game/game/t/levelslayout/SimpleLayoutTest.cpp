/*
 * Lays out a small level-select scene with the fixed, centred and base layouts and checks what
 * each does to its pages. The fixture builds three pages of two buttons side by side under one
 * scene, and lists them as PageItem and LevelItem objects. A test passes both lists to layout(),
 * then reads the page positions, visibility and parents, and in two cases calls refreshUI() to see
 * that nothing moves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameError.h"
#include "engine/display/Sprite.h"
#include "game/t/GameConfigBase.h"
#include "game/t/levelslayout/CenterLayout.h"
#include "game/t/levelslayout/FixScreenLayout.h"
#include "game/t/levelslayout/LayoutTypes.h"
#include "property/PropertyManager.h"
#include "support/GameHarness.h"

namespace {

class SimpleLayoutTest : public ::testing::Test {
protected:
    static test::GameHarness::Options phone() {
        test::GameHarness::Options o;
        o.device.screenWidth = 750;
        o.device.screenHeight = 1334;
        o.device.dpi = 320;
        return o;
    }
    void SetUp() override {
        tc::GameConfigBase::resetForTests();
        // One entry for each of the six buttons below, set before the LevelItem objects are made.
        tc::GameConfigBase::LEVELS = std::vector<tc::LevelEntry>(6);
        harness.initGameInfo(375, 512);
        scene = std::make_shared<eng::Sprite>();
        harness.stage().addChild(scene);
        for (int p = 1; p <= 3; ++p) {
            auto page = std::make_shared<eng::TimelineClip>();
            page->setName("page_" + std::to_string(p));
            page->graphics().beginFill(0xDDEEFF);
            page->graphics().drawRect(0, 0, 375, 512);
            page->graphics().endFill();
            page->setX(375.0 * (p - 1));
            // The first page starts hidden and the others shown, so a test can tell a layout that
            // sets the visibility from one that leaves it alone.
            page->setVisible(p != 1);
            scene->addChild(page);
            pages.push_back(std::make_shared<tc::PageItem>(page));
            for (int b = 1; b <= 2; ++b) {
                auto button = std::make_shared<eng::TimelineClip>();
                // Numbers run on across the pages: button 2 of page 3 is (3 - 1) * 2 + 2 =
                // level_6, found at levels[5].
                button->setName("level_" + std::to_string((p - 1) * 2 + b));
                button->graphics().beginFill(0xFF8800);
                button->graphics().drawRect(0, 0, 60, 60);
                button->graphics().endFill();
                button->setX(50.0 + 120 * b);
                button->setY(200);
                page->addChild(button);
                levels.push_back(std::make_shared<tc::LevelItem>(button));
            }
        }
    }
    void TearDown() override {
        // The level items are let go before the static state is reset, so the list holds none of
        // them when that happens.
        levels.clear();
        tc::PropertyManager::resetForTests();
        tc::GameConfigBase::resetForTests();
    }
    test::GameHarness harness{phone()};
    std::shared_ptr<eng::Sprite> scene;
    std::vector<tc::PageItemPtr> pages;
    std::vector<tc::LevelItemPtr> levels;
};

TEST_F(SimpleLayoutTest, TheFixedScreenShowsTheFirstPageAsDrawnAndDropsTheOthers) {
    tc::FixScreenLayout layout;
    EXPECT_EQ(layout.type(), tc::LayoutTypes::FIX_SCREEN);
    layout.layout(pages, levels);
    EXPECT_EQ(layout.currentPage(), pages[0]);
    EXPECT_TRUE(pages[0]->ui()->visible());
    EXPECT_EQ(pages[0]->ui()->x(), 0);
    EXPECT_EQ(pages[0]->ui()->y(), 0);
    // A dropped page only loses its parent; the list still owns its item, so ui() stays readable.
    EXPECT_EQ(pages[1]->ui()->parentRaw(), nullptr);
    EXPECT_EQ(pages[2]->ui()->parentRaw(), nullptr);
    EXPECT_EQ(levels[5]->ui()->stage(), nullptr) << "its buttons are not seen, though still listed";
    EXPECT_EQ(levels[1]->ui()->x(), 290) << "buttons stay where the art put them";

    layout.refreshUI(levels[1]);
    EXPECT_EQ(pages[0]->ui()->x(), 0);
}

// The width is 375 less 10 on either side. The page keeps its proportions in screen pixels, not in
// stage units: 355 units are 710 pixels wide, 710 * 512 / 375 = 969.4 pixels high, and 969.4 /
// 2.605 = 372.06 units. Centring then gives y = (512 - 372.06) / 2 = 69.97.
TEST_F(SimpleLayoutTest, TheCentredLayoutFitsTheFirstPageToTheWidthAndCentresIt) {
    tc::CenterLayout layout;
    EXPECT_EQ(layout.type(), tc::LayoutTypes::CENTER);
    layout.layout(pages, levels);
    const auto& page = pages[0]->ui();
    EXPECT_NEAR(page->width(), 355, 1e-6);
    EXPECT_NEAR(page->x(), 10, 1e-6);
    EXPECT_NEAR(page->height(), 372.06, 0.01);
    EXPECT_NEAR(page->y(), 69.97, 0.01);
    EXPECT_FALSE(page->visible()) << "its visibility stays as drawn";
    EXPECT_EQ(pages[2]->ui()->parentRaw(), nullptr);
    double y = page->y();
    layout.refreshUI(levels[0]);
    EXPECT_EQ(page->y(), y);
}

// Type 0 and a null current page are what a layout reports until a derived class supplies its own.
TEST_F(SimpleLayoutTest, TheBaseLayoutKeepsTheListsAndHasNoType) {
    tc::LayoutBase base;
    EXPECT_EQ(base.type(), 0);
    base.layout(pages, levels);
    EXPECT_EQ(base.currentPage(), nullptr);
    EXPECT_EQ(pages[1]->ui()->parentRaw(), scene.get()) << "the base moves nothing";
}

// Both layouts work on the first page, so an empty page list is an error and not a layout with
// nothing to do.
TEST_F(SimpleLayoutTest, ASceneWithoutAFirstPageCannotBeLaidOut) {
    tc::FixScreenLayout fix;
    tc::CenterLayout centre;
    EXPECT_THROW(fix.layout({}, levels), eng::GameError);
    EXPECT_THROW(centre.layout({}, levels), eng::GameError);
}

}  // namespace

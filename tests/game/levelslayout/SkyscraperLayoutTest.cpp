#include "game/t/levelslayout/SkyscraperLayout.h"

#include "game/levelslayout/LayoutFixture.h"

namespace {

using tc::SkyscraperLayout;

class SkyscraperLayoutTest : public test::LayoutFixture {
protected:
    // The correction of this stage squeezes heights by 2 / 2.60546875.
    static double squeeze() { return 2 / (1334 / 512.0); }

    // A page that is `tall` units high once corrected, with levels 1 and 2 at the given depths
    // below its top edge (also after the correction).
    std::shared_ptr<SkyscraperLayout> tower(double tall, double depth1 = 100, double depth2 = 200) {
        buildScene(tc::LayoutTypes::SKYSCRAPER, {2}, 375, tall / squeeze(), 120, 80);
        card(0)->setY(depth1 / squeeze());
        card(1)->setY(depth2 / squeeze());
        return lay<SkyscraperLayout>();
    }
};

TEST_F(SkyscraperLayoutTest, ATallPageStandsOnTheBottomEdgeAndARefreshGlidesItsLevelToTheMiddle) {
    auto layout = tower(1500, 600, 1300);
    EXPECT_EQ(layout->type(), 5);
    EXPECT_EQ(layout->currentPage(), pages[0]);
    EXPECT_NEAR(page(0)->height(), 1500, 1e-9);
    EXPECT_NEAR(page(0)->x(), 0, 1e-9);
    EXPECT_NEAR(page(0)->y(), -988, 1e-9);

    layout->refreshUI(levels[0]);
    world().advance(400);
    EXPECT_NEAR(page(0)->y(), -988, 1e-9) << "the glide waits 0.5 s";
    world().advance(300);
    EXPECT_GT(page(0)->y(), -988);
    world().advance(700);
    EXPECT_NEAR(page(0)->y(), -344, 1e-9);
    EXPECT_NEAR(stagePointOf(*card(0)).y, 256, 1e-9);

    // The second level would need the page to go past its bottom edge: it stays on the edge.
    layout->refreshUI(levels[1]);
    world().advance(1400);
    EXPECT_NEAR(page(0)->y(), -988, 1e-9);
}

TEST_F(SkyscraperLayoutTest, APageThatFitsStaysOnTheBottomEdgeAndIsNeverDragged) {
    auto layout = tower(400);
    EXPECT_NEAR(page(0)->y(), 112, 1e-9);
    world().press(100, 300);
    world().move(100, 200);
    world().move(100, 100);
    world().release(100, 100);
    EXPECT_NEAR(page(0)->y(), 112, 1e-9);
    layout->refreshUI(levels[1]);
    world().advance(1500);
    EXPECT_NEAR(page(0)->y(), 112, 1e-9);
}

TEST_F(SkyscraperLayoutTest, TheDragIsHeldSoNeitherEdgeComesInsideTheStage) {
    tower(1500);
    const double x = page(0)->x();
    world().press(100, 300);
    world().move(100, -700);  // up: the bottom edge is already on the stage's
    EXPECT_NEAR(page(0)->y(), -988, 1e-9);
    world().move(160, 800);
    EXPECT_NEAR(page(0)->y(), -488, 1e-9);
    EXPECT_EQ(page(0)->x(), x) << "only up and down";
    world().move(100, 2300);
    EXPECT_NEAR(page(0)->y(), 0, 1e-9);
    world().move(100, 1000);
    EXPECT_NEAR(page(0)->y(), -288, 1e-9);
    // Let go outside the window: the stage still hears it, and the drag is over.
    world().release(100, 1000);
    world().move(100, 200);
    EXPECT_NEAR(page(0)->y(), -288, 1e-9);
    // The page stays where it was let go: no inertia, no snapping.
    world().advance(2000);
    EXPECT_NEAR(page(0)->y(), -288, 1e-9);
}

TEST_F(SkyscraperLayoutTest, APressDuringTheGlideStopsItAndTheFingerAloneMovesThePage) {
    auto layout = tower(1500, 600, 1300);
    layout->refreshUI(levels[0]);
    world().advance(800);
    double caught = page(0)->y();
    ASSERT_GT(caught, -988);
    ASSERT_LT(caught, -344);
    world().press(200, 400);
    world().advance(1000);
    EXPECT_NEAR(page(0)->y(), caught, 1e-9);
    world().move(200, 420);
    EXPECT_NEAR(page(0)->y(), caught + 20, 1e-9);
    world().release(200, 420);
    world().advance(1000);
    EXPECT_NEAR(page(0)->y(), caught + 20, 1e-9);

    // A press in the glide's delay stops it as well.
    layout->refreshUI(levels[1]);
    world().advance(200);
    world().tap(200, 400);
    world().advance(1500);
    EXPECT_NEAR(page(0)->y(), caught + 20, 1e-9);
}

TEST_F(SkyscraperLayoutTest, ALevelOfTheTowerIsTappedWhereItStands) {
    auto layout = tower(1500, 600, 1300);
    layout->refreshUI(levels[0]);
    world().advance(1500);
    tapAt(stagePointOf(*card(0)));
    EXPECT_EQ(selected, std::vector<int>{1});
    // A drag that starts on a level and moves 20 units or more selects nothing.
    eng::Point p = stagePointOf(*card(0));
    world().press(p.x, p.y);
    world().move(p.x, p.y + 25);
    world().release(p.x, p.y + 25);
    EXPECT_EQ(selected, std::vector<int>{1});
}

TEST_F(SkyscraperLayoutTest, TheTestTowerIsCentredAndStandsOnTheBottom) {
    buildScene("layout5", tc::LayoutTypes::SKYSCRAPER);
    double drawn = page(0)->height();
    lay<SkyscraperLayout>();
    EXPECT_NEAR(page(0)->height(), drawn * squeeze(), 1e-6);
    EXPECT_NEAR(page(0)->x() + page(0)->width() / 2, 375 / 2.0, 1e-9);
    EXPECT_NEAR(page(0)->y() + page(0)->height(), 512, 1e-9);
}

}  // namespace

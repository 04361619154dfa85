/*
 * Checks how a page of level cards is arranged as a grid. gridFor turns a card count and the stage
 * size held in GameInfo into rows, columns, limits and gaps; layout then sizes the cards to those
 * limits and places them row by row. The stage therefore has to be set up by the fixture before
 * gridFor is asked. Separate fixtures supply a tall, a wide and a square stage, because the
 * proportions decide both the row count and the side that cards are sized by.
 */
#include "game/t/levelslayout/CardLayout4001.h"

#include "game/levelslayout/LayoutFixture.h"
#include "support/NamedCase.h"

namespace {

using tc::CardLayout4001;

class CardLayout4001Test : public test::LayoutFixture {};

TEST_F(CardLayout4001Test, SixCardsOnAPhoneGiveTheWorkedGrid) {
    // The figures hang together with fractions cut off: 450 / 3 = 150 per row, less the gap of
    // 7.676 gives 142; 335 / 2 = 167 per column, less the gap of 10 gives 157.
    auto g = CardLayout4001::gridFor(6);
    EXPECT_EQ(g.rows, 3);
    EXPECT_EQ(g.columns, 2);
    EXPECT_EQ(g.usableHeight, 450);
    EXPECT_EQ(g.rowHeight, 150);
    EXPECT_EQ(g.cardHeightLimit, 142);
    EXPECT_EQ(g.usableWidth, 335);
    EXPECT_EQ(g.columnWidth, 167);
    EXPECT_EQ(g.cardWidthLimit, 157);
    EXPECT_NEAR(g.gapAcross, 10, 1e-9);
    EXPECT_NEAR(g.gapDown, 7.676, 1e-3);

    buildScene(tc::LayoutTypes::CARD4001, {6}, 375, 512, 200, 150);
    auto grid = lay<CardLayout4001>();
    EXPECT_EQ(grid->type(), 4001);
    EXPECT_NEAR(page(0)->y(), pxH(10), 1e-9);
    // Two cards of 157 and a gap of 10 span 324, so the first centre is (375 - 324) / 2 + 78.5 =
    // 104. Down the page the rows are 97.676 apart, which is the height cut to 90 plus the gap,
    // although the cards themselves are 90.39 high.
    const double xs[2] = {104, 271}, ys[3] = {158.52, 256.19, 353.87};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(card(k)->width(), 157, 1e-9);
        EXPECT_NEAR(card(k)->height(), 90.39, 0.01);
        EXPECT_NEAR(card(k)->x(), xs[k % 2], 1e-9);
        EXPECT_NEAR(card(k)->y(), ys[k / 2], 0.01);
    }
    // A refresh must leave the grid as it is, even after two seconds in which a movement could
    // have played.
    grid->refreshUI(levels[5]);
    world().advance(2000);
    EXPECT_NEAR(card(5)->x(), 271, 1e-9);
}

TEST_F(CardLayout4001Test, FiveCardsOnATallStageLeaveTheLastUnderTheFirstColumn) {
    buildScene(tc::LayoutTypes::CARD4001, {5}, 375, 512, 200, 150);
    lay<CardLayout4001>();
    // Index 4 opens the third row alone. It keeps the x of the first column and is not centred
    // within its own row.
    EXPECT_NEAR(card(4)->x(), card(0)->x(), 1e-9);
    EXPECT_NEAR(card(0)->x(), 104, 1e-9) << "centred by the span of the full rows";
    EXPECT_GT(card(4)->y(), card(2)->y());
}

TEST_F(CardLayout4001Test, CardsTooTallForTheirRowAreScaledDown) {
    buildScene(tc::LayoutTypes::CARD4001, {6}, 375, 512, 100, 300);
    lay<CardLayout4001>();
    // At 157 wide this art would be about 361 high, so the limit of 142 decides and the width
    // shrinks in proportion to about 62.
    EXPECT_NEAR(card(0)->height(), 142, 1e-9);
    EXPECT_LT(card(0)->width(), 157);
}

TEST_F(CardLayout4001Test, NoCardsPlaceNothing) {
    buildScene(tc::LayoutTypes::CARD4001, {0});
    auto grid = lay<CardLayout4001>();
    // The page still becomes the current one when it holds no cards.
    EXPECT_EQ(grid->currentPage(), pages[0]);
}

class CardLayout4001WideTest : public test::LayoutFixture {
protected:
    test::GameHarness::Options options() override { return phone(1334, 750, "landscape"); }
    int designWidth() override { return 512; }
    int designHeight() override { return 375; }
};

struct WideCase : test::NamedCase {
    int n;
    int rows, columns;
    std::vector<int> perRow;
};

class CardLayout4001WideRows : public CardLayout4001WideTest, public ::testing::WithParamInterface<WideCase> {};

TEST_P(CardLayout4001WideRows, AStageWiderThanTallHasOneOrTwoRows) {
    const WideCase& c = GetParam();
    // Guards the premise of the cases: on a tall stage the expected rows would not apply.
    ASSERT_LT(tc::GameInfo::stageOriginalHeight, tc::GameInfo::stageOriginalWidth);
    auto g = CardLayout4001::gridFor(c.n);
    EXPECT_EQ(g.rows, c.rows);
    EXPECT_EQ(g.columns, c.columns);
    openTable(c.n);
    buildScene(tc::LayoutTypes::CARD4001, {c.n}, 512, 375, 200, 150);
    lay<CardLayout4001>();
    std::vector<int> perRow;
    double rowY = -1;
    for (int k = 0; k < c.n; ++k) {
        // Cards are placed by their centre, so half the height is taken off to compare top edges.
        // A top that differs from the previous card's starts a new count; five cards thus give {3,
        // 2}.
        double y = card(k)->y() - card(k)->height() / 2;
        if (k == 0 || std::abs(y - rowY) > 1e-6) perRow.push_back(0);
        rowY = y;
        ++perRow.back();
        // Sized by height on a stage that is not taller than wide.
        EXPECT_LE(card(k)->height(), g.cardHeightLimit + 1e-9);
        EXPECT_LE(card(k)->width(), g.cardWidthLimit + 1e-9);
    }
    EXPECT_EQ(perRow, c.perRow);
}

INSTANTIATE_TEST_SUITE_P(CardLayout4001, CardLayout4001WideRows,
                         ::testing::Values(WideCase{"threeLevels", 3, 1, 3, {3}}, WideCase{"fiveLevels", 5, 2, 3, {3, 2}},
                                           WideCase{"twoLevels", 2, 1, 2, {2}}),
                         test::CaseName());

class CardLayout4001SquareTest : public test::LayoutFixture {
protected:
    test::GameHarness::Options options() override { return phone(800, 800); }
    int designWidth() override { return 400; }
    int designHeight() override { return 400; }
};

// Equal sides are the boundary between the two rules, and the row count and the sizing fall on
// different sides of it.
TEST_F(CardLayout4001SquareTest, ASquareStageTakesTheTallRowsButSizesByHeight) {
    auto g = CardLayout4001::gridFor(6);
    EXPECT_EQ(g.rows, 3);
    EXPECT_EQ(g.columns, 2);
    buildScene(tc::LayoutTypes::CARD4001, {6}, 400, 400, 200, 50);
    lay<CardLayout4001>();
    // Sized to the height limit first; then held to the width limit.
    double byHeight = 200 * g.cardHeightLimit / 50;
    // Makes sure the width limit really has work to do, as otherwise the last check would say
    // nothing about the second step.
    EXPECT_GT(byHeight, g.cardWidthLimit);
    EXPECT_NEAR(card(0)->width(), g.cardWidthLimit, 1e-9);
}

}  // namespace

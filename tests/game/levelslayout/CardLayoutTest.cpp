/*
 * Checks a carousel: the cards stand in a row on one page, and the page slides sideways to bring
 * the current card to the middle. The neighbours of that card are drawn smaller and fainter.
 * Drags, taps on a side card and refreshUI all end in such a slide, so the tests act, advance the
 * clock by 700 ms and then compare the cards with the resting places kept in cardsInfo. The
 * current index changes before the slide has finished, which is why it is checked apart from the
 * positions.
 */
#include "game/t/levelslayout/CardLayout.h"

#include <optional>

#include "game/levelslayout/LayoutFixture.h"
#include "support/NamedCase.h"

namespace {

using tc::CardLayout;

// Cards drawn tall enough to be held to the height limit, so that they come out narrower than
// the stage and the neighbours of the middle card show at its edges.
class CardLayoutTest : public test::LayoutFixture {
protected:
    std::shared_ptr<CardLayout> carousel;
    void SetUp() override {
        LayoutFixture::SetUp();
        buildScene(tc::LayoutTypes::CARD, {6}, 375, 512, 100, 300);
        carousel = lay<CardLayout>();
        world().advance(700);  // the first card has come to the middle
    }
    static constexpr double W = 375, H = 512;
    // Follows whichever card is current, in stage units, so it includes the position of the page.
    double middleX() const { return stagePointOf(*card(carousel->currentLevelIndex())).x; }
    eng::Point centreOfCard(std::size_t i) const { return stagePointOf(*card(i)); }
    // A point on the part of a side card that shows inside the stage.
    eng::Point sideOfCard(std::size_t i) const {
        // Cuts the card's bounds to the stage before taking the midpoint. The centre of a side
        // card lies close to the edge, about 371 of 375 for the first neighbour, and could easily
        // fall outside.
        eng::Rect r = card(i)->getBounds(&h->stage());
        double left = std::max(r.x, 0.0), right = std::min(r.right(), W);
        return {(left + right) / 2, r.y + r.height / 2};
    }
    // A drag of the page by dx from a point (the middle card's centre unless given), in steps.
    void dragBy(double dx, double dy = 0, std::optional<eng::Point> from = std::nullopt) {
        eng::Point p = from ? *from : centreOfCard(carousel->currentLevelIndex());
        world().press(p.x, p.y);
        // Moves in quarters so that the layout sees a continuing drag and not a single jump.
        for (int s = 1; s <= 4; ++s) world().move(p.x + dx * s / 4, p.y + dy * s / 4);
        world().release(p.x + dx, p.y + dy);
    }
    void expectSideCard(std::size_t i) {
        const auto& info = carousel->cardsInfo()[i];
        EXPECT_NEAR(card(i)->width(), 0.9 * info.w, 1e-9);
        EXPECT_NEAR(card(i)->height(), 0.9 * info.h, 1e-9);
        // Shrinking to 0.9 about the centre lifts the bottom edge by 0.05 of the height. Moving
        // the card down by the same amount, about 21 units for a height of 419, keeps it level
        // with the middle card.
        EXPECT_NEAR(card(i)->y(), info.y + 0.05 * info.h, 1e-9);
        EXPECT_NEAR(card(i)->alpha(), 0.7, 1e-9);
    }
    void expectMiddleCard(std::size_t i) {
        const auto& info = carousel->cardsInfo()[i];
        EXPECT_NEAR(card(i)->width(), info.w, 1e-9);
        EXPECT_NEAR(card(i)->height(), info.h, 1e-9);
        EXPECT_NEAR(card(i)->alpha(), 1, 1e-9);
        // The position is that of the current card, not of card i, so callers have to check the
        // current index as well.
        EXPECT_NEAR(middleX(), W / 2, 1e-9);
    }
};

class CardLayoutArtTest : public CardLayoutTest {
protected:
    void SetUp() override {
        // Calls the base fixture directly and skips the parent's SetUp, which would put a second
        // scene on the stage. The carousel therefore has to be filled in here.
        LayoutFixture::SetUp();
        buildScene("layout4", tc::LayoutTypes::CARD);
        carousel = lay<CardLayout>();
        world().advance(700);
    }
};

TEST_F(CardLayoutArtTest, CardsStandInARowAndTheFirstComesToTheMiddle) {
    EXPECT_EQ(carousel->type(), 4);
    EXPECT_EQ(carousel->currentPage(), pages[0]);
    EXPECT_NEAR(page(0)->y(), pxH(10), 1e-9);
    const auto& info = carousel->cardsInfo();
    ASSERT_EQ(info.size(), 6u);
    double gap = pxW(2);
    for (std::size_t i = 0; i < info.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(info[i].w, 351, 1e-9);  // 375 less twice 12 px x d
        EXPECT_EQ(info[i].y, H / 2);
        // The gap is 2 units, so the centres lie 353 apart: 175.5, 528.5 and so on.
        EXPECT_NEAR(info[i].x, 351 / 2.0 + i * (351 + gap), 1e-9);
    }
    EXPECT_EQ(carousel->currentLevelIndex(), 0);
    // The page moves, not the card: 187.5 - 175.5 = 12 puts the first card in the middle.
    EXPECT_NEAR(page(0)->x(), W / 2 - info[0].x, 1e-9);
    expectMiddleCard(0);
    expectSideCard(1);
    // Farther cards keep their fitted size and the opacity the art gave them.
    EXPECT_NEAR(card(2)->width(), info[2].w, 1e-9);
    EXPECT_EQ(card(2)->alpha(), 1);
}

TEST_F(CardLayoutTest, CardsTallerThanTheLimitAreScaledDownEvenly) {
    // 512 - 120 x 2 x 512 / 1334 = 419.89, cut to 419.
    const auto& info = carousel->cardsInfo();
    EXPECT_NEAR(info[0].h, 419, 1e-9);
    double fitted = 351 * 3 * 2 / (1334 / 512.0);
    EXPECT_NEAR(info[0].w, 351 * 419 / fitted, 1e-9);
    // Here the cards are about 182 wide, so their centres are about 184 apart and the neighbours
    // show at both edges.
    EXPECT_NEAR(info[1].x - info[0].x, info[0].w + pxW(2), 1e-9);
}

struct Snap : test::NamedCase {
    double dx;
    int expected;
};

class CardLayoutSnapTest : public CardLayoutTest, public ::testing::WithParamInterface<Snap> {};

// The middle card's origin 41 units off the middle moves by one card; 40 brings it back.
TEST_P(CardLayoutSnapTest, OneGestureMovesByOneCardAtMost) {
    // Starts from the third of six cards so that each expected result has a neighbour on both
    // sides, which the side card checks need.
    carousel->refreshUI(levels[2]);
    world().advance(700);
    ASSERT_EQ(carousel->currentLevelIndex(), 2);
    selected.clear();
    dragBy(GetParam().dx);
    EXPECT_TRUE(carousel->isDragged());
    world().advance(700);
    EXPECT_EQ(carousel->currentLevelIndex(), GetParam().expected);
    expectMiddleCard(GetParam().expected);
    expectSideCard(GetParam().expected - 1);
    expectSideCard(GetParam().expected + 1);
    // A drag that begins and ends on a card must not select its level.
    EXPECT_TRUE(selected.empty());
}

INSTANTIATE_TEST_SUITE_P(CardLayout, CardLayoutSnapTest,
                         ::testing::Values(Snap{"left41", -41, 3}, Snap{"left40", -40, 2}, Snap{"right41", 41, 1},
                                           Snap{"right40", 40, 2}, Snap{"left900", -900, 3}, Snap{"right900", 900, 1},
                                           Snap{"left30", -30, 2}),
                         test::CaseName());

TEST_F(CardLayoutTest, ADragAcrossSeveralCardsStillMovesByOne) {
    // From the right edge, over the next card, to the left edge: two cards' width.
    dragBy(-365, 0, eng::Point{370, centreOfCard(1).y});
    EXPECT_TRUE(carousel->isDragged());
    world().advance(700);
    EXPECT_EQ(carousel->currentLevelIndex(), 1);
    expectMiddleCard(1);
}

TEST_F(CardLayoutTest, ThePageIsHeldToThreeQuartersOfTheStageOnTheRight) {
    eng::Point p = centreOfCard(0);
    world().press(p.x, p.y);
    // Small steps keep the pointer on the card. The page starts near 96.5 and the finger travels
    // 186.5, which would take it to about 283; the hold stops it at 281.25.
    for (double x = p.x; x <= 374; x += 10) world().move(x, p.y);
    world().move(374, p.y);
    EXPECT_NEAR(page(0)->x(), 3 * W / 4, 1e-9);
    world().release(374, p.y);
    world().advance(700);
    EXPECT_EQ(carousel->currentLevelIndex(), 0) << "the first card has no card before it";
    expectMiddleCard(0);
}

TEST_F(CardLayoutTest, ATapOnASideCardBringsItToTheMiddleAndASecondTapSelectsIt) {
    tapAt(sideOfCard(1));
    EXPECT_FALSE(carousel->isDragged());
    // The first tap is used up by the layout. The same button answers once its card stands in the
    // middle.
    EXPECT_TRUE(selected.empty()) << "the level button never heard the click";
    world().advance(700);
    EXPECT_EQ(carousel->currentLevelIndex(), 1);
    expectMiddleCard(1);
    expectSideCard(0);
    expectSideCard(2);
    tapAt(centreOfCard(1));
    EXPECT_EQ(selected, std::vector<int>{2});
}

TEST_F(CardLayoutTest, ATapOnALockedSideCardBringsItToTheMiddleToo) {
    // A locked button selects nothing, yet the layout still has to notice the tap on its card.
    levels[1]->ui()->gotoAndStop(tc::LevelItem::LOCKED_FRAME);
    tapAt(sideOfCard(1));
    world().advance(700);
    EXPECT_EQ(carousel->currentLevelIndex(), 1);
    tapAt(centreOfCard(1));
    EXPECT_TRUE(selected.empty());
}

TEST_F(CardLayoutTest, APressThatMovesFifteenUnitsIsADragForTheLayoutAndATapForTheButton) {
    eng::Point p = sideOfCard(1);
    world().press(p.x, p.y);
    world().move(p.x - 15, p.y);
    world().release(p.x - 15, p.y);
    EXPECT_TRUE(carousel->isDragged());
    // The two thresholds differ, so one gesture has both effects: the level is selected, and the
    // page, moved by less than the 40 units that still snap back, returns to the first card.
    EXPECT_EQ(selected, std::vector<int>{2});
    world().advance(700);
    EXPECT_EQ(carousel->currentLevelIndex(), 0) << "snapped back, not brought to the middle by the click";
}

TEST_F(CardLayoutTest, APointerOutDuringADragEndsItThere) {
    eng::Point p = centreOfCard(0);
    world().press(p.x, p.y);
    world().move(p.x - 30, p.y);
    // At y = 5 the pointer is above the card, whose top edge lies near 54. The drag ends 60 units
    // from its start, beyond the snap limit, so the next card comes to the middle.
    world().move(p.x - 60, 5);  // up off the card, onto the scene's background
    double leftAt = page(0)->x();
    world().move(p.x - 200, 5);
    EXPECT_NEAR(page(0)->x(), leftAt, 1e-9) << "the drag ended when the finger left the card";
    world().release(p.x - 200, 5);
    world().advance(700);
    EXPECT_EQ(carousel->currentLevelIndex(), 1);
}

TEST_F(CardLayoutTest, APressDuringAMoveStopsThePageWhereItIs) {
    tapAt(sideOfCard(1));
    world().advance(100);
    double caught = page(0)->x();
    // The index already names the new card, although the page has hardly moved. The snap after the
    // release goes by the position of the page and can take the index back.
    ASSERT_EQ(carousel->currentLevelIndex(), 1);
    world().press(100, 250);
    world().advance(1000);
    EXPECT_NEAR(page(0)->x(), caught, 1e-9);
    world().move(110, 250);
    EXPECT_NEAR(page(0)->x(), caught + 10, 1e-9) << "the finger drags from where the page stopped";
    world().release(110, 250);
    world().advance(700);
    // Caught early, the new middle card was still far right of the middle: the snap goes back.
    EXPECT_EQ(carousel->currentLevelIndex(), 0);
    expectMiddleCard(0);
}

TEST_F(CardLayoutTest, ARefreshScrollsToTheLevelAfterTheCurrentHandler) {
    carousel->refreshUI(levels[4]);
    EXPECT_EQ(carousel->currentLevelIndex(), 0) << "deferred";
    world().advance(1);
    EXPECT_EQ(carousel->currentLevelIndex(), 4);
    world().advance(700);
    expectMiddleCard(4);
    expectSideCard(3);
    expectSideCard(5);

    // Carries the same number as the last card but is a different item, so it is not found in the
    // list and the carousel stays put.
    auto stranger = std::make_shared<tc::LevelItem>(button(6, 10, 10, 0, 0));
    carousel->refreshUI(stranger);
    carousel->refreshUI(nullptr);
    world().advance(700);
    EXPECT_EQ(carousel->currentLevelIndex(), 4);
}

}  // namespace

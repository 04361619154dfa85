/*
 * Checks a layout that shows one level card at a time and turns to the next like a revolving door.
 * Going forward, the new card enters from the left edge and the old one leaves by the right; going
 * back reverses both paths. The arrows and refreshUI lead to the same turn, and a turn in progress
 * refuses further requests. The current index changes when a turn starts, whereas positions and
 * visibility settle only once the clock has been advanced far enough, so most tests first wait out
 * the opening turn.
 */
#include "game/t/levelslayout/CardLayout4002.h"

#include "engine/display/Shape.h"
#include "game/levelslayout/LayoutFixture.h"

namespace {

using tc::CardLayout4002;

class CardLayout4002Test : public test::LayoutFixture {
protected:
    std::shared_ptr<CardLayout4002> cards;
    void SetUp() override {
        LayoutFixture::SetUp();
        // Laying out starts the first card's turn, so every test of this fixture begins with a
        // turn under way.
        buildScene("layout4002", tc::LayoutTypes::CARD4002);
        cards = lay<CardLayout4002>();
    }
    void tapArrow(const std::shared_ptr<eng::Container>& arrow) { tapAt(stagePointOf(*arrow)); }
    // An arrow counts as on only if it and its children both take the pointer.
    static bool on(const eng::Container& arrow) { return arrow.mouseEnabled() && arrow.mouseChildren(); }
    static constexpr double W = 375, H = 512;
};

TEST_F(CardLayout4002Test, CardsAreFittedToTheStageAndTheFirstTurnsInFromTheLeftAtOnce) {
    EXPECT_EQ(cards->type(), 4002);
    EXPECT_EQ(cards->currentPage(), pages[0]);
    EXPECT_NEAR(page(0)->y(), pxH(10), 1e-9);
    // Every card 351 units wide (375 less twice 12 px x d), its height corrected for the stretch.
    const double drawnRatio = card(1)->getBounds(card(1).get()).height / card(1)->getBounds(card(1).get()).width;
    // Starts at the second card because the first is already turned and pushed back, which would
    // distort its measured width. It is measured further down, once it has come to rest.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(card(i)->width(), 351, 1e-9);
        // The stage is stretched by 2 across and by 1334 / 512 = 2.61 down. Multiplying by 2 /
        // 2.61 keeps the drawn proportions on the screen.
        EXPECT_NEAR(card(i)->height(), 351 * drawnRatio * 2 / (1334 / 512.0), 1e-9);
        EXPECT_EQ(card(i)->x(), W / 2);
        EXPECT_EQ(card(i)->y(), H / 2);
        EXPECT_FALSE(card(i)->visible());
    }
    // The first card starts its turn at once, from the left edge, turned and pushed back.
    EXPECT_TRUE(card(0)->visible());
    EXPECT_EQ(card(0)->x(), 0);
    EXPECT_EQ(card(0)->rotationY(), 60);
    EXPECT_EQ(card(0)->z(), 300);
    EXPECT_EQ(card(0)->alpha(), 0);
    EXPECT_TRUE(cards->cardIsInEffect());
    world().advance(250);
    EXPECT_GT(card(0)->x(), 0);
    EXPECT_LT(card(0)->rotationY(), 60);
    world().advance(300);
    EXPECT_EQ(card(0)->x(), W / 2);
    EXPECT_EQ(card(0)->rotationY(), 0);
    EXPECT_EQ(card(0)->z(), 0);
    EXPECT_EQ(card(0)->alpha(), 1);
    EXPECT_NEAR(card(0)->width(), 351, 1e-9);
    EXPECT_FALSE(cards->cardIsInEffect());
    EXPECT_FALSE(on(*cards->previousBtn()));
    EXPECT_DOUBLE_EQ(cards->previousBtn()->alpha(), 0.2);
    EXPECT_TRUE(on(*cards->nextBtn()));
    EXPECT_DOUBLE_EQ(cards->nextBtn()->alpha(), 0.8);
    EXPECT_EQ(cards->previousBtn()->getChildAt(0)->rotation(), 180);
}

TEST_F(CardLayout4002Test, TheNextArrowTurnsOnceHoweverOftenItIsPressedDuringATurn) {
    // Lets the opening turn finish, since a tap during it would be refused.
    world().advance(600);
    tapArrow(cards->nextBtn());
    EXPECT_EQ(cards->currentLevelIndex(), 1);
    EXPECT_TRUE(on(*cards->previousBtn())) << "the arrows follow the new card at once";
    world().advance(300);
    // The two extra taps come 300 and 600 ms into the turn. Both must be dropped and not queued,
    // so the index is still 1 after the turn has ended.
    tapArrow(cards->nextBtn());
    world().advance(300);
    tapArrow(cards->nextBtn());
    EXPECT_EQ(cards->currentLevelIndex(), 1);
    world().advance(800);
    EXPECT_EQ(cards->currentLevelIndex(), 1);
    EXPECT_EQ(card(1)->x(), W / 2);
    EXPECT_FALSE(card(0)->visible());
    // The card that left rests hidden at the right edge, turned by -60. That is also the pose from
    // which it comes back on a backward turn.
    EXPECT_EQ(card(0)->x(), W);
    EXPECT_EQ(card(0)->rotationY(), -60);
    EXPECT_FALSE(card(2)->visible());

    tapArrow(cards->previousBtn());
    EXPECT_TRUE(card(0)->visible());
    EXPECT_EQ(card(0)->x(), W) << "a backward turn brings the card in from the right edge";
    EXPECT_EQ(card(0)->rotationY(), -60);
    world().advance(800);
    EXPECT_EQ(cards->currentLevelIndex(), 0);
    EXPECT_FALSE(card(1)->visible());
    EXPECT_EQ(card(1)->x(), 0);
    EXPECT_EQ(card(1)->rotationY(), 60);
}

TEST_F(CardLayout4002Test, ARefreshTurnsToTheLevelAfterTheCurrentHandlerHasReturned) {
    world().advance(600);
    cards->refreshUI(levels[3]);
    // The turn starts only when the clock moves on, so a caller inside an event handler sees the
    // old index until it returns.
    EXPECT_EQ(cards->currentLevelIndex(), 0) << "deferred";
    world().advance(1);
    EXPECT_EQ(cards->currentLevelIndex(), 3);
    EXPECT_TRUE(card(3)->visible());
    EXPECT_EQ(card(3)->x(), 0);
    world().advance(150);
    EXPECT_EQ(card(3)->x(), 0) << "the card coming in waits 0.2 s for the one leaving";
    EXPECT_GT(card(0)->x(), W / 2) << "the card leaving heads for the right edge";
    world().advance(600);
    EXPECT_EQ(card(3)->x(), W / 2);
    EXPECT_FALSE(card(0)->visible());
    EXPECT_FALSE(card(1)->visible());
    EXPECT_FALSE(card(2)->visible());

    // Refused: the card shown, one not in the list, and any request during a turn.
    cards->refreshUI(levels[3]);
    cards->refreshUI(nullptr);
    world().advance(1);
    EXPECT_FALSE(cards->cardIsInEffect());
    cards->refreshUI(levels[1]);
    world().advance(1);
    // The turn to index 1 has begun one millisecond earlier, so this request is lost; it is not
    // carried out later either.
    cards->refreshUI(levels[5]);
    world().advance(800);
    EXPECT_EQ(cards->currentLevelIndex(), 1);
    EXPECT_FALSE(card(5)->visible());
}

TEST_F(CardLayout4002Test, TapsReachOnlyTheCardThatIsShown) {
    world().advance(600);
    // Cards stand at H / 2 within the page, and the page itself is shifted down, so its y is added
    // to reach the centre on the stage.
    tapAt({W / 2, H / 2 + page(0)->y()});
    EXPECT_EQ(selected, std::vector<int>{1});
    tapArrow(cards->nextBtn());
    // Mid-turn, the pointer meets the incoming card where it is drawn, turned and pushed back.
    world().advance(450);
    ASSERT_NE(card(1)->rotationY(), 0);
    eng::Rect drawn = card(1)->getBounds(&stage());
    EXPECT_LT(drawn.width, 351);
    auto* hit = stage().targetAt(drawn.x + drawn.width / 2, drawn.y + drawn.height / 2);
    EXPECT_TRUE(hit == card(1).get() || card(1)->contains(hit));
    // Two units beyond the drawn edge must miss. A hit test using the flat width of 351 would
    // still find the card there.
    hit = stage().targetAt(drawn.right() + 2, drawn.y + drawn.height / 2);
    EXPECT_FALSE(hit == card(1).get() || card(1)->contains(hit));
    world().advance(400);
    selected.clear();
    // Where the turned-away card lay only the shown card (or nothing) answers.
    tapAt({W / 2, H / 2 + page(0)->y()});
    EXPECT_EQ(selected, std::vector<int>{2});
}

class CardLayout4002InputTest : public test::LayoutFixture {};

TEST_F(CardLayout4002InputTest, ASingleLevelHasBothArrowsOff) {
    // The level table still has the six entries from SetUp, so the arrows have to follow the list
    // handed to layout.
    buildScene(tc::LayoutTypes::CARD4002, {1});
    auto cards = lay<CardLayout4002>();
    EXPECT_FALSE(cards->nextBtn()->mouseEnabled());
    EXPECT_FALSE(cards->previousBtn()->mouseEnabled());
    EXPECT_DOUBLE_EQ(cards->nextBtn()->alpha(), 0.2);
    EXPECT_DOUBLE_EQ(cards->previousBtn()->alpha(), 0.2);
}

TEST_F(CardLayout4002InputTest, ATallCardIsHeldToTheHeightLimit) {
    buildScene(tc::LayoutTypes::CARD4002, {2}, 375, 512, 100, 300);
    auto cards = lay<CardLayout4002>();
    // 512 - 120 x 2 x 512 / 1334 = 419.89, cut to 419.
    EXPECT_NEAR(card(1)->height(), 419, 1e-9);
    double fitted = 351 * (300 / 100.0) * 2 / (1334 / 512.0);
    // The width fit alone would give a height of about 808. Cutting that to 419 scales the width
    // by the same factor, from 351 to about 182.
    EXPECT_NEAR(card(1)->width(), 351 * 419 / fitted, 1e-9);
}

}  // namespace

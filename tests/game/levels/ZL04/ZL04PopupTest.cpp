/*
 * Checks the pop-ups of the level: what they show, when they take input, what they report and when
 * they close. openThrough() plays the real level up to the wanted tool, so the pop-up is wired to
 * the level, and the reports it sends are collected in events. The tests then tap and steer
 * through the player or the world and step the manual clock to just before and just after a due
 * time. Two of them build the level several times in one test by calling TearDown() and SetUp()
 * themselves.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/TweenManager.h"
#include "engine/core/Random.h"
#include "engine/display/TextField.h"
#include "game/levels/ZL04/ZL04Fixture.h"
#include "levels/ZL04/ChoicePlaneBase.h"
#include "levels/ZL04/ColourBlind.h"
#include "levels/ZL04/Glasses_Da.h"
#include "levels/ZL04/Optometry_013.h"
#include "levels/kit/GuideHands.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace test {
namespace {

// The level played up to its pop-up tools, then one of them used; the pop-up is then the level's.
class ZL04Popup : public ZL04Fixture {
protected:
    // Tool 2 needs only tool 1 before it; for a later one, tools 1 to 6 and the glasses are played
    // first. Tool 9 is then used directly, without 7 and 8. The checks are EXPECT because ASSERT
    // cannot be used in a function that returns a value, so callers must test the result for null.
    template <class T>
    std::shared_ptr<T> openThrough(int tool) {
        EXPECT_TRUE(startLevel());
        player.useTool(1);
        if (tool != 2) {
            player.useTool(2);
            player.cleanGlasses();
            for (int k = 3; k <= 6; ++k) player.useTool(k);
        }
        player.useTool(tool);
        auto plane = std::dynamic_pointer_cast<T>(level->game_plane());
        EXPECT_TRUE(plane);
        // Both report types are listened for whichever pop-up opens, so a test can also prove that
        // nothing was sent.
        if (plane) plane->addEventListener(tc::ColourBlind::RECORD, eng::anonymous([this](eng::Event& e) { events.push_back(e.type()); }));
        if (plane) plane->addEventListener(tc::Optometry_013::RECORD, eng::anonymous([this](eng::Event& e) { events.push_back(e.type()); }));
        return plane;
    }
    // Finds the answer from the frames shown, independently of rightAnswer(), so the two can be
    // compared. Returns 0 when no plate matches the sample.
    int rightPlate(const tc::ColourBlind& plates) {
        for (int i = 1; i <= 4; ++i)
            if (plates.plate(i)->currentFrame() == plates.plate(0)->currentFrame()) return i;
        return 0;
    }
    // Report types in the order they came. The fixture's SetUp() does not empty it, so a test that
    // opens more than one pop-up clears it itself.
    std::vector<std::string> events;
};

TEST_F(ZL04Popup, ColourPlatesShowTheSampleOnceAndThreeOthersWhereverTheRightOneFalls) {
    std::set<int> rightPlaces;
    // The place of the right plate is drawn at random, so levels are replayed until all four
    // places have turned up, with three draws per run and at most twelve runs.
    for (int run = 0; run < 12 && rightPlaces.size() < 4; ++run) {
        SCOPED_TRACE(run);
        // The framework has already set the fixture up once, so each run first takes that level
        // down and then builds a new one.
        TearDown();
        SetUp();
        // A seed of its own gives each run a different draw that is the same every time the test
        // is run.
        eng::Random::instance().seed(1000 + run);
        auto plates = openThrough<tc::ColourBlind>(7);
        ASSERT_TRUE(plates);
        for (int turn = 1; turn <= 3; ++turn) {
            std::set<int> shown;
            for (int i = 1; i <= 4; ++i) shown.insert(plates->plate(i)->currentFrame());
            // A set drops duplicates, so a size of 4 proves that no two answers show the same
            // frame.
            EXPECT_EQ(shown.size(), 4u) << "four different plates";
            EXPECT_TRUE(shown.count(plates->plate(0)->currentFrame())) << "one of them the sample's";
            EXPECT_EQ(rightPlate(*plates), plates->rightAnswer());
            rightPlaces.insert(plates->rightAnswer());
            world().tap(*plates->plate(plates->rightAnswer()));
            settle(NEXT_PLATES_MS);
        }
    }
    EXPECT_EQ(rightPlaces.size(), 4u) << "the right plate may stand in any of the four places";
}

TEST_F(ZL04Popup, AWrongPlateWobblesAndRestsTheAnswersButNeverEndsThePopup) {
    auto plates = openThrough<tc::ColourBlind>(7);
    ASSERT_TRUE(plates);
    // Picks the neighbour of the right plate and wraps round: right 2 gives 3, and right 4 gives
    // 1.
    int right = plates->rightAnswer(), wrong = right % 4 + 1;
    auto plate = plates->plate(wrong);
    const double x = plate->x();
    for (int attempt = 0; attempt < 3; ++attempt) {
        world().tap(*plate);
        world().advance(JUST_AFTER_MS);
        EXPECT_NE(plate->x(), x) << "it wobbles";
        EXPECT_FALSE(takesInput(*plates->clip()));
        world().tap(*plates->plate(right));
        EXPECT_EQ(plates->turn(), 1) << "no answer during the rest";
        // Just past the rest, counted from the tap.
        world().advance(tc::ColourBlind::WRONG_REST_MS - JUST_AFTER_MS / 2);
        // The tap is followed by 100 ms and then by the rest less 50 ms, which lands 50 ms past
        // the end of the rest.
        EXPECT_TRUE(takesInput(*plates->clip()));
        EXPECT_NEAR(plate->x(), x, 1e-9) << "back in its place";
        EXPECT_FALSE(plates->closed());
    }
}

TEST_F(ZL04Popup, APlateClicksOnceInEveryTurn) {
    auto plates = openThrough<tc::ColourBlind>(7);
    ASSERT_TRUE(plates);
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(turn);
        // Clicks are counted afresh in each turn. A click handler added again with every new set
        // of plates would only show from the second turn on, as two clicks for one tap.
        std::size_t clicks = plays("ClickSound1_C");
        world().tap(*plates->plate(plates->rightAnswer()));
        EXPECT_EQ(plays("ClickSound1_C"), clicks + 1) << "one button feel per plate, whatever the turn";
        settle(NEXT_PLATES_MS);
    }
}

TEST_F(ZL04Popup, ThreeRightPlatesCountTheTurnsThenReportAfterAPause) {
    auto plates = openThrough<tc::ColourBlind>(7);
    ASSERT_TRUE(plates);
    auto txt = std::dynamic_pointer_cast<eng::TextField>(plates->clip()->getChildByName("txt"));
    ASSERT_TRUE(txt);
    std::size_t nices = plays("ZL013_fx_nice");
    for (int turn = 1; turn <= 3; ++turn) {
        world().tap(*plates->plate(plates->rightAnswer()));
        EXPECT_EQ(plays("ZL013_fx_nice"), nices + turn);
        // After the third plate there is no settling, because the delay of the result is measured
        // from that tap.
        if (turn < 3) {
            settle(NEXT_PLATES_MS);
            EXPECT_EQ(txt->text(), std::to_string(turn + 1) + "/3");
            EXPECT_TRUE(takesInput(*plates->clip()));
        }
    }
    // Stops 100 ms short of the delay to show that nothing has been sent, then goes on to 100 ms
    // past it. With 1500 ms that means looking at 1400 and at 1600.
    world().advance(tc::ColourBlind::RESULT_DELAY_MS - JUST_BEFORE_MS);
    EXPECT_TRUE(events.empty()) << "the result waits 1500 ms";
    EXPECT_FALSE(level->ticked(7));
    world().advance(JUST_BEFORE_MS + JUST_AFTER_MS);
    EXPECT_EQ(events, std::vector<std::string>{tc::ColourBlind::RECORD});
    EXPECT_TRUE(plates->closed());
    EXPECT_TRUE(level->ticked(7));
    settle(tc::GamePlaneBase::DISCARD_MS + JUST_AFTER_MS);
    EXPECT_FALSE(plates->parentRaw()) << "discarded";
    // The pop-up's behaviour must leave the level's registry along with the pop-up itself.
    EXPECT_FALSE(levelProperty(tc::GamePlaneBase::POPUP_ID));
}

TEST_F(ZL04Popup, ClosingTheColourPlatesOrTheCrossHairSendsNothing) {
    for (int tool : {7, 9}) {
        SCOPED_TRACE(tool);
        TearDown();
        SetUp();
        events.clear();
        // The casts give both branches the same pointer type, which the conditional expression
        // needs.
        std::shared_ptr<tc::GamePlaneBase> plane = tool == 7 ? std::static_pointer_cast<tc::GamePlaneBase>(openThrough<tc::ColourBlind>(tool))
                                                             : std::static_pointer_cast<tc::GamePlaneBase>(openThrough<tc::Optometry_013>(tool));
        ASSERT_TRUE(plane);
        world().tap(*player.inPlane("CloseBtn"));
        settle(POPUP_QUIET_MS);
        EXPECT_TRUE(plane->closed());
        EXPECT_TRUE(events.empty());
        // Record numbers are not tool numbers: tool 7 ticks record 7, but tool 9 ticks record 8.
        EXPECT_FALSE(level->ticked(tool == 7 ? 7 : 8));
        EXPECT_FALSE(tc::PlayerGuide__quib_94::instance()->parentRaw()) << "the guide left with the pop-up";
    }
}

TEST_F(ZL04Popup, TheCrossHairMovesFromAPressUntilAReleaseOnAnArrowAndStopsAtTheEdges) {
    auto test = openThrough<tc::Optometry_013>(9);
    ASSERT_TRUE(test);
    auto cross = player.inPlane("Cross");
    auto guide = tc::PlayerGuide__quib_94::instance();
    EXPECT_EQ(guide->parentRaw(), test.get()) << "the guide shows the way to the star";
    EXPECT_EQ(guide->spec().dismiss, tc::GuideHandSpec::Dismiss::ContainerPress);

    // Pressed on "down", let go off every button: it keeps going, and stops at the bottom edge.
    auto down = player.inPlane("botBtn");
    world().press(*down);
    EXPECT_FALSE(guide->parentRaw()) << "the first press sends the guide away";
    world().move(5, 5);
    world().release(5, 5);
    // Read after the release away from the buttons, so the 20 units gained in the next ten frames,
    // 2 per frame, prove that the movement goes on without a finger on the arrow.
    const double y = cross->y();
    world().frames(10);
    EXPECT_NEAR(cross->y(), y + 20, 1e-9);
    EXPECT_TRUE(test->stepping());
    world().frames(400);
    // The lowest position keeps the whole cross-hair inside the clip. The checks allow 2 units
    // either way, the length of one step.
    const double bottom = test->clip()->height() - cross->height();
    EXPECT_GE(cross->y(), bottom - 2);
    EXPECT_LE(cross->y(), bottom + 2);
    EXPECT_TRUE(test->stepping()) << "the step goes on at the edge";

    // A release on any arrow stops it.
    world().press(*player.inPlane("leftBtn"));
    world().frames(5);
    EXPECT_EQ(test->direction(), "leftBtn");
    // Let go on a different arrow from the one pressed, since the release has to land on an arrow
    // but not on the same one.
    world().release(TestWorld::centreOf(*player.inPlane("topBtn")).x, TestWorld::centreOf(*player.inPlane("topBtn")).y);
    EXPECT_FALSE(test->stepping());
    const double x = cross->x();
    world().frames(10);
    EXPECT_EQ(cross->x(), x);
    EXPECT_FALSE(test->won());
}

TEST_F(ZL04Popup, TheCrossHairOnTheStarReportsAtOnceAndClosesWhenTheCheerHasPlayed) {
    auto test = openThrough<tc::Optometry_013>(9);
    ASSERT_TRUE(test);
    auto cross = player.inPlane("Cross"), star = player.inPlane("Visual");
    // playCrossHair() would wait until the pop-up has closed, and the state between winning and
    // closing could not be checked.
    player.playCrossHairUntilWon();
    EXPECT_TRUE(test->won());
    EXPECT_EQ(events, std::vector<std::string>{tc::Optometry_013::RECORD});
    EXPECT_TRUE(level->ticked(8));
    EXPECT_FALSE(takesInput(*test->clip()));
    EXPECT_FALSE(test->closed()) << "the cheer plays first";
    world().frames(8);
    EXPECT_NEAR(cross->x(), star->x(), 1e-9) << "the cross-hair snaps onto the star";
    EXPECT_NEAR(cross->y(), star->y(), 1e-9);
    settle(CHEER_PLAYED_MS);
    EXPECT_TRUE(test->closed());
}

TEST_F(ZL04Popup, TheLensCleaningReportsWhenEverySpotIsCleanAndClosesASecondLater) {
    auto glasses = openThrough<tc::Glasses_Da>(2);
    ASSERT_TRUE(glasses);
    int chosen = 0;
    glasses->addEventListener(tc::Glasses_Da::CHOOSE, eng::anonymous([&](eng::Event&) { ++chosen; }));
    auto spray = player.inPlane("tools/tool1");
    world().tap(*spray);
    for (const char* spot : {"dirty1_1", "dirty1_2"}) player.treat(spray, player.inPlane(spot), ZL04Player::HOLD_MS);
    EXPECT_EQ(std::dynamic_pointer_cast<eng::TimelineClip>(spray)->currentFrame(), 2) << "the spray is done";
    player.treat(player.inPlane("tools/tool2"), player.inPlane("dirty2_1"), ZL04Player::HOLD_MS);
    EXPECT_EQ(chosen, 0);
    // The last spot is cleaned by hand because treat() waits 1500 ms after the release, and the
    // pop-up would have closed before it could be seen still open.
    auto cloth = player.inPlane("tools/tool2");
    eng::Point from = TestWorld::centreOf(*cloth);
    world().press(from.x, from.y);
    world().frames(1);
    eng::Point to = TestWorld::centreOf(*player.inPlane("dirty2_2"));
    world().move(to.x, to.y);
    // Stops on the frame in which the report arrives, so the delay before closing is measured from
    // there.
    for (int i = 0; i < 60 && !chosen; ++i) world().frames(1);
    world().release();
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(takesInput(*glasses->clip()));
    EXPECT_FALSE(glasses->closed());
    world().advance(tc::Glasses_Da::CLOSE_DELAY_MS + JUST_AFTER_MS / 2);
    EXPECT_TRUE(glasses->closed());
}

// The number comes from the last character of the name: colour3 gives 3 and btn_9 gives 9, while
// the A of frameA is no digit and gives 0. The function is called directly, so no level is
// started.
TEST_F(ZL04Popup, AChoiceButtonThatEndsInALetterChoosesNought) {
    struct Case {
        const char* name;
        int number;
    };
    for (const Case& c : {Case{"colour3", 3}, Case{"frame1", 1}, Case{"frameA", 0}, Case{"", 0}, Case{"btn_9", 9}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tc::ChoicePlaneBase::choiceOf(c.name), c.number);
    }
}

}  // namespace
}  // namespace test

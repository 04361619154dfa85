/*
 * Covers how ZL02 reports its end and what remains afterwards: home taps at several moments,
 * removal by the shell, pop-ups closed before they are finished, and the pause in the breathing. A
 * home tap asks for an advert and reports the quit 700 ms later, so tests wait QUIT_WAIT_MS before
 * counting. They use the player for the long stretches and drive world() directly where an exact
 * moment matters.
 */
#include <gtest/gtest.h>

#include "engine/display/MouseEvent.h"
#include "game/GameEvent.h"
#include "game/levels/ZL02/ZL02Fixture.h"
#include "levels/ZL02/ZL031_heart_4_SneezeBreathing.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/RecordToolOvers.h"
#include "property/PropertyManager.h"

namespace test {
namespace {

using tc::GameEvent;

// The 700 ms delay of the quit plus 100 ms to spare.
constexpr double QUIT_WAIT_MS = 700 + 100;
constexpr const char* SCENE_CHANGE_AD = "PLOVANTI_SHOW_SCENE_CHANGE_AD";

// What a level that has left must not leave behind on the stage.
class ZL02ReportTest : public ZL02Fixture {
protected:
    // For a level left by its home button: the last check needs input to be off, which is tied to
    // that tap. The guide, the breathing and the tool list are static, so leftovers would show up
    // in the next level.
    void expectNothingLeft() {
        EXPECT_TRUE(level->tornDown());
        EXPECT_FALSE(world().stage().hasEventListener(tc::ZL031_heart_4::DIANJI)) << "the pacemaker listener is gone";
        EXPECT_FALSE(tc::ZL031_heart_4_PlayerGuide::instance()->guiding());
        EXPECT_FALSE(tc::ZL031_heart_4_SneezeBreathing::breathing());
        EXPECT_TRUE(tc::ZL031_heart_4_RecordToolOver::toolOverArr.empty());
        EXPECT_FALSE(level->mouseEnabled()) << "input is off from the home tap";
    }
    std::size_t adverts() { return harness.host().requestsNamed(SCENE_CHANGE_AD).size(); }
};

TEST_F(ZL02ReportTest, HomeTappedTwiceDuringTheIntroAsksForOneAdvertAndReportsOneQuit) {
    ASSERT_TRUE(startLevel());
    world().advance(ZL02Player::DOCTOR_IN_MS);
    world().tap(*level->homeBtn());
    world().tap(*level->homeBtn());
    // Checked before any time passes, so a quit sent straight from the tap would be caught here.
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 0) << "the quit waits 700 ms";
    world().advance(QUIT_WAIT_MS);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 1);
    EXPECT_EQ(adverts(), 1u);
    expectNothingLeft();
}

TEST_F(ZL02ReportTest, HomeAndRecordIconAreDeadFromOkUntilTheStripIsUp) {
    ASSERT_TRUE(startLevel());
    world().advance(ZL02Player::DOCTOR_IN_MS);
    world().tap(*level->doctor()->okBtn());
    world().tap(*level->doctor()->okBtn());
    world().tap(*level->homeBtn());
    // Long enough for a quit to be reported had the home tap been accepted; the zero shows that it
    // was ignored and not merely delayed.
    world().advance(QUIT_WAIT_MS);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 0);
    EXPECT_EQ(plays("ZL031_heart_4_sound_readygo"), 1u) << "one OK per appearance";
    // By now the doctor has gone and the strip is up, so the same button has to work again.
    world().advance(ZL02Player::DOCTOR_OUT_AND_STRIP_UP_MS);
    EXPECT_TRUE(tc::ZL031_heart_4_PlayerGuide::instance()->guiding()) << "the guide shows the first manual tool";
    world().tap(*level->homeBtn());
    world().advance(QUIT_WAIT_MS);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 1);
}

TEST_F(ZL02ReportTest, TheShellTakingTheLevelAwayWithAPopUpOpenLeavesNothingBehind) {
    ASSERT_TRUE(startLevel());
    player.okDoctor();
    player.holdOn(player.strip("tool1_1"), player.body("dirty1_1"), 2000);
    player.settle(ZL02Player::NEXT_PAGE_MS);
    player.treat(player.strip("tool2"), {player.body("dirty2_1"), player.body("dirty2_2")});
    player.settle(ZL02Player::NEXT_PAGE_MS);
    world().press(*player.strip("tool3Game"));
    world().release();
    // Shorter than the 700 ms the pop-up needs to come in, so the level is taken away while the
    // pop-up is still arriving and its guide is still to come.
    world().advance(300);
    auto panel = level->connectionPanel();
    ASSERT_TRUE(panel);
    holder->removeChild(level.get());
    world().advance(1000);
    // Spelled out here and not left to expectNothingLeft, which also expects input to be switched
    // off by a home tap.
    EXPECT_TRUE(level->tornDown());
    EXPECT_TRUE(panel->over());
    EXPECT_FALSE(world().stage().hasEventListener(tc::ZL031_heart_4::DIANJI));
    EXPECT_FALSE(tc::ZL031_heart_4_PlayerGuide::instance()->guiding()) << "the pop-up's pending guide never shows";
    EXPECT_FALSE(tc::ZL031_heart_4_SneezeBreathing::breathing());
    // Neither count can be negative, so a sum of 0 means that neither report was sent.
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT) + heard(GameEvent::LEVEL_COMPLETE), 0);
}

TEST_F(ZL02ReportTest, TheConnectionPopUpClosedLeavesTool3LockedAndCanBeWonLater) {
    ASSERT_TRUE(startLevel());
    player.okDoctor();
    player.holdOn(player.strip("tool1_1"), player.body("dirty1_1"), 2000);
    player.settle(ZL02Player::NEXT_PAGE_MS);
    player.treat(player.strip("tool2"), {player.body("dirty2_1"), player.body("dirty2_2")});
    player.settle(ZL02Player::NEXT_PAGE_MS);
    world().press(*player.strip("tool3Game"));
    world().release();
    world().advance(ZL02Player::POPUP_IN_MS);
    world().tap(*level->connectionPanel()->closeBtn());
    world().advance(500);
    EXPECT_FALSE(player.strip("tool3")->visible());
    EXPECT_TRUE(player.strip("tool3Game")->visible());
    player.connect();
    EXPECT_TRUE(player.strip("tool3")->visible());
    EXPECT_FALSE(player.strip("tool3Game")->visible());
}

TEST_F(ZL02ReportTest, ThreeJoltsPauseTheBreathingUntilTheThirdHasEnded) {
    ASSERT_TRUE(startLevel());
    EXPECT_TRUE(tc::ZL031_heart_4_SneezeBreathing::breathing());
    while (level->dianjiInt() < 1) world().frames(1);
    EXPECT_FALSE(tc::ZL031_heart_4_SneezeBreathing::breathing());
    while (level->dianjiInt() < 3) world().frames(1);
    EXPECT_FALSE(tc::ZL031_heart_4_SneezeBreathing::breathing());
    world().advance(300);
    EXPECT_TRUE(tc::ZL031_heart_4_SneezeBreathing::breathing());
}

TEST_F(ZL02ReportTest, HomeInTheHeartSceneLeavesOnceAndLeavesNoListener) {
    ASSERT_TRUE(startLevel());
    player.okDoctor();
    player.treatBody();
    auto heart = level->heartModule();
    ASSERT_TRUE(heart);
    // The heart scene's own home button must lead to the same single quit and advert as the
    // level's.
    world().tap(*heart->homeBtn());
    world().tap(*heart->homeBtn());
    world().advance(QUIT_WAIT_MS);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 1);
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 0);
    EXPECT_EQ(adverts(), 1u);
    expectNothingLeft();
}

TEST_F(ZL02ReportTest, HomeInTheWaitBeforeHeartOverStillLeaves) {
    ASSERT_TRUE(startLevel());
    player.okDoctor();
    player.treatBody();
    player.treatHeartUpToThePopup();
    auto heart = level->heartModule();
    auto& spots = *heart->insecticidalPanel()->PanelDirtys();
    auto& tools = *heart->insecticidalPanel()->PanelTools();
    world().tap(*tools.getChildByName("tool2"));
    world().drag(*tools.getChildByName("tool2"), *spots.getChildByName("dirty2_1"), 8, ZL02Player::SPOT_MS);
    world().drag(*tools.getChildByName("tool1"), *spots.getChildByName("dirty1_1"), 8, ZL02Player::SPOT_MS);
    // The last spot is given no extra time, so that the loop below can catch the frame on which
    // the pop-up is disposed of. The 1200 ms before "heartOver" are timed from there.
    world().drag(*tools.getChildByName("tool1"), *spots.getChildByName("dirty1_2"), 8, 0);
    while (!heart->insecticidalPanel()->disposed()) world().frames(1);
    // 300 ms into that wait, which leaves about 900 ms in which the home tap has to stop
    // "heartOver".
    world().advance(300);
    ASSERT_TRUE(heart->parentRaw()) << "still in the 1200 ms before \"heartOver\"";
    world().tap(*heart->homeBtn());
    // Outlasts both the delayed quit and the rest of the wait, so a "heartOver" that had survived
    // the tap would have removed the heart scene by now.
    world().advance(3000);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 1);
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 0);
    EXPECT_TRUE(heart->parentRaw()) << "no \"heartOver\" after the home tap";
    expectNothingLeft();
}

TEST_F(ZL02ReportTest, TheInsecticidePopUpClosedUnfinishedTakesTool11BackAndAFreshOneCanBeWon) {
    ASSERT_TRUE(startLevel());
    player.okDoctor();
    player.treatBody();
    player.treatHeartUpToThePopup();
    auto heart = level->heartModule();
    auto first = heart->insecticidalPanel();
    ASSERT_TRUE(first);
    // A reference to the live list, so the second search sees the change made by closing the
    // pop-up.
    auto& list = tc::ZL031_heart_4_RecordToolOver::toolOverArr;
    EXPECT_NE(std::find(list.begin(), list.end(), "tool11"), list.end());
    // Read while the pop-up is open, when the strip has already moved past tool11; the close must
    // take it one page back.
    int page = heart->toolStrip()->page();
    world().tap(*first->closeBtn());
    // A second tap on the close button must not undo a further page, which the check on page - 1
    // would show.
    world().tap(*first->closeBtn());
    world().advance(ZL02Player::NEXT_PAGE_MS);
    EXPECT_EQ(std::find(list.begin(), list.end(), "tool11"), list.end()) << "the unfinished pop-up takes tool11 out";
    EXPECT_EQ(heart->toolStrip()->page(), page - 1) << "back on tool 11's page";
    EXPECT_TRUE(player.heart("dirty11_1")->visible());

    // tool11 has to be used again to bring the pop-up back, and the level must then still reach
    // its normal end.
    player.treat(player.heartStrip("tool11"), {player.heart("dirty11_1")});
    player.settle(ZL02Player::POPUP_IN_MS);
    ASSERT_NE(heart->insecticidalPanel(), first) << "a fresh pop-up";
    player.treatInsecticide();
    player.settle(800 + 1200 + 100);
    EXPECT_FALSE(heart->parentRaw());
    player.okClosingDoctor();
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 1);
}

}  // namespace
}  // namespace test

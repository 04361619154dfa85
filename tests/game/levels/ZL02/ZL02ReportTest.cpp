/*
 * Checks how level ZL02 leaves: which report reaches the holder, how often, and what is still
 * running afterwards. The ways-out suite plays the level to a chosen moment, leaves it by home, by
 * the shell or by removal, and watches past the longest delay. The other tests look at moments
 * where input is locked or a pop-up is closed unfinished and tried again. The guide, the breathing
 * and the record of finished tools are shared beyond one level, so traces left there would reach
 * the next play.
 */
#include <gtest/gtest.h>

#include "engine/display/MouseEvent.h"
#include "game/GameEvent.h"
#include "game/levels/ZL02/ZL02Fixture.h"
#include "game/levels/common/WaysOut.h"
#include "levels/ZL02/ZL031_heart_4_SneezeBreathing.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/RecordToolOvers.h"
#include "property/PropertyManager.h"
#include "support/NamedCase.h"

namespace test {
namespace {

using tc::GameEvent;

constexpr double QUIT_WAIT_MS = 700 + 100;  // home's quit comes 700 ms after the tap
constexpr double LONGEST_DELAY_MS = 3000;   // past every delay the level and its pop-ups set
constexpr double TOOL1_HOLD_MS = 2000;      // the first manual tool held long enough to finish its spot
constexpr double CONNECTION_MADE_MS = 300;  // the connection pop-up made, its guide still to come
constexpr double INTO_THE_WAIT_MS = 300;    // a moment into the wait before the heart is over
constexpr double POPUP_CLOSED_MS = 500;     // a pop-up closed by its button has gone
constexpr double LAST_JOLT_ENDS_MS = 300;   // the third jolt's own end, after its count
// A finished pop-up slides out, and the heart is over 1200 ms later.
constexpr double POPUP_OUT_AND_HEART_OVER_MS = 800 + 1200 + 100;
constexpr const char* SCENE_CHANGE_AD = "PLOVANTI_SHOW_SCENE_CHANGE_AD";

// What a level that has left must not leave behind on the stage.
class ZL02ReportTest : public ZL02Fixture {
protected:
    // Nothing of the level listens, guides, breathes or keeps a record any more.
    void expectReleased() {
        EXPECT_TRUE(level->tornDown());
        EXPECT_FALSE(world().stage().hasEventListener(tc::ZL031_heart_4::DIANJI)) << "the pacemaker listener is gone";
        EXPECT_FALSE(tc::ZL031_heart_4_PlayerGuide::instance()->guiding());
        EXPECT_FALSE(tc::ZL031_heart_4_SneezeBreathing::breathing());
        EXPECT_TRUE(tc::ZL031_heart_4_RecordToolOver::toolOverArr.empty()) << "a replay would start with this play's ticks";
    }
    // What home does besides: the finished tools are off the record and input is off.
    void expectLeftByHome() {
        EXPECT_TRUE(tc::ZL031_heart_4_RecordToolOver::toolOverArr.empty());
        EXPECT_FALSE(level->mouseEnabled()) << "input is off from the home tap";
    }
    // Counts the host's requests for the scene-change advert, so two taps on home can be shown to
    // ask once.
    std::size_t adverts() { return harness.host().requestsNamed(SCENE_CHANGE_AD).size(); }
    void tapTwice(const eng::DisplayObjectPtr& button) {
        world().tap(*button);
        world().tap(*button);
    }
};

// Every way out of the level, each played on a fresh level. Home asks for one advert and
// reports one quit 700 ms later, however often it is tapped.
class ZL02WayOut : public WaysOut<ZL02WayOut, ZL02ReportTest> {
public:
    // An entry names the way out, then gives the play beforehand, the way out itself, the expected
    // report and, where needed, a further check of its own.
    static std::vector<WayOut<ZL02WayOut>> ways() {
        auto oneAdvertAndLeftByHome = [](ZL02WayOut& t) {
            EXPECT_EQ(t.adverts(), 1u);
            t.expectLeftByHome();
        };
        return {
            {"home tapped twice during the intro", [](ZL02WayOut& t) { t.world().advance(ZL02Player::DOCTOR_IN_MS); },
             [](ZL02WayOut& t) {
                 // Both taps come before the 700 ms have run, so the second one falls while the
                 // first quit is still pending.
                 t.tapTwice(t.level->homeBtn());
                 EXPECT_EQ(t.heard(GameEvent::LEVEL_QUIT), 0) << "the quit waits 700 ms";
             },
             GameEvent::LEVEL_QUIT, oneAdvertAndLeftByHome},
            {"home tapped twice in the heart scene",
             [](ZL02WayOut& t) {
                 t.player.okDoctor();
                 t.player.treatBody();
                 ASSERT_TRUE(t.level->heartModule());
             },
             [](ZL02WayOut& t) { t.tapTwice(t.level->heartModule()->homeBtn()); }, GameEvent::LEVEL_QUIT,
             oneAdvertAndLeftByHome},
            {"home in the wait before the heart is over",
             [](ZL02WayOut& t) {
                 t.player.okDoctor();
                 t.player.treatBody();
                 t.player.treatHeartUpToThePopup();
                 // Kept in the suite's member because the way out and the check after it need the
                 // same heart scene.
                 t.heart = t.level->heartModule();
                 auto& spots = *t.heart->insecticidalPanel()->PanelDirtys();
                 auto& tools = *t.heart->insecticidalPanel()->PanelTools();
                 // The pop-up is played by hand instead of with treatInsecticide(), whose closing
                 // wait of 700 ms could run past the moment wanted here. The last drag has a hold
                 // of 0, so the frame loop takes over at once.
                 t.world().tap(*tools.getChildByName("tool2"));
                 t.world().drag(*tools.getChildByName("tool2"), *spots.getChildByName("dirty2_1"), 8,
                                ZL02Player::SPOT_MS);
                 t.world().drag(*tools.getChildByName("tool1"), *spots.getChildByName("dirty1_1"), 8,
                                ZL02Player::SPOT_MS);
                 t.world().drag(*tools.getChildByName("tool1"), *spots.getChildByName("dirty1_2"), 8, 0);
                 while (!t.heart->insecticidalPanel()->disposed()) t.world().frames(1);
                 // The loop above stops on the frame the pop-up is disposed. Going 300 ms further
                 // lands inside the 1200 ms wait, with 900 ms still to run.
                 t.world().advance(INTO_THE_WAIT_MS);
                 ASSERT_TRUE(t.heart->parentRaw()) << "still in the 1200 ms before \"heartOver\"";
             },
             [](ZL02WayOut& t) { t.world().tap(*t.heart->homeBtn()); }, GameEvent::LEVEL_QUIT,
             [](ZL02WayOut& t) {
                 // If the pending end of the heart scene had survived the home tap, the scene
                 // would have been taken off its parent while the test watched.
                 EXPECT_TRUE(t.heart->parentRaw()) << "no \"heartOver\" after the home tap";
                 t.expectLeftByHome();
             }},
            {"the shell quits in the heart scene",
             [](ZL02WayOut& t) {
                 t.player.okDoctor();
                 t.player.treatBody();
                 ASSERT_TRUE(t.level->heartModule());
             },
             [](ZL02WayOut& t) { theShellQuits(*t.level); }, GameEvent::LEVEL_QUIT},
            {"the shell takes the level away with the connection pop-up open",
             [](ZL02WayOut& t) {
                 t.player.okDoctor();
                 t.player.holdOn(t.player.strip("tool1_1"), t.player.body("dirty1_1"), TOOL1_HOLD_MS);
                 t.player.settle(ZL02Player::NEXT_PAGE_MS);
                 t.player.treat(t.player.strip("tool2"), {t.player.body("dirty2_1"), t.player.body("dirty2_2")});
                 t.player.settle(ZL02Player::NEXT_PAGE_MS);
                 t.world().press(*t.player.strip("tool3Game"));
                 t.world().release();
                 // Waiting 300 ms instead of the usual 700 ms catches the pop-up already made but
                 // with its guide still pending, so the removal has a timer to cancel.
                 t.world().advance(CONNECTION_MADE_MS);
                 t.connection = t.level->connectionPanel();
                 ASSERT_TRUE(t.connection);
             },
             [](ZL02WayOut& t) { t.holder->removeChild(t.level.get()); }, NO_REPORT,
             [](ZL02WayOut& t) { EXPECT_TRUE(t.connection->over()) << "the pop-up went with the level"; }},
        };
    }

protected:
    std::shared_ptr<tc::ZL031_heart_4_HeartModule> heart;
    // Holding the pop-up here keeps it alive after the level has gone, so it can still be asked
    // whether it is over.
    std::shared_ptr<tc::ConnectionPanel> connection;
};

TEST_P(ZL02WayOut, ReportsAsItShouldAndLeavesNothingBehind) {
    // Allows 900 ms for the report, enough for home's delayed quit, then watches 3000 ms for
    // anything further.
    play({.leaving = QUIT_WAIT_MS, .watched = LONGEST_DELAY_MS});
}

INSTANTIATE_TEST_SUITE_P(ZL02, ZL02WayOut, ::testing::ValuesIn(ZL02WayOut::ways()), CaseName{});

TEST_F(ZL02ReportTest, HomeAndRecordIconAreDeadFromOkUntilTheStripIsUp) {
    ASSERT_TRUE(startLevel());
    world().advance(ZL02Player::DOCTOR_IN_MS);
    world().tap(*level->doctor()->okBtn());
    // A second OK right after the first must count for nothing; the single play of the ready sound
    // below shows it.
    world().tap(*level->doctor()->okBtn());
    world().tap(*level->homeBtn());
    // Had the home tap been taken, its quit would have come after 700 ms, within these 900 ms.
    world().advance(QUIT_WAIT_MS);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 0);
    EXPECT_EQ(plays("ZL031_heart_4_sound_readygo"), 1u) << "one OK per appearance";
    world().advance(ZL02Player::DOCTOR_OUT_AND_STRIP_UP_MS);
    EXPECT_TRUE(tc::ZL031_heart_4_PlayerGuide::instance()->guiding()) << "the guide shows the first manual tool";
    world().tap(*level->homeBtn());
    // The same tap and wait as before now bring the quit, which shows that the lock ended with the
    // strip's rise and that home was not simply dead.
    world().advance(QUIT_WAIT_MS);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 1);
}

TEST_F(ZL02ReportTest, TheConnectionPopUpClosedLeavesTool3LockedAndCanBeWonLater) {
    ASSERT_TRUE(startLevel());
    player.okDoctor();
    player.holdOn(player.strip("tool1_1"), player.body("dirty1_1"), TOOL1_HOLD_MS);
    player.settle(ZL02Player::NEXT_PAGE_MS);
    player.treat(player.strip("tool2"), {player.body("dirty2_1"), player.body("dirty2_2")});
    player.settle(ZL02Player::NEXT_PAGE_MS);
    world().press(*player.strip("tool3Game"));
    world().release();
    world().advance(ZL02Player::POPUP_IN_MS);
    world().tap(*level->connectionPanel()->closeBtn());
    world().advance(POPUP_CLOSED_MS);
    // The strip holds two objects for this tool: tool3Game stands in for it while the connection
    // is not made, and tool3 takes its place once it is. Closing the pop-up must leave that pair
    // unchanged.
    EXPECT_FALSE(player.strip("tool3")->visible());
    EXPECT_TRUE(player.strip("tool3Game")->visible());
    // Opens the pop-up a second time and wins it, so the earlier close must have left the level
    // ready to open another.
    player.connect();
    EXPECT_TRUE(player.strip("tool3")->visible());
    EXPECT_FALSE(player.strip("tool3Game")->visible());
}

TEST_F(ZL02ReportTest, ThreeJoltsPauseTheBreathingUntilTheThirdHasEnded) {
    ASSERT_TRUE(startLevel());
    EXPECT_TRUE(tc::ZL031_heart_4_SneezeBreathing::breathing());
    while (level->dianjiInt() < 1) world().frames(1);
    // The count reaches 1 while the first jolt is running, and the breathing is already paused.
    EXPECT_FALSE(tc::ZL031_heart_4_SneezeBreathing::breathing());
    while (level->dianjiInt() < 3) world().frames(1);
    // The count goes up before the jolt itself is over, so at 3 the breathing is still paused; it
    // returns within the 300 ms that follow.
    EXPECT_FALSE(tc::ZL031_heart_4_SneezeBreathing::breathing());
    world().advance(LAST_JOLT_ENDS_MS);
    EXPECT_TRUE(tc::ZL031_heart_4_SneezeBreathing::breathing());
}

TEST_F(ZL02ReportTest, TheInsecticidePopUpClosedUnfinishedTakesTool11BackAndAFreshOneCanBeWon) {
    ASSERT_TRUE(startLevel());
    player.okDoctor();
    player.treatBody();
    player.treatHeartUpToThePopup();
    auto heart = level->heartModule();
    auto first = heart->insecticidalPanel();
    ASSERT_TRUE(first);
    // A reference to the shared list, not a copy, so the second search below sees what closing the
    // pop-up has changed.
    auto& list = tc::ZL031_heart_4_RecordToolOver::toolOverArr;
    EXPECT_NE(std::find(list.begin(), list.end(), "tool11"), list.end());
    // Noted while the pop-up is open, when tool11 already counts as finished and the strip has
    // moved past its page.
    int page = heart->toolStrip()->page();
    world().tap(*first->closeBtn());
    // The second tap must not undo the step twice: from page 4 the strip has to land on 3, not on
    // 2.
    world().tap(*first->closeBtn());
    world().advance(ZL02Player::NEXT_PAGE_MS);
    EXPECT_EQ(std::find(list.begin(), list.end(), "tool11"), list.end()) << "the unfinished pop-up takes tool11 out";
    EXPECT_EQ(heart->toolStrip()->page(), page - 1) << "back on tool 11's page";
    // The spot has to be back as well as the tool, or the child could not treat it again and the
    // level could not be finished.
    EXPECT_TRUE(player.heart("dirty11_1")->visible());

    player.treat(player.heartStrip("tool11"), {player.heart("dirty11_1")});
    player.settle(ZL02Player::POPUP_IN_MS);
    // The closed pop-up must not be shown again; the second treatment of the spot has to make
    // another one.
    ASSERT_NE(heart->insecticidalPanel(), first) << "a fresh pop-up";
    player.treatInsecticide();
    // 800 ms for the pop-up to slide out, 1200 ms until the heart is over and 100 ms to spare,
    // 2100 in all.
    player.settle(POPUP_OUT_AND_HEART_OVER_MS);
    EXPECT_FALSE(heart->parentRaw());
    player.okClosingDoctor();
    // The detour through the closed pop-up must still end in exactly one completion.
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 1);
}

}  // namespace
}  // namespace test

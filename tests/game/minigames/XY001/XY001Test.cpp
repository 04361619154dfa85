/*
 * Plays the left-or-right mini-game through its buttons and checks the counter, clock, pop-ups,
 * sounds and life-cycle events after each step. SetUp puts the game alone on the stage; a test
 * then calls closePrompt() to start the clock, presses, and moves time forward with advance(). The
 * timings build on one another: closePrompt() returns 700 ms after the clock starts, and a failure
 * pop-up or a final report comes 1000 ms after its cause. A last test takes the second build
 * through a shorter round of the same play.
 */
#include <gtest/gtest.h>

#include "engine/display/TextField.h"
#include "engine/media/SoundEffectManager.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/GameEvent.h"
#include "game/minigames/MiniGameFixture.h"
#include "layout/GameInfo.h"
#include "minigames/XY001/XY001.h"
#include "minigames/XY001/XY001Musics.h"
#include "minigames/XY001/XY001__quib_79.h"
#include "minigames/XY001/XY001Musics__quib_67.h"
#include "property/PropertyManager.h"

namespace test {
namespace {

using tc::GameEvent;
using tc::XY001;

// The left-or-right game run alone, as a player plays it: the prompt closed, then presses.
class LeftRightGame : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        game = runAlone<XY001>("XY001.swf");
    }

    // The first settle() lets the prompt finish opening before the tap, and the second lets it
    // close and uncover the buttons. The clock starts at the tap, so 700 ms of its first second
    // are gone on return.
    void closePrompt() {
        settle();
        tap("closeBtn");
        settle();
    }
    // Call this only while the counter is shown, because topmost() does not find hidden objects.
    std::string countText() { return std::static_pointer_cast<eng::TextField>(topmost("coundTxt"))->text(); }
    std::string clockText() { return std::static_pointer_cast<eng::TextField>(topmost("timeTxt"))->text(); }
    void pressRight() { pressForBottomItem(*game, true); }
    void pressWrong() { pressForBottomItem(*game, false); }
    void rightPresses(int n) {
        for (int i = 0; i < n; ++i) pressRight();
    }

    std::shared_ptr<XY001> game;
};

TEST_F(LeftRightGame, StartsWithThePromptTheMusicAndAFullTower) {
    EXPECT_EQ(game->moduleID(), "XY001");
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_START), 1);
    EXPECT_TRUE(tc::GameInfo::initialised());
    EXPECT_EQ(tc::GameInfo::stage, world().stagePtr());
    // The first build keeps its pop-ups in the main program's registry.
    EXPECT_NE(tc::PropertyManager::getProperty(XY001::PROMPT_ID), nullptr);
    EXPECT_EQ(game->storageKinds().size(), 40u);
    EXPECT_EQ(countText(), "00/40");
    EXPECT_EQ(clockText(), "00:40");
    auto music = tc::GameBackgroundSoundManager::getCurrentBackgroundSound();
    // Asserted rather than expected, because the next line reads through the pointer.
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->soundName(), tc::XY001Musics::FX_BG_SOUND);
    for (const char* id : {tc::XY001Musics::FX_AO, tc::XY001Musics::FX_PENG, tc::XY001Musics::FX_BI,
                           tc::XY001Musics::FX_READY_GO, tc::XY001Musics::FX_BG_SOUND})
        EXPECT_TRUE(eng::SoundEffectManager::instance().has(id)) << id;

    // The clock waits for the prompt.
    advance(3000);
    EXPECT_EQ(clockText(), "00:40");
    closePrompt();
    EXPECT_FALSE(popupOpen(XY001::PROMPT_ID));
    EXPECT_EQ(played(tc::XY001Musics::FX_READY_GO), 1);
    // With the 700 ms from closePrompt() this makes 1700 ms, so one whole second is gone: 40 - 1 =
    // 39.
    advance(1000);
    EXPECT_EQ(clockText(), "00:39");
}

TEST_F(LeftRightGame, FortyRightPressesWinAndDoneReportsSuccessOnce) {
    closePrompt();
    // Stopping at nine shows the leading zero; the other 31 presses then make 9 + 31 = 40.
    rightPresses(9);
    EXPECT_EQ(countText(), "09/40");
    rightPresses(31);
    EXPECT_EQ(countText(), "40/40");
    EXPECT_FALSE(topmost("trayMc"));  // hidden
    EXPECT_TRUE(popupOpen(XY001::SUCCESS_ID));
    EXPECT_EQ(played(tc::XY001Musics::FX_BI), 0);
    // The clock stopped where it stood.
    std::string stoppedAt = clockText();
    advance(3000);
    EXPECT_EQ(clockText(), stoppedAt);

    settle();
    int adsBefore = sceneChangeAds();
    tap("doneBtn");
    EXPECT_EQ(sceneChangeAds(), adsBefore + 1);
    EXPECT_FALSE(popupOpen(XY001::SUCCESS_ID));
    // A press between done and the report must not turn the win into a failure.
    tap("leftBtn");
    // Stepping 999 ms and then 1 ms pins the wait to 1000 ms: nothing is reported just before it
    // ends.
    advance(999);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_SUCCESS), 0);
    advance(1);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_SUCCESS), 1);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_FAIL), 0);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_EXIT), 1);
    EXPECT_EQ(heard().back(), GameEvent::SMART_GAME_EXIT);
    EXPECT_TRUE(playing().empty());
    advance(5000);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_EXIT), 1);
}

TEST_F(LeftRightGame, AWrongPressKillsTheButtonsAndTheFailPopupRestarts) {
    closePrompt();
    int adsBefore = sceneChangeAds();
    pressWrong();
    EXPECT_EQ(played(tc::XY001Musics::FX_BI), 1);
    EXPECT_EQ(sceneChangeAds(), adsBefore + 1);
    EXPECT_EQ(countText(), "00/40");
    std::string clock = clockText();
    // The buttons are dead and the clock stopped.
    pressRight();
    pressWrong();
    EXPECT_EQ(countText(), "00/40");
    EXPECT_EQ(played(tc::XY001Musics::FX_BI), 1);
    // This stops 1 ms short of the pop-up. At least 700 + 999 = 1699 ms have passed since the
    // prompt closed, so a clock still running would have ticked down by now.
    advance(999);
    EXPECT_FALSE(popupOpen(XY001::FAIL_ID));
    EXPECT_EQ(clockText(), clock);
    advance(1);
    EXPECT_TRUE(popupOpen(XY001::FAIL_ID));

    settle();
    // Plain auto makes a copy, so the later comparison is with the tower as it was before the
    // restart, even if storageKinds() gives a reference.
    const auto oldTower = game->storageKinds();
    tap("doneBtn");
    settle();
    EXPECT_FALSE(popupOpen(XY001::FAIL_ID));
    EXPECT_FALSE(popupOpen(XY001::PROMPT_ID));
    EXPECT_EQ(played(tc::XY001Musics::FX_READY_GO), 1);  // no second one
    EXPECT_EQ(countText(), "00/40");
    EXPECT_EQ(game->storageKinds().size(), 40u);
    EXPECT_NE(game->storageKinds(), oldTower);
    EXPECT_EQ(clockText(), "00:40");
    advance(300);  // the clock started at the restart, 700 ms ago
    EXPECT_EQ(clockText(), "00:39");
    rightPresses(40);
    EXPECT_TRUE(popupOpen(XY001::SUCCESS_ID));
    EXPECT_TRUE(heard().size() == 1u);  // only the start so far
}

TEST_F(LeftRightGame, TheClockRunningOutLosesAndALateFortiethPressBringsNoSuccess) {
    closePrompt();
    rightPresses(39);
    // The 700 ms from closePrompt() count towards the 40 seconds, so this ends at least 700 ms
    // after the time-out. It must still end before the 1000 ms wait for the failure pop-up is
    // over, as the checks below rely on that gap.
    advance(40000);
    EXPECT_EQ(clockText(), "00:00");
    EXPECT_EQ(played(tc::XY001Musics::FX_BI), 1);
    EXPECT_FALSE(popupOpen(XY001::FAIL_ID));
    pressRight();  // still works until the pop-up covers the buttons
    EXPECT_EQ(countText(), "40/40");
    // A full count does not win once the time has run out; the failure already under way keeps its
    // pop-up.
    EXPECT_FALSE(popupOpen(XY001::SUCCESS_ID));
    advance(1000);
    EXPECT_TRUE(popupOpen(XY001::FAIL_ID));
    EXPECT_FALSE(popupOpen(XY001::SUCCESS_ID));
    settle();
    tap("doneBtn");
    settle();
    EXPECT_EQ(countText(), "00/40");
    // 700 ms from settle() and 2000 here make 2700 ms since the restart, two whole seconds: 40 - 2
    // = 38.
    advance(2000);
    EXPECT_EQ(clockText(), "00:38");
}

TEST_F(LeftRightGame, AWrongPressAfterTheTimeOutFailsAgainAndARestartDropsTheSecondPopup) {
    closePrompt();      // the clock started 700 ms ago
    advance(39300);     // the time-out
    EXPECT_EQ(played(tc::XY001Musics::FX_BI), 1);
    advance(500);
    // This second failure falls 500 ms after the time-out, so its own pop-up is due at 1500 ms,
    // while the first one's is due at 1000 ms. The restart below happens at 1200 ms, between the
    // two.
    pressWrong();
    EXPECT_EQ(played(tc::XY001Musics::FX_BI), 2);
    // One request for the time-out and one for the wrong press; closing the prompt asked for none.
    EXPECT_EQ(sceneChangeAds(), 2);
    advance(500);
    ASSERT_TRUE(popupOpen(XY001::FAIL_ID));
    advance(200);
    tap("doneBtn");  // the restart comes before the second failure's pop-up
    // Runs past the 1500 ms mark, 300 ms after the restart, where a pop-up left pending would have
    // shown. It also completes the new clock's first second.
    advance(1000);
    EXPECT_FALSE(popupOpen(XY001::FAIL_ID));
    EXPECT_EQ(countText(), "00/40");
    EXPECT_EQ(clockText(), "00:39");
}

TEST_F(LeftRightGame, CloseLosesAtOnceAndDuringTheFailWaitThePopupNeverComes) {
    closePrompt();
    pressWrong();
    // The failure pop-up is now due in 500 ms, so the 1000 ms after the close would reveal it if
    // closing had not cancelled it.
    advance(500);
    tap("closeBtn");
    advance(1000);
    EXPECT_FALSE(popupOpen(XY001::FAIL_ID));
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_FAIL), 1);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_EXIT), 1);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_SUCCESS), 0);
    advance(3000);
    EXPECT_FALSE(popupOpen(XY001::FAIL_ID));
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_EXIT), 1);
}

TEST_F(LeftRightGame, CloseBeforeAnyPressIsAFailureAndNothingWorksDuringTheWait) {
    closePrompt();
    tap("closeBtn");
    // The second tap and the press after it fall in the wait for the report. They must not ask for
    // another ad, report twice or move the counter.
    tap("closeBtn");
    pressRight();
    EXPECT_EQ(countText(), "00/40");
    advance(1000);
    EXPECT_EQ(heard(), (std::vector<std::string>{GameEvent::SMART_GAME_START, GameEvent::SMART_GAME_FAIL,
                                                 GameEvent::SMART_GAME_EXIT}));
    EXPECT_EQ(sceneChangeAds(), 1);
}

TEST_F(LeftRightGame, RestartFromTheSuccessPopupPlaysANewTowerWithoutThePrompt) {
    closePrompt();
    rightPresses(40);
    settle();
    tap("resetBtn");
    settle();
    EXPECT_FALSE(popupOpen(XY001::SUCCESS_ID));
    // topmost() finds shown objects only, so this proves that the tray hidden by the win is back.
    EXPECT_TRUE(topmost("trayMc"));
    EXPECT_EQ(countText(), "00/40");
    EXPECT_EQ(game->storageKinds().size(), 40u);
    rightPresses(40);
    settle();
    tap("doneBtn");
    advance(1000);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_SUCCESS), 1);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_EXIT), 1);
}

TEST_F(LeftRightGame, TheTowerComesDownHalfAnItemAsShownPerRightPress) {
    closePrompt();
    auto tower = std::static_pointer_cast<eng::Container>(topmost("StorageMc"));
    // The aspect correction has changed the tower on this device.
    ASSERT_NE(tower->scaleX(), tower->scaleY());
    const double y0 = tower->y();
    // The item's height is in the tower's own units, and scaleY turns it into the distance seen
    // outside, which is what tower->y() measures. An item 60 high at scale 0.5 shows as 30, so
    // each press must lower the tower by 15. With equal scales, using the wrong one would go
    // unnoticed, hence the assertion above.
    const double shownItemHeight = tower->getChildAt(tower->numChildren() - 1)->height() * tower->scaleY();
    pressRight();
    // Gives the tower time to finish moving before its position is read.
    advance(300);
    EXPECT_NEAR(tower->y() - y0, shownItemHeight / 2, 1e-6);
    pressRight();
    advance(300);
    EXPECT_NEAR(tower->y() - y0, shownItemHeight, 1e-6);
}

// The second build: the same game under its own names, with a registry of its own.
class LeftRightSecondBuild : public MiniGameFixture {};

TEST_F(LeftRightSecondBuild, PlaysLikeTheFirstUnderItsOwnNames) {
    auto game = runAlone<tc::XY001__quib_79>(secondBuildPack());
    EXPECT_EQ(game->moduleID(), "XY001__quib_79");
    // The same id gives null here but is found by popupOpen() on the next line, which looks in the
    // running module's registry instead.
    EXPECT_EQ(tc::PropertyManager::getProperty(XY001::PROMPT_ID), nullptr);
    EXPECT_TRUE(popupOpen(XY001::PROMPT_ID));
    EXPECT_EQ(tc::GameBackgroundSoundManager::getCurrentBackgroundSound()->soundName(),
              tc::XY001Musics__quib_67::FX_BG_SOUND);
    settle();
    tap("closeBtn");
    settle();
    EXPECT_EQ(played(tc::XY001Musics__quib_67::FX_READY_GO), 1);
    pressForBottomItem(*game, false);
    EXPECT_EQ(played(tc::XY001Musics__quib_67::FX_BI), 1);
    advance(1000);
    EXPECT_TRUE(popupOpen(XY001::FAIL_ID));
    settle();
    tap("doneBtn");
    settle();
    // With the failure pop-up gone, the topmost button of this name is the game's own. The one
    // failure reported below comes from this close, not from the earlier wrong press, which was
    // followed by a restart.
    tap("closeBtn");
    advance(1000);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_FAIL), 1);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_EXIT), 1);
}

}  // namespace
}  // namespace test

/*
 * Runs level and mini-game modules through the shell on a simulated clock, from the loading screen
 * to the end of their documents. Entering a module puts the shared loading pictures into it, and
 * after a second its document is made, adopted and announced with LEVEL_START. The tests then tap
 * the document's buttons and read the outcome from shellLog(), the host's requests and the music.
 * The numbers passed to advance() matter: they place each check before, during or after the wait,
 * the result pause or the slide. Failed loads, replays and disposal during the wait are covered as
 * well.
 */
#include <gtest/gtest.h>

#include "engine/display/Stage.h"
#include "engine/media/SoundMixer.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/GameEvent.h"
#include "game/LoaderModule.h"
#include "game/game/ShellFixture.h"
#include "game/uistack/PushUIBase.h"
#include "layout/GameInfo.h"
#include "support/NamedCase.h"

namespace {

using test::shellLog;
using tc::GameEvent;

class ModuleLoadingTest : public test::ShellFixture {
protected:
    // Counts LEVEL_START on a module, with the clock at each.
    std::vector<double> starts;
    // The key "countStart" and the module as owner identify this listener, which goes on counting
    // over replays and new arrivals of the same module.
    void countStarts(const tc::LevelModulePtr& level) {
        level->addEventListener(GameEvent::LEVEL_START,
                                eng::on(level.get(), "countStart", [this](eng::Event&) { starts.push_back(harness->now()); }));
    }
    // Registers the game under an id the level can ask for; the file is not needed until the game
    // is entered.
    std::shared_ptr<tc::SmartGameModule> addSmartGame(const std::string& id, const std::string& file) {
        auto game = std::make_shared<tc::SmartGameModule>(id, file);
        main->addSmartGame(game);
        return game;
    }
    // Screens sit in PushUIBase entries, and the last child of main is the one in front. Both
    // entry and screen must be visible, because a slide can hide the screen while its entry still
    // shows.
    bool onTop(const eng::DisplayObjectPtr& screen) const {
        auto top = std::dynamic_pointer_cast<tc::PushUIBase>(main->getChildAt(main->numChildren() - 1));
        return top && top->ui() == screen && top->visible() && screen->visible();
    }
};

TEST_F(ModuleLoadingTest, EnteringALevelShowsTheLoadingScreenForASecondThenTheDocumentFadesIn) {
    auto level = main->getLevel("level1");
    countStarts(level);
    main->enterLevel("level1");

    ASSERT_TRUE(tc::LoaderModule::loadingBackground());
    ASSERT_TRUE(tc::LoaderModule::spinner());
    // The pictures are static and shared by the modules, so their parent tells which module is
    // loading now.
    EXPECT_EQ(tc::LoaderModule::loadingBackground()->parentRaw(), level.get());
    EXPECT_EQ(tc::LoaderModule::spinner()->parentRaw(), level.get());
    EXPECT_DOUBLE_EQ(tc::LoaderModule::loadingBackground()->width(), 375);
    EXPECT_DOUBLE_EQ(tc::LoaderModule::loadingBackground()->height(), 512);
    // The spinner stands in the middle of the 375 by 512 screen, at 187.5 and 256.
    EXPECT_DOUBLE_EQ(tc::LoaderModule::spinner()->x(), 375.0 / 2);
    EXPECT_DOUBLE_EQ(tc::LoaderModule::spinner()->y(), 256);
    EXPECT_TRUE(level->waiting());

    // 999 ms and then 2 more step over the 1000 ms mark, which shows that the load does not begin
    // early.
    advance(999);
    EXPECT_EQ(level->content(), nullptr);
    EXPECT_EQ(shellLog().levelsMade, 0) << "nothing is loaded during the wait";
    advance(2);
    auto doc = levelDoc();
    ASSERT_TRUE(doc);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_GE(starts[0], 1000);
    EXPECT_TRUE(doc->stage()) << "the document arrives on the stage when it is adopted";
    EXPECT_EQ(tc::LoaderModule::loadingBackground()->parentRaw(), nullptr);
    EXPECT_EQ(tc::LoaderModule::spinner()->parentRaw(), nullptr);
    EXPECT_EQ(musicPlaying(), "shellLevelA_music");

    // The fade starts at the adoption: nearly clear now, part way after 250 ms, and fully opaque
    // once 550 ms have passed.
    EXPECT_LT(doc->alpha(), 0.1);
    advance(250);
    EXPECT_GT(doc->alpha(), 0.1);
    EXPECT_LT(doc->alpha(), 1);
    advance(300);
    EXPECT_DOUBLE_EQ(doc->alpha(), 1);
}

TEST_F(ModuleLoadingTest, ThePlayTimeLeavesTheLoadingScreenOut) {
    auto doc = enterAndLoad("level1");
    ASSERT_TRUE(doc);
    // Of the 1100 ms that enterAndLoad spends, 100 come after the document was set, so 100 + 2900
    // make "3s". Counting from the entry would report 4.
    advance(2900);  // 4000 ms after entering, 3000 ms of play
    tap(doc->doneBtn);
    auto times = levelTimes();
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times[0]["id"].asText(), "TL_A");
    EXPECT_EQ(times[0]["value"].asText(), "3s");
    EXPECT_TRUE(host().last("PLOVANTI_GOOGLE_ANALYTICS").data["toGobrix"].asBool());
}

TEST_F(ModuleLoadingTest, AReplayDropsTheDocumentAtOnceAndLoadsTheFileAnew) {
    auto level = main->getLevel("level1");
    countStarts(level);
    auto first = enterAndLoad("level1");
    ASSERT_TRUE(first);
    // A weak pointer watches the document, since holding it strongly would keep it alive by
    // itself.
    std::weak_ptr<test::ShellLevelDoc> firstWeak = first;

    GameEvent reset(GameEvent::LEVEL_RESET);
    // The reset is handled inside the dispatch: the document, its music and the module's content
    // are gone before the clock moves.
    first->dispatchEvent(reset);
    EXPECT_EQ(first->parentRaw(), nullptr);
    EXPECT_EQ(shellLog().disposed, 1);
    EXPECT_EQ(musicPlaying(), "") << "its music left with it";
    EXPECT_EQ(level->content(), nullptr);
    EXPECT_EQ(tc::LoaderModule::loadingBackground()->parentRaw(), level.get()) << "the loading screen again";
    first.reset();
    EXPECT_TRUE(firstWeak.expired()) << "nothing of the old document is kept";

    advance(1001);
    auto second = levelDoc();
    ASSERT_TRUE(second);
    EXPECT_EQ(shellLog().levelsMade, 2);
    EXPECT_EQ(starts.size(), 2u);
    EXPECT_EQ(musicPlaying(), "shellLevelA_music");
    // The second document was set 1 ms before, so 1 + 998 make 999 ms, reported as "1s". A clock
    // still running from the first document would stand at 2099 ms.
    advance(998);  // 999 ms of play
    tap(second->doneBtn);
    EXPECT_EQ(levelTimes().back()["value"].asText(), "1s") << "the time starts anew";
}

TEST_F(ModuleLoadingTest, ALevelEnteredAgainAfterItWasLeftLoadsItsFileAgain) {
    auto doc = enterAndLoad("level1");
    ASSERT_TRUE(doc);
    tap(doc->homeBtn);
    // The slide out must end before the level can be entered again, since main refuses a second
    // entry while one is current.
    advance(400);
    EXPECT_EQ(main->currentLevel(), nullptr);
    auto again = enterAndLoad("level1");
    ASSERT_TRUE(again);
    // The old document is still held here, so the new one cannot share its address and the
    // comparison means something.
    EXPECT_NE(again, doc);
    EXPECT_EQ(shellLog().levelsMade, 2);
}

TEST_F(ModuleLoadingTest, DisposingDuringTheWaitCancelsTheLoad) {
    main->enterLevel("level1");
    auto level = main->currentLevel();
    // Half of the wait has passed. The 3000 ms after dispose() run well beyond the moment at which
    // the load would have happened.
    advance(500);
    level->dispose();
    EXPECT_FALSE(level->waiting());
    advance(3000);
    EXPECT_EQ(shellLog().levelsMade, 0);
    EXPECT_EQ(level->content(), nullptr);
}

TEST_F(ModuleLoadingTest, QuitLeavesTheLevelAsItsHomeButtonWouldAndDoesNothingWithoutADocument) {
    main->enterLevel("level1");
    // The early quit is dropped, not saved up: the level still loads when 1000 ms have passed, and
    // only the later quit takes it away.
    main->currentLevel()->quit();
    advance(500);
    EXPECT_TRUE(main->currentLevel()) << "no document yet: nothing to quit";
    advance(700);
    ASSERT_TRUE(levelDoc());
    main->currentLevel()->quit();
    advance(400);
    EXPECT_EQ(main->currentLevel(), nullptr);
    EXPECT_TRUE(onTop(home));
}

TEST_F(ModuleLoadingTest, AModuleThatArrivesAgainWithoutBeingDisposedRemakesItsDocumentAtOnce) {
    auto level = main->getLevel("level1");
    countStarts(level);
    auto first = enterAndLoad("level1");
    ASSERT_TRUE(first);
    eng::Container* entry = level->parentRaw();
    // Taking the module out of its entry by hand goes around dispose(), so it still knows its
    // document class. The local shared pointer keeps it alive in between.
    entry->removeChild(level.get());
    entry->addChild(level);
    // The clock has not moved since the arrival, so the new document was made in addChild itself.
    auto second = levelDoc();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first) << "made from the remembered class, without the loading screen";
    EXPECT_EQ(first->parentRaw(), nullptr) << "never two documents in one module";
    EXPECT_EQ(tc::LoaderModule::loadingBackground()->parentRaw(), nullptr);
    EXPECT_EQ(starts.size(), 2u);
    EXPECT_EQ(shellLog().levelsMade, 2);
    EXPECT_EQ(musicPlaying(), "shellLevelA_music");
}

struct BadFile : test::NamedCase {
    const char* file;
};

// Joins the loading helpers with the parameter, so both tests below run once for each bad file.
class LoadFailureTest : public ModuleLoadingTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(LoadFailureTest, AFailedLevelShowsTheMessageAndLeadsBackToTheScreenBelow) {
    const BadFile& bad = GetParam();
    addLevel("level3", bad.file);
    main->enterLevel("level3");
    auto failed = main->currentLevel();
    // 1000 ms of waiting, then the failure. The level is still sliding out at this point, and the
    // next 400 ms finish that.
    advance(1100);
    // The message names the file that failed and not the level id.
    EXPECT_EQ(infos(), std::vector<std::string>{std::string("模块加载失败：") + bad.file}) << bad.name;
    EXPECT_EQ(host().last("PLOVANTI_SHOW_INFO").data["delay"].asInt(), 10000);
    EXPECT_EQ(failed->content(), nullptr);
    advance(400);
    EXPECT_EQ(main->currentLevel(), nullptr) << bad.name;
    EXPECT_TRUE(onTop(home)) << bad.name;
    // Just the home screen is left, so the failed level has not stayed behind in the stack.
    EXPECT_EQ(main->stack()->length(), 1);

    // The next module to load takes the shared loading pictures over.
    main->enterLevel("level1");
    EXPECT_EQ(tc::LoaderModule::loadingBackground()->parentRaw(), main->currentLevel().get());
    advance(1100);
    EXPECT_TRUE(levelDoc());
}

// A load failure must still answer the level, or its callback would wait for ever. The answer is
// false, as for a lost game, and it comes with the end of the slide.
TEST_P(LoadFailureTest, AFailedMiniGameEndsAsLostAndTheLevelGoesOn) {
    const BadFile& bad = GetParam();
    addSmartGame("broken", bad.file);
    auto doc = enterAndLoad("level1");
    ASSERT_TRUE(doc);
    // The document's game button asks for the id set here, so it has to be set before the tap.
    shellLog().requestGame = "broken";
    tap(doc->gameBtn);
    ASSERT_TRUE(main->currentSmartGame());
    advance(1100);
    EXPECT_EQ(infos(), std::vector<std::string>{std::string("模块加载失败：") + bad.file}) << bad.name;
    advance(400);
    EXPECT_EQ(main->currentSmartGame(), nullptr) << bad.name;
    EXPECT_EQ(shellLog().results, std::vector<bool>{false}) << bad.name;
    EXPECT_TRUE(onTop(main->currentLevel()));
    EXPECT_EQ(musicPlaying(), "shellLevelA_music");
}

// The load breaks at a different point in each case, yet message and way back are the same, so the
// cases share both tests.
INSTANTIATE_TEST_SUITE_P(BadFiles, LoadFailureTest,
                         ::testing::Values(BadFile{"a missing file", "nosuch"}, BadFile{"a corrupt file", "corrupt"},
                                           BadFile{"an unknown document class", "shellUnknown"},
                                           BadFile{"a root that is no module document", "shellPlain"}),
                         test::CaseName());

struct Round : test::NamedCase {
    const char* button;  // what the player taps in the mini-game
    bool earlierWin;     // the module recorded a win in an earlier round
    // What the level's callback gets. A quit answers with the win the module has recorded, so it
    // can be true although this round was not won.
    bool expected;
};

class MiniGameRoundTest : public ModuleLoadingTest, public ::testing::WithParamInterface<Round> {};

TEST_P(MiniGameRoundTest, TheLevelsCallbackGetsTheResultAfterTheMiniGameHasSlidAway) {
    const Round& round = GetParam();
    auto doc = enterAndLoad("level1");
    ASSERT_TRUE(doc);
    // Plays one whole round and stops after the slide. An ASSERT in here leaves only the lambda,
    // not the test.
    auto play = [&](const std::string& button) {
        tap(doc->gameBtn);
        advance(1100);
        auto game = gameDoc();
        ASSERT_TRUE(game);
        EXPECT_EQ(musicPlaying(), "shellGame_music");
        EXPECT_EQ(game->heard.front(), GameEvent::SMART_GAME_START);
        // A won or lost game stays for 1000 ms before it slides away, while a quit slides at once.
        // So 1200 ms and 200 ms both stop in the middle of the slide, and the 200 ms that follow
        // finish it.
        bool leavesAtOnce = button == "quitBtn";
        tap(leavesAtOnce ? game->quitBtn : button == "winBtn" ? game->winBtn : game->loseBtn);
        advance(leavesAtOnce ? 200 : 1200);
        EXPECT_TRUE(main->currentSmartGame()) << "still current while it slides away";
        EXPECT_TRUE(shellLog().results.empty()) << "the answer waits for the end of the slide";
        advance(200);
        EXPECT_EQ(main->currentSmartGame(), nullptr);
    };
    if (round.earlierWin) {
        play("winBtn");
        // play() expects no result before its slide ends, so the answer of the earlier win has to
        // be cleared first.
        shellLog().results.clear();
    }
    play(round.button);
    EXPECT_EQ(shellLog().results, std::vector<bool>{round.expected});
    EXPECT_TRUE(onTop(main->currentLevel()));
    EXPECT_EQ(musicPlaying(), "shellLevelA_music") << "the level's music plays again";
    EXPECT_EQ(shellLog().gamesMade, round.earlierWin ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Rounds, MiniGameRoundTest,
                         ::testing::Values(Round{"won", "winBtn", false, true}, Round{"lost", "loseBtn", false, false},
                                           Round{"quitWithoutAWin", "quitBtn", false, false},
                                           Round{"quitAfterAnEarlierWin", "quitBtn", true, true}),
                         test::CaseName());

// The time counts from the adoption at 1000 ms: 100 + 1900 ms until the tap and 1000 ms of result
// pause give "3s". The action text is the one the level passed with its request.
TEST_F(ModuleLoadingTest, AMiniGameSendsItsResultWithTheLevelsLabel) {
    auto doc = enterAndLoad("level1");
    tap(doc->gameBtn);
    advance(1100);
    advance(1900);
    tap(gameDoc()->loseBtn);
    advance(1000);  // the result comes 3000 ms after the mini-game's document was set
    auto times = levelTimes();
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times[0]["id"].asText(), "SG_1");
    EXPECT_EQ(times[0]["value"].asText(), "3s");
    EXPECT_EQ(times[0]["action"].asText(), "书");
    EXPECT_EQ(times[0]["result"], eng::Value(false));
}

TEST_F(ModuleLoadingTest, InDebugModeAMiniGameRequestIsWonAtOnce) {
    // GameInfo is already set up by the fixture, so it must be reset before debug mode can be
    // switched on, and both happen before the level is entered.
    tc::GameInfo::resetForTests();
    harness->initGameInfo(375, 512, true);
    auto doc = enterAndLoad("level1");
    ASSERT_TRUE(doc);
    tap(doc->gameBtn);
    // The answer arrives within the tap, without any clock time, and no mini-game module is opened
    // that could send a play time later.
    EXPECT_EQ(shellLog().results, std::vector<bool>{true});
    EXPECT_EQ(main->currentSmartGame(), nullptr);
    advance(2000);
    EXPECT_TRUE(levelTimes().empty());
}

// Unlike a mini-game that fails to load, an id that is not registered gives the callback neither
// true nor false.
TEST_F(ModuleLoadingTest, AnUnknownMiniGameShowsAMessageAndNeverAnswers) {
    auto doc = enterAndLoad("level1");
    shellLog().requestGame = "XY999";
    tap(doc->gameBtn);
    EXPECT_EQ(infos(), std::vector<std::string>{"未找到小游戏:XY999"});
    EXPECT_EQ(host().last("PLOVANTI_SHOW_INFO").data["delay"].asInt(), 10000);
    EXPECT_EQ(main->currentSmartGame(), nullptr);
    advance(3000);
    EXPECT_TRUE(shellLog().results.empty());
}

// The document leaves a timer, a frame listener, a stage listener and a looping sound running.
// First each is shown to work, then leaving the level has to stop them all without help from the
// document.
TEST_F(ModuleLoadingTest, ADocumentLeftRunningIsSilentOnceItsLevelIsLeft) {
    auto doc = enterAndLoad("level1");
    ASSERT_TRUE(doc);
    std::weak_ptr<test::ShellLevelDoc> weak = doc;
    advance(500);
    auto& log = shellLog();
    EXPECT_GT(log.timerTicks, 0);
    EXPECT_GT(log.frameCalls, 0);
    ASSERT_TRUE(log.leftLoop);
    EXPECT_TRUE(log.leftLoop->playing());
    world().press(5, 5);
    world().release(5, 5);
    EXPECT_EQ(log.stagePresses, 1);

    tap(doc->homeBtn);
    // The test's own reference must go before the slide ends, or the document could not be freed.
    doc.reset();
    advance(400);
    ASSERT_EQ(main->currentLevel(), nullptr);
    // The counts are taken after the level has gone, because the document still runs during the
    // slide and may add to them.
    int ticks = log.timerTicks, frames = log.frameCalls, presses = log.stagePresses;
    advance(3000);
    world().press(5, 5);
    world().release(5, 5);
    EXPECT_EQ(log.timerTicks, ticks);
    EXPECT_EQ(log.frameCalls, frames);
    EXPECT_EQ(log.stagePresses, presses);
    // The log holds the channel, so it can still be asked after the document is gone.
    EXPECT_FALSE(log.leftLoop->playing());
    EXPECT_EQ(musicPlaying(), "");
    EXPECT_EQ(tc::GameBackgroundSoundManager::stackSize(), 0u);
    EXPECT_TRUE(weak.expired()) << "the document is freed";
}

}  // namespace

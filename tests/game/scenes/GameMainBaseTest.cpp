/*
 * Checks the main flow from start-up to leaving a level: what gets registered, when the start
 * button lights up, and what a completed or abandoned level saves, shows and asks of the host.
 * Tests of the normal game boot it with start() and walk through the level select into a level.
 * Those for a missing popup, a gap in the level table or no table at all make their own main
 * document with makeScene. The fixture's helpers still work on such a document, since they find it
 * through GameConfigBase::gameMain.
 */
#include <gtest/gtest.h>

#include "LevelsScene.h"
#include "StartScene.h"
#include "data/IO.h"
#include "engine/assets/ClassSpace.h"
#include "engine/core/GameError.h"
#include "engine/media/SoundMixer.h"
#include "game/GameBackgroundSoundManager.h"
#include "game/GameEvent.h"
#include "game/scenes/FlowFixture.h"
#include "game/t/GameBaseEvent.h"
#include "game/t/GameConfigBase.h"
#include "game/t/MakeScene.h"
#include "layout/GameInfo.h"
#include "support/NamedCase.h"

namespace test {
namespace {

class GameMainBaseTest : public FlowFixture {
protected:
    // Counts "t_allInitialized" from now on.
    void countReadySteps() {
        main().addEventListener(tc::GameBaseEvent::ALL_INITIALIZED, eng::anonymous([this](eng::Event&) { ++readySteps; }));
    }
    // Being ready is not enough: the alpha must also have reached exactly 1, so a button still at
    // DIMMED_ALPHA does not count as lit.
    bool lit() const { return startScene().ready() && startScene().startButton()->alpha() == 1; }
    int readySteps = 0;
};

// The host is connected first so that the banner request made during start-up is recorded. No time
// passes after start(), so x being 0 at once shows that the scene did not slide in.
TEST_F(GameMainBaseTest, StartUpRegistersTheTablesAndShowsTheStartSceneWithoutASlide) {
    connectHost();
    start();
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(main().getLevel("level" + std::to_string(n))) << n;
    EXPECT_FALSE(main().getLevel("level7"));
    for (const char* game : {"XY001", "XY002", "XY003", "VelkarnDressup"}) EXPECT_TRUE(main().getSmartGame(game)) << game;
    ASSERT_EQ(main().stack()->length(), 1);
    EXPECT_TRUE(startScene().stage());
    EXPECT_EQ(startScene().x(), 0);
    EXPECT_EQ(advertRequests(), std::vector<std::string>{"banner hidden"});
    EXPECT_EQ(tc::GameInfo::stageOriginalWidth, 375);
    EXPECT_EQ(tc::GameInfo::stageOriginalHeight, 512);
    auto music = tc::GameBackgroundSoundManager::getCurrentBackgroundSound();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->soundName(), "MainMusic_C");
}

// The ready step runs once, at the first of the host's readiness and the 1500 ms timer.
struct ReadyCase : test::NamedCase {
    double hostAt;  // < 0: never; 0: found before start-up
    // In ms after start(): the button must still be dimmed at this moment and be lit at litBy.
    // Neither is used when the host is there before start-up.
    double dimmedUntil;
    double litBy;
};

class ReadyStep : public GameMainBaseTest, public ::testing::WithParamInterface<ReadyCase> {};

// The last 5000 ms run past whichever trigger comes second: the 1500 ms timer in HostAt250ms, the
// host's arrival in HostAt2s. The count must not move then.
TEST_P(ReadyStep, RunsOnceAtTheFirstTrigger) {
    const ReadyCase& c = GetParam();
    if (c.hostAt == 0) connectHost();
    else if (c.hostAt > 0) host().installAt(c.hostAt);
    start();
    if (c.hostAt == 0) {
        EXPECT_TRUE(lit()) << "the ready step runs inside start-up";
        // The listener can be added only once the main document exists, which is after start().
        // With the host already present the step has run by then, so this case expects a count of
        // 0.
        countReadySteps();
    } else {
        countReadySteps();
        advance(c.dimmedUntil);
        EXPECT_FALSE(lit());
        EXPECT_DOUBLE_EQ(startScene().startButton()->alpha(), tc::StartSceneBase::DIMMED_ALPHA);
        advance(c.litBy - c.dimmedUntil);
        EXPECT_TRUE(lit());
        EXPECT_EQ(readySteps, 1);
    }
    advance(5000);
    EXPECT_EQ(readySteps, c.hostAt == 0 ? 0 : 1) << "the second trigger does nothing";
    EXPECT_TRUE(lit());
}

// HostAt250ms looks at 240 and 320 ms, leaving the bridge up to 70 ms to notice the host. In
// HostAt2s and NoHost the timer comes first, and the checks at 1499 and 1500 ms pin it to the
// millisecond.
INSTANTIATE_TEST_SUITE_P(GameMainBase, ReadyStep,
                         ::testing::Values(ReadyCase{"HostBeforeStart", 0, 0, 0}, ReadyCase{"HostAt250ms", 250, 240, 320},
                                           ReadyCase{"HostAt2s", 2000, 1499, 1500}, ReadyCase{"NoHost", -1, 1499, 1500}),
                         test::CaseName());

TEST_F(GameMainBaseTest, CompletionWritesTheFlagAndStopsTheEventForThePopup) {
    connectHost();
    start();
    toLevelSelect();
    playLevel(1);
    auto level = main().currentLevel();
    int laterListenerCalls = 0;
    // Added after the main flow's own listener, so it would be called later; a count of 0 shows
    // that the event was stopped before it got here.
    level->addEventListener(tc::GameEvent::LEVEL_COMPLETE, eng::anonymous([&](eng::Event&) { ++laterListenerCalls; }));
    completeLevel();
    EXPECT_TRUE(saved("level1_completed"));
    EXPECT_TRUE(wellDone().isOpen());
    EXPECT_EQ(laterListenerCalls, 0) << "no listener after the main flow's hears the completion";
    EXPECT_EQ(main().currentLevel(), level) << "the level stays under the popup";
    EXPECT_EQ(flowLog().heard, (std::vector<std::string>{"ge_levelComplete", "ge_levelPreComplete"}));
    EXPECT_TRUE(main().checkLevelCompleted(1));
    EXPECT_FALSE(main().checkLevelCompleted(2));
}

// Deleting the flag and clearing the play log in between means that the second completion alone
// can account for the saved flag and the single sound. Closing the popup leaves the level in
// place, ready to be completed again.
TEST_F(GameMainBaseTest, ALevelCompletedASecondTimeWritesAgainAndShowsThePopupAgain) {
    connectHost();
    start();
    toLevelSelect();
    playLevel(1);
    completeLevel();
    tapAndSlide(popupChild("close_mc"));
    EXPECT_FALSE(wellDone().isOpen());
    tc::IO::deleteData("level1_completed");
    eng::SoundMixer::instance().clearPlayLog();
    completeLevel();
    EXPECT_TRUE(saved("level1_completed"));
    EXPECT_TRUE(wellDone().isOpen());
    EXPECT_EQ(plays("EffectSound5_C"), 1u);
}

TEST_F(GameMainBaseTest, TheLevelsOwnQuitLeadsBackToTheRefreshedLevelSelect) {
    connectHost();
    start();
    toLevelSelect();
    playLevel(1);
    // The flag is written behind the level select's back while the level is open. Button 1 can
    // therefore show frame 3 only if the scene reads the progress again on return.
    markCompleted({1});
    host().clear();
    tapAndSlide(*levelDoc()->homeBtn);
    EXPECT_FALSE(main().currentLevel());
    EXPECT_TRUE(levelsScene().stage());
    EXPECT_EQ(levelButton(1).currentFrame(), 3);
    EXPECT_EQ(levelButton(2).currentFrame(), 1);
    EXPECT_EQ(advertRequests(), std::vector<std::string>{"scene-change advert"});
    EXPECT_EQ(flowLog().disposed, 1);
}

// A build whose main document has no well-done popup.
class MainWithoutPopup : public tc::GameMainBase {
protected:
    // The table and both scenes are set before the base init runs, which refuses to go on without
    // a table. The second entry has no module file but still takes number 2, so "ZL03.swf" remains
    // level 3.
    void init() override {
        tc::GameConfigBase::LEVELS = std::vector<tc::LevelEntry>{{"ZL01.swf", std::nullopt}, {std::nullopt, std::nullopt},
                                                                 {"ZL03.swf", false}};
        startScene = tc::makeScene<tc::StartScene>();
        levelsScene = tc::makeScene<tc::LevelsSceneBase>(clipWithButtons(3));
        GameMainBase::init();
    }

private:
    // Builds the smallest clip the level select can bind: one "page_1" holding "level_1",
    // "level_2" and so on. The names matter, because the scene finds its pages and buttons by
    // them. Three buttons stand at y 120, 240 and 360.
    static eng::ContainerPtr clipWithButtons(int count) {
        auto clip = std::make_shared<eng::Sprite>();
        auto page = std::make_shared<eng::TimelineClip>();
        page->setName("page_1");
        clip->addChild(page);
        for (int n = 1; n <= count; ++n) {
            auto button = eng::ClassSpace::main()->create<eng::TimelineClip>("LevelButton" + std::to_string(n) + "_C");
            button->setName("level_" + std::to_string(n));
            button->setX(100);
            button->setY(120.0 * n);
            page->addChild(button);
        }
        return clip;
    }
};

// The local main hides the fixture's main() in this body only; playLevel and completeLevel still
// reach this document through gameMain. The host is cleared on the level select, so the two
// adverts belong to entering and leaving the level.
TEST_F(GameMainBaseTest, WithoutAPopupACompletedLevelIsLeftAtOnce) {
    connectHost();
    tc::GameInfo::init(world().stagePtr(), 375, 512, false);
    auto main = tc::makeScene<MainWithoutPopup>();
    world().stage().addChild(main);
    tapAndSlide(*main->getStartScene()->startButton());
    host().clear();
    playLevel(1);
    completeLevel();
    advance(450);
    EXPECT_TRUE(saved("level1_completed"));
    EXPECT_FALSE(main->currentLevel());
    EXPECT_TRUE(main->getLevelsScene()->stage());
    EXPECT_EQ(levelButton(1).currentFrame(), 3);
    EXPECT_EQ(advertRequests(), (std::vector<std::string>{"scene-change advert", "scene-change advert"}))
        << "one for entering, one for leaving";
}

// Entry 2 is skipped, not closed up: level1 and level3 can be looked up, level2 gives nothing, and
// entering it throws.
TEST_F(GameMainBaseTest, ALevelEntryWithoutAModuleFileRegistersNothingAndKeepsTheNumbering) {
    tc::GameInfo::init(world().stagePtr(), 375, 512, false);
    auto main = tc::makeScene<MainWithoutPopup>();
    world().stage().addChild(main);
    EXPECT_TRUE(main->getLevel("level1"));
    EXPECT_FALSE(main->getLevel("level2"));
    EXPECT_TRUE(main->getLevel("level3"));
    EXPECT_THROW(main->enterLevel("level2"), eng::GameError);
}

// Relies on SetUp having reset GameConfigBase, as a table left by an earlier test would let this
// start. The error comes out of makeScene itself.
TEST_F(GameMainBaseTest, StartUpWithoutALevelTableIsRefused) {
    class NoTable : public tc::GameMainBase {};
    EXPECT_THROW(tc::makeScene<NoTable>(), eng::GameError);
}

}  // namespace
}  // namespace test

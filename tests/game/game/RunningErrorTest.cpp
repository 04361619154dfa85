/*
 * Throws errors from code owned by a level, by a mini-game and by the main document, and checks
 * how the program's own handler deals with each. A level or mini-game is expected to close with
 * the load-failed message, while an error in main code is only written to stderr and the frames go
 * on. The throw comes from a log hook or a scheduled call; the test then advances the harness and
 * reads the captured stderr, which can be taken once per test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "StartGame.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/GameError.h"
#include "engine/time/ErrorBoundary.h"
#include "engine/time/FrameLoop.h"
#include "game/LoaderModule.h"
#include "game/game/ShellFixture.h"
#include "utils/CallLater.h"
#include "support/NamedCase.h"

namespace {

using test::shellLog;

// The program's handling of errors that escape game code while it runs: the test world itself
// keeps rethrowing them, so these tests set the program's handler for their own length.
class RunningErrorTest : public test::ShellFixture {
protected:
    // The handler goes in after the base SetUp, so errors while the fixture is built do not reach
    // it, and the capture starts last to keep that output out of the text.
    void SetUp() override {
        ShellFixture::SetUp();
        eng::ErrorBoundary::setHandler(tc::reportRunningError);
        ::testing::internal::CaptureStderr();
    }
    void TearDown() override {
        // Googletest allows one stderr capture at a time, so a test that never read its text must
        // still end the capture here, or the next CaptureStderr would abort the run.
        if (!_stderrTaken) ::testing::internal::GetCapturedStderr();
        eng::ErrorBoundary::setHandler(nullptr);
        ShellFixture::TearDown();
    }
    // Reading the text also ends the capture, so call this at most once per test and keep the
    // result in a local if it is searched twice.
    std::string stderrText() {
        _stderrTaken = true;
        return ::testing::internal::GetCapturedStderr();
    }

private:
    bool _stderrTaken = false;
};

TEST_F(RunningErrorTest, AnErrorInALevelsCodeEndsTheLevelAsAFailedLoadDoes) {
    auto doc = enterAndLoad("level1");
    ASSERT_TRUE(doc);
    // Set only after the load, because the timer already ticks during it. The timer's period is
    // 100 ms, so the next advance is enough for one throw.
    shellLog().onTimerTick = [] { throw eng::GameError("the level broke"); };
    advance(100);
    EXPECT_EQ(infos(), std::vector<std::string>{std::string(tc::LoaderModule::LOAD_FAILED_MESSAGE) + "shellLevelA"});
    // The counter goes up before the hook throws, so the failing tick is already included. A timer
    // still running would add about ten more in the next 1000 ms.
    int ticks = shellLog().timerTicks;
    advance(1000);
    // The level's code stopped at once, and the player is back on the screen below it.
    EXPECT_EQ(shellLog().timerTicks, ticks);
    EXPECT_EQ(main->currentLevel(), nullptr);
    EXPECT_TRUE(home->visible());
    std::string err = stderrText();
    EXPECT_NE(err.find("the level broke"), std::string::npos) << err;
    EXPECT_NE(err.find("a timer or delayed call"), std::string::npos) << err;

    // The level can be played again.
    shellLog().onTimerTick = nullptr;
    // The hook lives in the shared log and not in the document, so without clearing it the new
    // document's timer would throw too.
    EXPECT_TRUE(enterAndLoad("level1"));
}

TEST_F(RunningErrorTest, AnErrorInAMiniGamesCodeEndsItAsLostAndTheLevelGoesOn) {
    auto doc = enterAndLoad("level1");
    ASSERT_TRUE(doc);
    tap(doc->gameBtn);
    advance(1100);
    auto game = gameDoc();
    ASSERT_TRUE(game);
    // This hook runs before the document sends its result, so the throw stops both the success and
    // the exit event. The mini-game's end must then come from the shell.
    shellLog().onGameResult = [] { throw eng::GameError("the mini-game broke"); };
    tap(game->winBtn);
    // The win button reports after a 1000 ms delay, so the throw happens at the end of this wait;
    // the 400 ms below lets the mini-game leave.
    advance(1000);
    EXPECT_EQ(infos(), std::vector<std::string>{std::string(tc::LoaderModule::LOAD_FAILED_MESSAGE) + "shellGame"});
    advance(400);
    EXPECT_EQ(main->currentSmartGame(), nullptr);
    // The player tapped the win button, yet the level's callback hears one result, and it is a
    // loss.
    EXPECT_EQ(shellLog().results, std::vector<bool>{false});
    EXPECT_EQ(main->currentLevel()->content(), doc);
    EXPECT_EQ(musicPlaying(), "shellLevelA_music");
    EXPECT_NE(stderrText().find("the mini-game broke"), std::string::npos);
}

struct MainCodeError : test::NamedCase {
    const char* what;  // how the message names the code that threw
    // Must arrange for fail to run later and not call it directly, or the exception would escape
    // into the test body.
    std::function<void(std::function<void()> fail)> schedule;
};

// Lets googletest print a failing case by its name.
std::ostream& operator<<(std::ostream& os, const MainCodeError& c) { return os << c.name; }

class MainCodeErrorTest : public RunningErrorTest, public ::testing::WithParamInterface<MainCodeError> {};

TEST_P(MainCodeErrorTest, IsWrittenToStderrAndTheNextFrameRuns) {
    // A standard exception instead of eng::GameError, so the handling is shown not to depend on
    // the engine's own error type.
    GetParam().schedule([] { throw std::runtime_error("main code broke"); });
    auto& loop = eng::FrameLoop::instance();
    std::uint64_t frames = loop.frameCount();
    bool later = false;
    // Due after the throw and within the 300 ms advance, so it runs only if the loop outlives the
    // error.
    loop.callLater(200, [&] { later = true; });
    advance(300);
    EXPECT_GT(loop.frameCount(), frames + 5);
    EXPECT_TRUE(later);
    EXPECT_TRUE(home->visible());
    std::string err = stderrText();
    EXPECT_NE(err.find("main code broke"), std::string::npos) << err;
    EXPECT_NE(err.find(GetParam().what), std::string::npos) << err;
    EXPECT_TRUE(infos().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, MainCodeErrorTest,
    ::testing::Values(
        MainCodeError{"Timer", "a timer or delayed call",
                      [](std::function<void()> fail) { eng::FrameLoop::instance().callLater(50, fail); }},
        MainCodeError{"TweenCallback", "a tween's complete callback",
                      [](std::function<void()> fail) {
                          auto target = std::make_shared<eng::Sprite>();
                          eng::TweenOptions o;
                          // The callback holds the sprite, so the tween's target stays alive after
                          // this lambda returns.
                          o.onComplete = [target, fail] { fail(); };
                          eng::TweenManager::instance().to(target, 0.05, {{"x", 10}}, o);
                      }},
        MainCodeError{"NextFrameCall", "a next-frame call",
                      [](std::function<void()> fail) { tc::CallLater::instance().pushCallLater(fail); }},
        MainCodeError{"EnterFrameListener", "an enterFrame listener",
                      [](std::function<void()> fail) {
                          // Static because the sprite is on no stage and nothing else here owns
                          // it; a local would be gone before the next frame. The once-only
                          // listener limits the error to a single frame.
                          static std::shared_ptr<eng::Sprite> ticker;
                          ticker = std::make_shared<eng::Sprite>();
                          ticker->addOnceListener(eng::Event::ENTER_FRAME, eng::anonymous([fail](eng::Event&) { fail(); }));
                      }}),
    test::CaseName());

}  // namespace

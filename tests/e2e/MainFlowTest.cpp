/*
 * Plays the game's shell from the start scene through level select, levels and the popup of a
 * completed level, and checks what the player and the host would see. The tests act through the
 * fixture's helpers, which tap buttons and advance time, then read the resulting scene, the
 * current level, the saved progress and the requests that reached the host. Within a test the
 * steps build on each other, so moving or removing one changes what the later checks should
 * expect. The last test runs against the module files in the build folder instead of the fixture's
 * own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/scenes/FlowFixture.h"
#include "StartGame.h"
#include "engine/assets/ClassSpace.h"
#include "engine/assets/Pack.h"
#include "game/LevelModule.h"
#include "game/LoaderModule.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// A child plays through the shell: the adverts asked for at every change of scene.
class MainFlow : public FlowFixture {
protected:
    // The advert requests of one step, as the host saw them.
    std::vector<std::string> step(const std::function<void()>& act) {
        // Requests from earlier steps are dropped first, so the returned list holds only what this
        // action caused. Callers compare whole lists, so an extra, missing or reordered request
        // fails the step.
        host().clear();
        act();
        return advertRequests();
    }
    using Adverts = std::vector<std::string>;
};

TEST_F(MainFlow, AdvertsOfEveryTransition) {
    connectHost();
    EXPECT_EQ(step([&] { start(); }), Adverts{"banner hidden"});
    EXPECT_EQ(step([&] { tapAndSlide(*startScene().startButton()); }), Adverts{"banner shown"});
    EXPECT_EQ(step([&] { tapAndSlide(levelsChild("home_mc")); }), (Adverts{"scene-change advert", "banner hidden"}));
    EXPECT_EQ(step([&] { tapAndSlide(*startScene().startButton()); }), Adverts{"banner shown"});
    EXPECT_EQ(step([&] { playLevel(1); }), Adverts{"scene-change advert"});
    // The popup hides the banner while it is open and shows it again when it closes.
    EXPECT_EQ(step([&] { completeLevel(); }), Adverts{"banner hidden"});
    EXPECT_EQ(step([&] { tapAndSlide(popupChild("close_mc")); }), Adverts{"banner shown"});
    EXPECT_EQ(step([&] { completeLevel(); }), Adverts{"banner hidden"});
    // Replay stays in the level: closing the popup brings the banner back, but no scene-change
    // advert is asked for.
    EXPECT_EQ(step([&] {
                  tap(popupChild("replay_mc"));
                  advance(1600);
              }),
              Adverts{"banner shown"});
    EXPECT_EQ(step([&] { completeLevel(); }), Adverts{"banner hidden"});
    // Next costs two scene-change adverts, as many as going home from the popup (one) and entering
    // a level from the level select (one) do together.
    EXPECT_EQ(step([&] {
                  tap(popupChild("next_mc"));
                  advance(1600);
              }),
              (Adverts{"banner shown", "scene-change advert", "scene-change advert"}));
    EXPECT_EQ(main().currentLevel()->levelID(), "level2");
    EXPECT_EQ(step([&] { completeLevel(); }), Adverts{"banner hidden"});
    EXPECT_EQ(step([&] { tapAndSlide(popupChild("home_mc")); }), (Adverts{"banner shown", "scene-change advert"}));
    EXPECT_EQ(step([&] { playLevel(3); }), Adverts{"scene-change advert"});
    // The level is left unfinished, so no popup has hidden the banner and there is no "banner
    // shown" here. It is also why level 3 must not be saved as completed below.
    EXPECT_EQ(step([&] { tapAndSlide(*levelDoc()->homeBtn); }), Adverts{"scene-change advert"});
    EXPECT_TRUE(saved("level1_completed"));
    EXPECT_TRUE(saved("level2_completed"));
    EXPECT_FALSE(saved("level3_completed"));
}

TEST_F(MainFlow, EveryLevelInTurnThenNoHintAndNoNext) {
    start();
    toLevelSelect();
    playLevel(1);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(main().currentLevel()->levelID(), "level" + std::to_string(n));
        completeLevel();
        EXPECT_TRUE(saved("level" + std::to_string(n) + "_completed"));
        // After level 6 the popup is left open, because the check after the loop looks at its next
        // button.
        if (n < 6) {
            tap(popupChild("next_mc"));
            advance(1600);
        }
    }
    EXPECT_LT(popupChild("next_mc").alpha(), 1);
    tapAndSlide(popupChild("home_mc"));
    // Frame 3 marks a completed level; the other tests see frame 1 on a level that can be played
    // next and frame 2 on one not reached yet.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(levelButton(n).currentFrame(), 3) << n;
    EXPECT_FALSE(levelsScene().levelTipForTests()->parent()) << "no hint when all are done";
    // Six levels made and six disposed: moving on by next builds one level each time, and going
    // home leaves none behind.
    EXPECT_EQ(flowLog().made, 6);
    EXPECT_EQ(flowLog().disposed, 6);
}

TEST_F(MainFlow, SceneOptionGoesStraightToAScreen) {
    start({"--scene", "level2"});
    advance(500);
    ASSERT_TRUE(main().currentLevel());
    EXPECT_EQ(main().currentLevel()->levelID(), "level2");
    // The index counts from 1, like the number in the level's ID.
    EXPECT_EQ(main().currentLevelIndex(), 2);
}

// As the program starts: the main pack is read on its own thread while the window opens, and
// the game plays from the pack read then.
TEST_F(MainFlow, APreparedStartPlaysFromTheMainPackReadBeforeIt) {
    // This has to come before the start, since the test is about a game that finds its pack
    // already being read.
    tc::prepareGame();
    start();
    // Kept only to compare identity: the same library object must still be in place after a level
    // has been played.
    const eng::ArtLibrary* read = eng::ClassSpace::main()->library().get();
    ASSERT_TRUE(read);
    toLevelSelect();
    playLevel(1);
    EXPECT_EQ(main().currentLevel()->levelID(), "level1");
    completeLevel();
    EXPECT_TRUE(wellDone().isOpen());
    EXPECT_EQ(eng::ClassSpace::main()->library().get(), read) << "the pack is read once";
}

TEST_F(MainFlow, AnUnknownSceneOptionIsAnError) {
    std::string error;
    EXPECT_FALSE(tc::startGame(world().stage(), {"--scene", "nowhere"}, &error));
    // The message has to name the rejected scene; for an option without a value, below, only the
    // failure is checked.
    EXPECT_NE(error.find("nowhere"), std::string::npos);
    EXPECT_FALSE(tc::startGame(world().stage(), {"--scene"}, &error));
}

TEST_F(MainFlow, StartLevelSelectLevelOneWellDoneNextHome) {
    start();
    advance(1500);
    toLevelSelect();
    EXPECT_EQ(levelButton(1).currentFrame(), 1);
    EXPECT_EQ(levelButton(2).currentFrame(), 2);
    playLevel(1);
    EXPECT_EQ(main().currentLevel()->levelID(), "level1");
    completeLevel();
    EXPECT_TRUE(wellDone().isOpen());
    EXPECT_TRUE(saved("level1_completed"));
    tap(popupChild("next_mc"));
    advance(1600);
    ASSERT_TRUE(levelDoc());
    EXPECT_EQ(main().currentLevel()->levelID(), "level2");
    tapAndSlide(*levelDoc()->homeBtn);
    EXPECT_TRUE(levelsScene().stage());
    // Completing level 1 moves its button from frame 1 to 3 and opens level 2, whose button goes
    // from frame 2 to 1.
    EXPECT_EQ(levelButton(1).currentFrame(), 3);
    EXPECT_EQ(levelButton(2).currentFrame(), 1);
}

TEST_F(MainFlow, EveryCompletedLevelsHomeLeadsBackAfterThePopupIsClosed) {
    connectHost();
    start();
    advance(1500);
    toLevelSelect();
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        playLevel(n);
        completeLevel();
        ASSERT_TRUE(wellDone().isOpen());
        tapAndSlide(popupChild("close_mc"));
        tapAndSlide(*levelDoc()->homeBtn);
        EXPECT_FALSE(main().currentLevel());
        EXPECT_TRUE(levelsScene().stage());
        EXPECT_EQ(levelButton(n).currentFrame(), 3);
    }
    // Closing the popup and then going home must not add a second record, so six completed levels
    // give exactly six.
    auto keys = trackedKeys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), tc::LevelModule::TRACK_KEY), 6) << "one record per level";
}

// A level whose module file is not installed fails to load like any broken pack: the message,
// then back to the level select, and the other levels still play.
TEST_F(MainFlow, AMissingLevelModuleShowsTheLoadFailureAndLeadsBackToTheLevelSelect) {
    fs::remove(fs::path(appFolder()) / "swfs" / "ZL02.swf");
    connectHost();
    // Level 2 opens once level 1 is completed, so that progress is put in place before the game
    // starts.
    markCompleted({1});
    start();
    toLevelSelect();
    tap(levelButton(2));
    advance(450 + 1000 + 100);
    std::vector<std::string> infos;
    // Comparing the whole list also proves that the failure is reported once, not repeated.
    for (const auto& r : host().requestsNamed("PLOVANTI_SHOW_INFO")) infos.push_back(r.data["info"].asText());
    EXPECT_EQ(infos, std::vector<std::string>{std::string(tc::LoaderModule::LOAD_FAILED_MESSAGE) + "ZL02.swf"});
    // The message is expected by 1550 ms after the tap, the return to the level select by 1950 ms.
    advance(400);
    EXPECT_FALSE(main().currentLevel());
    EXPECT_TRUE(levelsScene().stage());
    EXPECT_FALSE(saved("level2_completed"));
    playLevel(1);
    EXPECT_EQ(main().currentLevel()->levelID(), "level1");
}

// The game as installed: its own module files beside the program.
class ShippedGame : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // Set after the fixture's own set-up, so that this folder is the one in force when the
        // test starts the game.
        eng::Pack::setAppFolder(TC_BUILD_DIR);
    }
};

TEST_F(ShippedGame, TheFirstLevelButtonEntersTheFirstLevelModule) {
    start();
    advance(1500);
    EXPECT_TRUE(startScene().ready());
    toLevelSelect();
    EXPECT_EQ(levelButton(1).currentFrame(), 1);
    for (int n = 2; n <= 6; ++n) EXPECT_EQ(levelButton(n).currentFrame(), 2) << n;
    tap(levelButton(1));
    advance(450 + 1000 + 100);
    ASSERT_TRUE(main().currentLevel());
    // The cast gives null for content of another type, so the assertion below checks both that
    // something loaded and that it is a level document.
    auto doc = std::dynamic_pointer_cast<tc::LevelBase>(main().currentLevel()->content());
    ASSERT_TRUE(doc) << "level 1's module loaded a level document";
    EXPECT_TRUE(doc->stage());
}

}  // namespace
}  // namespace test

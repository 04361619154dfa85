#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/GameEvent.h"
#include "game/LevelModule.h"
#include "game/LoaderModule.h"
#include "game/levels/ZL05/ZL05Player.h"
#include "game/scenes/FlowFixture.h"
#include "game/t/GameMainBase.h"
#include "game/t/WellDoneBase.h"
#include "levels/ZL05/ZL032_ears.h"
#include "levels/ZL05/ZL032_ears_WoundPanel.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/RecordToolOvers.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using tc::GameEvent;

// From the level button's tap to the level on the stage: the level select goes, the loading
// screen waits, the level's first frames.
constexpr double LEVEL_OPENS_MS = 450 + tc::LoaderModule::LOADING_DELAY_MS + 200;
// The well-done popup has come in over the finished level.
constexpr double WELL_DONE_SHOWS_MS = 3000;
// The spray held a good while longer than its spot needs.
constexpr double SPRAY_HELD_LONG_MS = ZL05Player::SPRAY_HOLD_MS + 1000;
// The shell has gone back to the level select.
constexpr double BACK_ON_THE_SELECT_MS = 3000;

// The whole game with the real fifth level, the first four already done.
class ZL05InTheGame : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        useRealLevelPack("ZL05.swf");
        tc::ZL032_ears_PlayerGuide::resetForTests();
        tc::ZL032_ears_RecordToolOver::ToolOverFalse();
        player = std::make_unique<ZL05Player>(world(), [this] { return doc; });
    }
    void TearDown() override {
        tc::ZL032_ears_PlayerGuide::resetForTests();
        FlowFixture::TearDown();
    }

    void enterTheFifthLevel() {
        markCompleted({1, 2, 3, 4});
        start();
        toLevelSelect();
        tap(levelButton(5));
        advance(LEVEL_OPENS_MS);
        auto level = main().currentLevel();
        doc = level ? std::dynamic_pointer_cast<tc::ZL032_ears>(level->content()) : nullptr;
        ASSERT_TRUE(doc) << "the fifth level did not load";
        listenForReports(*doc);
    }


    std::shared_ptr<tc::ZL032_ears> doc;
    std::unique_ptr<ZL05Player> player;
};

TEST_F(ZL05InTheGame, AChildPlaysTheEarsFromTheLevelSelectToTheWellDonePopup) {
    enterTheFifthLevel();
    player->intro();
    player->bodyScene();
    auto ears = doc->earsModular();
    ASSERT_TRUE(ears);
    player->revealEar();
    player->tool2();
    player->tweezers();
    player->failWoundPopup();
    EXPECT_FALSE(ears->woundPanel()) << "the failed wound pop-up has gone";
    player->tweezers();
    player->winWoundPopup();
    player->tool4();
    player->tool5AndEarwax();
    player->connection();
    player->tapThroughTools();
    player->assemblyGun();
    player->tool9();
    player->spray(SPRAY_HELD_LONG_MS);
    advance(ZL05Player::SPRAY_TO_REPORT_MS + WELL_DONE_SHOWS_MS);

    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 1);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 0);
    EXPECT_TRUE(saved("level5_completed"));
    EXPECT_TRUE(wellDone().stage()) << "the well-done popup is up";

    // The popup's X leaves the finished level on screen. Its ending has hidden the level's own
    // homes, so the shell gives one; it leads back and adds no second report of the level's.
    tapAndSlide(popupChild("close_mc"));
    EXPECT_FALSE(wellDone().stage());
    EXPECT_FALSE(doc->homeButton()->visible());
    auto shellHome = main().currentLevel()->shellHome();
    ASSERT_TRUE(shellHome) << "no way back after the X";
    EXPECT_TRUE(shellHome->visible());
    tap(*shellHome);
    advance(BACK_ON_THE_SELECT_MS);
    EXPECT_EQ(reports, std::vector<std::string>{GameEvent::LEVEL_COMPLETE});
    EXPECT_FALSE(tc::ZL032_ears_PlayerGuide::instance()->guiding());
    EXPECT_FALSE(main().currentLevel()) << "back on the level select";
    EXPECT_TRUE(levelsScene().stage());
}

TEST_F(ZL05InTheGame, HomeInTheEarSceneLeavesTheLevelOnce) {
    enterTheFifthLevel();
    player->intro();
    player->bodyScene();
    player->revealEar();
    player->tool2();
    tap(*doc->earsModular()->homeButton());
    advance(BACK_ON_THE_SELECT_MS);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 1);
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 0);
    EXPECT_FALSE(saved("level5_completed"));
    EXPECT_FALSE(main().currentLevel()) << "back on the level select";
    EXPECT_TRUE(levelsScene().stage());
}

}  // namespace
}  // namespace test

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/GameEvent.h"
#include "game/LoaderModule.h"
#include "game/levels/ZL03/ZL03Player.h"
#include "game/scenes/FlowFixture.h"
#include "game/t/GameMainBase.h"
#include "game/t/WellDoneBase.h"
#include "levels/ZL03/ZL030Copy31.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using tc::GameEvent;

// From the tap on the level's button to the level on the stage: the level select goes, the
// loading screen waits, the level's file loads.
constexpr double LEVEL_LOADS_MS = 450 + tc::LoaderModule::LOADING_DELAY_MS + 200;

// The whole game with the real third level, the first two already done; the level's mini-game
// gates are answered by a tapped tool staying gated, so the child takes the tweezers' and the
// spray's road.
class ZL03InTheGame : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        useRealLevelPack("ZL03.swf");
        player = std::make_unique<ZL03Player>(world(), [this] { return doc; }, [](bool) {});
    }

    void enterTheThirdLevel() {
        markCompleted({1, 2});
        start();
        toLevelSelect();
        tap(levelButton(3));
        advance(LEVEL_LOADS_MS);
        auto level = main().currentLevel();
        doc = level ? std::dynamic_pointer_cast<tc::ZL030Copy31>(level->content()) : nullptr;
        ASSERT_TRUE(doc) << "the third level did not load";
        listenForReports(*doc);
    }

    std::shared_ptr<tc::ZL030Copy31> doc;
    std::unique_ptr<ZL03Player> player;
};

TEST_F(ZL03InTheGame, AChildPlaysTheThirdLevelByTheTweezersFromTheLevelSelectToTheWellDonePopup) {
    enterTheThirdLevel();
    player->playToTheEnd();
    advance(LEVEL_REPORTS_MS);
    EXPECT_EQ(reports, std::vector<std::string>{GameEvent::LEVEL_COMPLETE});
    EXPECT_TRUE(saved("level3_completed"));
    EXPECT_TRUE(wellDone().stage()) << "the well-done popup is up";
}

TEST_F(ZL03InTheGame, HomeDuringTheAirwaysToolsLeavesOnceWithoutACompletion) {
    enterTheThirdLevel();
    player->greetTheDoctor();
    player->coolTheForehead();
    player->toTheAirway();
    player->clearTheAirway();
    tap(*doc->homeButton());
    tap(*doc->homeButton());
    advance(LEVEL_REPORTS_MS);
    EXPECT_EQ(reports, std::vector<std::string>{GameEvent::LEVEL_QUIT});
    EXPECT_FALSE(saved("level3_completed"));
    EXPECT_FALSE(main().currentLevel()) << "back on the level select";
    EXPECT_TRUE(levelsScene().stage());
}

TEST_F(ZL03InTheGame, FromTheLungsOnTheChildCannotLeaveUntilTheLevelIsDone) {
    enterTheThirdLevel();
    eng::Point home = TestWorld::centreOf(*doc->homeButton());
    player->reachTheLungs();
    ASSERT_TRUE(doc->lungPanel());
    for (int i = 0; i < 3; ++i) {
        world().tap(home.x, home.y);
        advance(1000);
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(main().currentLevel()->content(), doc) << "still in the level";
    player->findTheLump();
    player->clearTheGiblets();
    player->clearTheDust();
    player->clampTheBits();
    player->spongeCreamAndLamp();
    player->beatTheMonsters();
    player->sprayTheGerms();
    advance(LEVEL_REPORTS_MS);
    EXPECT_EQ(reports, std::vector<std::string>{GameEvent::LEVEL_COMPLETE});
}

}  // namespace
}  // namespace test

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "game/GameEvent.h"
#include "game/LoaderModule.h"
#include "game/levels/ZL06/ZL06Fixture.h"
#include "game/scenes/FlowFixture.h"
#include "game/t/GameMainBase.h"
#include "game/t/LevelItem.h"
#include "game/t/WellDoneBase.h"
#include "levels/ZL06/ZL004.h"
#include "levels/kit/RecordToolOvers.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using tc::GameEvent;

// The level select's slide (0.4 s) and a frame, the loading screen's wait, and the load itself.
constexpr double SLIDE_MS = 450;
constexpr double LOAD_MS = 200;
constexpr double LEVEL_OPENS_MS = SLIDE_MS + tc::LoaderModule::LOADING_DELAY_MS + LOAD_MS;
// From the last spot: the level is complete and the well-done popup has come in.
constexpr double WELL_DONE_SHOWS_MS = 3000;
// From the well-done popup's home: the shell is back on the level select.
constexpr double BACK_ON_THE_SELECT_MS = 1000;
// From home in the level: the level has gone and the shell is back on the level select.
constexpr double LEVEL_LEFT_MS = 3000;

// The whole game with the real bone level as level 6; levels 1 to 5 are already done.
class ZL06InTheGame : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        useRealLevelPack("ZL06.swf");
        tc::ZL004RecordToolOver::ToolOverFalse();
        player = std::make_unique<ZL06Player>(world(), [this] { return doc; });
    }
    void TearDown() override {
        // The fixture lets go of the level before the base class takes the game down. The record
        // is cleared last, so that nothing written during the teardown stays behind.
        doc.reset();
        FlowFixture::TearDown();
        tc::ZL004RecordToolOver::ToolOverFalse();
    }

    std::shared_ptr<tc::ZL004> document() const {
        auto level = main().currentLevel();
        return level ? std::dynamic_pointer_cast<tc::ZL004>(level->content()) : nullptr;
    }

    // Start scene, level select, the sixth level's button, the loading screen.
    void enterTheBoneLevel() {
        markCompleted({1, 2, 3, 4, 5});
        start();
        toLevelSelect();
        tap(levelButton(6));
        advance(LEVEL_OPENS_MS);
        doc = document();
        ASSERT_TRUE(doc) << "the bone level did not load";
        listenForReports(*doc);
    }


    std::shared_ptr<tc::ZL004> doc;
    std::unique_ptr<ZL06Player> player;
};

TEST_F(ZL06InTheGame, AChildPlaysTheBonesFromTheLevelSelectToTheWellDonePopup) {
    enterTheBoneLevel();
    player->answerDoctor();

    // Page 1: three finished tools turn nothing, the fourth turns the page.
    for (const char* s : {"dirty1_1", "dirty1_2"}) player->treat(player->tool("tool1"), player->spot(s));
    for (const char* s : {"dirty2_1", "dirty2_2"}) player->treat(player->tool("tool2"), player->spot(s));
    player->treat(player->tool("tool3"), player->spot("dirty3_1"));
    EXPECT_EQ(doc->toolIntOver(), 3);
    EXPECT_EQ(doc->toolsOver(), 0);
    player->tapBadge("tool4");
    player->treat(player->tool("tool4"), player->spot("dirty4_1"));
    EXPECT_EQ(doc->toolsOver(), 1);
    player->answerDoctor();
    EXPECT_EQ(doc->page(), 2);

    // Page 2 the same way, up to eight.
    player->treat(player->tool("tool5"), player->spot("dirty5_1"));
    for (const char* s : {"dirty6_1", "dirty6_2"}) player->treat(player->tool("tool6"), player->spot(s));
    player->tapBadge("tool7");
    player->treat(player->tool("tool7"), player->spot("dirty7_1"));
    EXPECT_EQ(doc->toolIntOver(), 7);
    EXPECT_EQ(doc->page(), 2);
    player->treat(player->tool("tool8"), player->spot("dirty8_1"));
    EXPECT_EQ(doc->toolsOver(), 2);
    player->answerDoctor();
    EXPECT_EQ(doc->page(), 3);

    // Page 3: the X-ray opens the bone panel, which frees the cast.
    player->treatUpToTheBonePanel();
    ASSERT_TRUE(doc->bonePanel());
    player->treatBonePanel();
    EXPECT_FALSE(doc->bonePanel()->parentRaw());
    player->treat(player->tool("tool11"), player->spot("dirty11_1"));

    // The juicer: a fruit that was not ordered is refused, the three ordered ones make the juice.
    world().tap(*player->tool("game2"));
    advance(ZL06Waits::JUICER_IN_MS);
    auto juicer = doc->juicer();
    ASSERT_TRUE(juicer);
    auto order = juicer->itemArr();
    int wrong = 1;
    while (std::count(order.begin(), order.end(), wrong)) ++wrong;
    auto refused = player->inJuicer("tools/tool" + std::to_string(wrong));
    world().drag(*refused, *player->inJuicer("dirtys/dirty1_1"));
    advance(ZL06Waits::FRUIT_REFUSED_MS);
    EXPECT_EQ(plays("ZL004_sound_cwu"), 1u);
    EXPECT_TRUE(refused->parentRaw()) << "the wrong fruit stays out of the juicer";
    EXPECT_EQ(juicer->fruitsInt(), 0);
    for (int n : order)
        player->treat(player->inJuicer("tools/tool" + std::to_string(n)), player->inJuicer("dirtys/dirty" + std::to_string(n) + "_1"));
    advance(ZL06Waits::JUICE_MADE_MS);
    EXPECT_FALSE(juicer->open());

    EXPECT_TRUE(reports.empty());
    player->treat(player->tool("tool12"), player->spot("dirty12_1"));
    advance(WELL_DONE_SHOWS_MS);

    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 1);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 0);
    EXPECT_TRUE(saved("level6_completed"));
    EXPECT_TRUE(wellDone().stage()) << "the well-done popup is up";
    EXPECT_LT(popupChild("next_mc").alpha(), 1) << "the last level has no next";

    tapAndSlide(popupChild("home_mc"));
    advance(BACK_ON_THE_SELECT_MS);
    EXPECT_FALSE(main().currentLevel()) << "back on the level select";
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(levelButton(n).currentFrame(), tc::LevelItem::COMPLETED_FRAME) << "level " << n;
}

TEST_F(ZL06InTheGame, HomeOnTheSecondPageLeavesOnceWithoutACompletion) {
    enterTheBoneLevel();
    player->answerDoctor();
    player->treatPage(1);
    player->answerDoctor();
    player->treat(player->tool("tool5"), player->spot("dirty5_1"));
    tap(*doc->homeButton());
    tap(*doc->homeButton());
    advance(LEVEL_LEFT_MS);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 1);
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 0);
    EXPECT_FALSE(saved("level6_completed"));
    EXPECT_TRUE(tc::ZL004RecordToolOver::toolOverArr.empty()) << "the next play starts with an empty record";
    EXPECT_FALSE(main().currentLevel()) << "back on the level select";
    EXPECT_TRUE(levelsScene().stage());
}

}  // namespace
}  // namespace test

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/assets/ClassRegistry.h"
#include "engine/display/MouseEvent.h"
#include "game/GameEvent.h"
#include "game/LevelModule.h"
#include "game/LoaderModule.h"
#include "game/game/ShellFixture.h"
#include "game/levels/ZL01/ZL01Player.h"
#include "game/scenes/FlowFixture.h"
#include "game/t/GameMainBase.h"
#include "game/t/WellDoneBase.h"
#include "levels/ZL01/ZL029_copy30.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using tc::GameEvent;

// The level select's slide (0.4 s) and a frame, the loading screen's wait, and the load itself.
constexpr double SLIDE_MS = 450;
constexpr double LOAD_MS = 200;
// The three waits follow one another, so they add up; with a shorter advance the document is not
// there yet and enterTheFirstLevel() stops at its assertion.
constexpr double LEVEL_OPENS_MS = SLIDE_MS + tc::LoaderModule::LOADING_DELAY_MS + LOAD_MS;

// The whole game with the real first level; the two mini-games the baby panel opens are a
// stand-in game whose win button the child taps.
class ZL01InTheGame : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        fs::path swfs = fs::path(appFolder()) / "swfs";
        useRealLevelPack("ZL01.swf");
        // Both game names link to the same pack folder, so one registered class serves either
        // gate. This form of create_symlink throws if the link already exists.
        for (const char* game : {"XY001.swf", "XY002.swf"})
            fs::create_symlink(fs::path(TC_BUILD_DIR) / "testpacks" / "shellGame", swfs / game);
        eng::ClassRegistry::forModule("shellGame").registerClass<ShellGameDoc>("ShellGameDoc");
        // The lambda reads doc at each call, not now: it is still null here and is set on entering
        // the level. The bool is ignored, so every gate ends in a win.
        player = std::make_unique<ZL01Player>(world(), [this] { return doc; }, [this](bool) { winTheShellGame(); });
    }
    void TearDown() override {
        eng::ClassRegistry::forModule("shellGame").remove("ShellGameDoc");
        FlowFixture::TearDown();
    }

    // Null when no level is open and also when the open one is of another class.
    std::shared_ptr<tc::ZL029_copy30> document() const {
        auto level = main().currentLevel();
        return level ? std::dynamic_pointer_cast<tc::ZL029_copy30>(level->content()) : nullptr;
    }

    // Start scene, level select, the first level's button, the loading screen.
    void enterTheFirstLevel() {
        start();
        toLevelSelect();
        tap(levelButton(1));
        advance(LEVEL_OPENS_MS);
        doc = document();
        ASSERT_TRUE(doc) << "the first level did not load";
        listenForReports(*doc);
    }


    // Shared ownership keeps the document and its home button valid for a second tap even if the
    // shell has already let the level go.
    std::shared_ptr<tc::ZL029_copy30> doc;
    std::unique_ptr<ZL01Player> player;
};

TEST_F(ZL01InTheGame, AChildPlaysTheFirstLevelFromTheLevelSelectToTheWellDonePopup) {
    enterTheFirstLevel();
    player->treatPatient();
    auto panel = doc->babyPanel();
    ASSERT_TRUE(panel);
    player->treatBabyPage(1);
    // Page 2 is played tool by tool so that it can be left half done: page 1 gives three finished
    // tools and this one makes four.
    player->treat(player->inPanel("toolMc/tools2/tool4"), player->inPanel("dirtyMc/dirty4_1"), ZL01Player::HOLD_MS);

    // Away to the patient and back through the scanner: the panel is as it was left.
    tap(*player->inPanel("CloseBtn"));
    player->settle();
    EXPECT_TRUE(doc->patient()->visible());
    // This dirty4_1 is the level's own child; the panel has another of that name under dirtyMc.
    player->treat(doc->detector(), player->levelChild("dirty4_1"));
    // Compares pointers: the same panel must come back, not a new one with its progress copied.
    EXPECT_EQ(doc->babyPanel(), panel);
    EXPECT_EQ(panel->x(), 0);
    EXPECT_EQ(panel->finishedTools(), 4);
    EXPECT_EQ(panel->currentPage(), 2);

    player->treat(player->inPanel("toolMc/tools2/tool5"), player->inPanel("dirtyMc/dirty5_1"));
    player->treat(player->inPanel("toolMc/tools2/tool6"), player->inPanel("dirtyMc/dirty6_1"));
    player->treatBabyPage(3);
    player->treatPopup();
    advance(ZL01Player::ALL_THROUGH_MS);

    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 1);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 0);
    EXPECT_TRUE(saved("level1_completed"));
    EXPECT_TRUE(wellDone().stage()) << "the well-done popup is up";
}

TEST_F(ZL01InTheGame, AfterThePopupIsClosedTheCompletedLevelsHomeLeadsBackToTheLevelSelect) {
    connectHost();
    enterTheFirstLevel();
    player->treatPatient();
    for (int page = 1; page <= 3; ++page) player->treatBabyPage(page);
    player->treatPopup();
    advance(ZL01Player::ALL_THROUGH_MS);
    ASSERT_TRUE(wellDone().isOpen());
    // Counts afresh at each call. The mini-games record under this key too, so the test compares
    // with the count at completion instead of a fixed number.
    auto records = [this] {
        auto keys = trackedKeys();
        return std::count(keys.begin(), keys.end(), tc::LevelModule::TRACK_KEY);
    };
    auto recordsAtCompletion = records();
    tapAndSlide(popupChild("close_mc"));
    EXPECT_FALSE(wellDone().isOpen());
    EXPECT_TRUE(doc->stage()) << "the completed level stays on screen";

    tapAndSlide(*doc->homeButton());
    tap(*doc->homeButton());
    advance(ZL01Player::ALL_THROUGH_MS);
    EXPECT_FALSE(main().currentLevel()) << "back on the level select";
    EXPECT_TRUE(levelsScene().stage());
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 1);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 0) << "the level reported once, its completion";
    EXPECT_EQ(records(), recordsAtCompletion) << "no second record of the level";
    EXPECT_EQ(levelButton(1).currentFrame(), 3) << "shown as completed";
}

TEST_F(ZL01InTheGame, HomeHalfWayThroughLeavesTheLevelOnceWithoutACompletion) {
    enterTheFirstLevel();
    player->treat(player->stripTool("tool1"), player->levelChild("dirty1_1"));
    tap(*doc->homeButton());
    // The second tap comes before the long wait and must not produce a second quit report.
    tap(*doc->homeButton());
    advance(ZL01Player::ALL_THROUGH_MS);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 1);
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 0);
    EXPECT_FALSE(saved("level1_completed"));
    EXPECT_FALSE(main().currentLevel()) << "back on the level select";
    EXPECT_TRUE(levelsScene().stage());
}

}  // namespace
}  // namespace test

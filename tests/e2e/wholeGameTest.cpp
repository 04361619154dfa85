#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "engine/assets/ClassRegistry.h"
#include "engine/device/CameraRoll.h"
#include "game/GameEvent.h"
#include "game/LevelModule.h"
#include "game/game/ShellFixture.h"
#include "game/levels/ZL01/ZL01Player.h"
#include "game/levels/ZL02/ZL02Player.h"
#include "game/levels/ZL03/ZL03Player.h"
#include "game/levels/ZL04/ZL04Player.h"
#include "game/levels/ZL05/ZL05Player.h"
#include "game/levels/ZL06/ZL06Fixture.h"
#include "game/scenes/FlowFixture.h"
#include "game/t/GameMainBase.h"
#include "game/t/LevelItem.h"
#include "game/t/WellDoneBase.h"
#include "levels/ZL01/ZL029_copy30.h"
#include "levels/ZL02/ZL031_heart_4.h"
#include "levels/ZL02/ZL031_heart_4_SneezeBreathing.h"
#include "levels/ZL03/ZL030Copy31.h"
#include "levels/ZL04/ZL013.h"
#include "levels/ZL05/ZL032_ears.h"
#include "levels/ZL06/ZL004.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/RecordToolOvers.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using tc::GameEvent;

// The whole game as a child plays it from the start scene: the six real levels in a row, each to
// its well-done popup and on with "next". The two mini-games of the first level are a stand-in
// game whose win button the child taps.
class WholeGame : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        fs::path swfs = fs::path(appFolder()) / "swfs";
        for (int n = 1; n <= 6; ++n) useRealLevelPack("ZL0" + std::to_string(n) + ".swf");
        for (const char* game : {"XY001.swf", "XY002.swf"})
            fs::create_symlink(fs::path(TC_BUILD_DIR) / "testpacks" / "shellGame", swfs / game);
        eng::ClassRegistry::forModule("shellGame").registerClass<ShellGameDoc>("ShellGameDoc");
        eng::CameraRoll::setFolder(appFolder() + "/Pictures");
        tc::ZL013::XuanNum = 0;
        tc::ZL032_ears_PlayerGuide::resetForTests();
        tc::ZL032_ears_RecordToolOver::ToolOverFalse();
        tc::ZL004RecordToolOver::ToolOverFalse();
    }
    void TearDown() override {
        eng::ClassRegistry::forModule("shellGame").remove("ShellGameDoc");
        eng::CameraRoll::setFolder({});
        tc::ZL031_heart_4_SneezeBreathing::resetForTests();
        tc::ZL032_ears_PlayerGuide::resetForTests();
        FlowFixture::TearDown();
        tc::ZL004RecordToolOver::ToolOverFalse();
    }

    // The level document on screen, as the level's own class, or null.
    template <class Doc>
    std::shared_ptr<Doc> current() const {
        auto level = main().currentLevel();
        return level ? std::dynamic_pointer_cast<Doc>(level->content()) : nullptr;
    }

    // Lets the loading screen pass until level n's document is there, and listens to its reports.
    void arriveAt(int n) {
        for (int waited = 0; waited < 10000 && !(main().currentLevel() && main().currentLevel()->content()); waited += 100) advance(100);
        ASSERT_TRUE(main().currentLevel()) << "level " << n << " did not open";
        ASSERT_EQ(main().currentLevel()->levelID(), "level" + std::to_string(n));
        auto doc = main().currentLevel()->content();
        ASSERT_TRUE(doc) << "level " << n << " did not load";
        levelIds.push_back(doc->moduleID());
        advance(200);
        for (const char* type : {GameEvent::LEVEL_COMPLETE, GameEvent::LEVEL_QUIT})
            doc->addEventListener(type, eng::anonymous([this, n](eng::Event& e) { reports[n].push_back(e.type()); }));
    }

    // Level n played through by its own player.
    void play(int n) {
        switch (n) {
        case 1: ZL01Player(world(), [this] { return current<tc::ZL029_copy30>(); }, [this](bool) { winTheShellGame(); }).playToTheEnd(); break;
        case 2: ZL02Player(world(), [this] { return current<tc::ZL031_heart_4>(); }).playToTheEnd(); break;
        case 3: ZL03Player(world(), [this] { return current<tc::ZL030Copy31>(); }, [](bool) {}).playToTheEnd(); break;
        case 4: ZL04Player(world(), [this] { return current<tc::ZL013>(); }).playToTheEnd(); break;
        case 5: ZL05Player(world(), [this] { return current<tc::ZL032_ears>(); }).playToTheEnd(); break;
        case 6: ZL06Player(world(), [this] { return current<tc::ZL004>(); }).playToTheEnd(); break;
        }
    }

    // Time for the level's last animation and the popup's zoom.
    void untilTheWellDonePopup() {
        for (int waited = 0; waited < 15000 && !wellDone().isOpen(); waited += 100) advance(100);
        advance(1000);
    }

    std::map<int, std::vector<std::string>> reports;
    std::vector<std::string> levelIds;  // the levels' module ids, in play order
};

TEST_F(WholeGame, AChildPlaysTheSixLevelsInARowFromTheStartScene) {
    connectHost();
    start();
    advance(1500);
    toLevelSelect();
    tap(levelButton(1));
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        ASSERT_NO_FATAL_FAILURE(arriveAt(n));
        ASSERT_NO_FATAL_FAILURE(play(n));
        untilTheWellDonePopup();
        ASSERT_TRUE(wellDone().isOpen()) << "no well-done popup";
        EXPECT_TRUE(saved("level" + std::to_string(n) + "_completed"));
        if (n < 6) {
            EXPECT_EQ(popupChild("next_mc").alpha(), 1);
            tap(popupChild("next_mc"));
            advance(1600);
        }
    }
    EXPECT_LT(popupChild("next_mc").alpha(), 1) << "the last level has no next";
    tapAndSlide(popupChild("home_mc"));
    advance(1000);
    EXPECT_FALSE(main().currentLevel()) << "back on the level select";
    EXPECT_TRUE(levelsScene().stage());
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(levelButton(n).currentFrame(), tc::LevelItem::COMPLETED_FRAME) << "level " << n;
        EXPECT_EQ(reports[n], std::vector<std::string>{GameEvent::LEVEL_COMPLETE}) << "level " << n << " reported once, its completion";
    }
    // The completion records (the mini-games send theirs under the same key, with their own id).
    std::vector<std::string> recorded;
    for (const auto& r : host().requestsNamed("PLOVANTI_GOOGLE_ANALYTICS"))
        if (r.data["key"].asText() == tc::LevelModule::TRACK_KEY) recorded.push_back(r.data["data"]["id"].asText());
    std::erase_if(recorded, [this](const std::string& id) { return std::find(levelIds.begin(), levelIds.end(), id) == levelIds.end(); });
    EXPECT_EQ(recorded, levelIds) << "one record per level";
}

}  // namespace
}  // namespace test

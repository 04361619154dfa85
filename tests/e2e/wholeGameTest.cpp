#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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
// its well-done popup. The first time through the child goes on with "next"; the second time the
// child closes every popup with its X and leaves by the home left on the screen. The two
// mini-games of the first level are a stand-in game whose win button the child taps.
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

    // The home the child sees over the finished level: the level's own, else the shell's.
    // Null when there is none the child could tap.
    const eng::DisplayObject* homeOnTheScreen() const {
        auto level = main().currentLevel();
        if (!level) return nullptr;
        std::function<const eng::DisplayObject*(const eng::DisplayObject&)> find = [&](const eng::DisplayObject& o) -> const eng::DisplayObject* {
            if (!o.visible() || o.alpha() <= 0) return nullptr;
            // The innermost one: a home bar holds the home button itself.
            if (auto c = dynamic_cast<const eng::Container*>(&o); c && c->mouseChildren())
                for (const auto& child : c->children())
                    if (auto found = find(*child)) return found;
            std::string name = o.name() + " " + o.className();
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            return name.find("home") != std::string::npos && o.mouseEnabled() ? &o : nullptr;
        };
        return find(*level);
    }

    // Plays level n from the level select to its popup, closes the popup with X and leaves by
    // the home on the screen; true when it is back on the level select.
    void playAndLeaveByHome(int n) {
        tap(levelButton(n));
        ASSERT_NO_FATAL_FAILURE(arriveAt(n));
        ASSERT_NO_FATAL_FAILURE(play(n));
        untilTheWellDonePopup();
        ASSERT_TRUE(wellDone().isOpen()) << "no well-done popup";
        tapAndSlide(popupChild("close_mc"));
        advance(1000);
        ASSERT_FALSE(wellDone().isOpen());
        ASSERT_TRUE(main().currentLevel()) << "the X leaves the finished level on the screen";
        const eng::DisplayObject* home = homeOnTheScreen();
        ASSERT_TRUE(home) << "no way back after the X";
        shellHomes[n] = home == main().currentLevel()->shellHome().get();
        tapAndSlide(*home);
        advance(1500);
        EXPECT_FALSE(main().currentLevel()) << "its home leads back to the level select";
        EXPECT_TRUE(levelsScene().stage());
    }

    std::map<int, std::vector<std::string>> reports;
    std::map<int, bool> shellHomes;  // whether the way back was the shell's home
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

TEST_F(WholeGame, AfterEachWellDonePopupsXTheChildGoesHomeByWhatIsLeftOnTheScreen) {
    connectHost();
    start();
    advance(1500);
    toLevelSelect();
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        ASSERT_NO_FATAL_FAILURE(playAndLeaveByHome(n));
        EXPECT_TRUE(saved("level" + std::to_string(n) + "_completed"));
        const auto& heard = reports[n];
        EXPECT_EQ(std::count(heard.begin(), heard.end(), GameEvent::LEVEL_COMPLETE), 1);
        EXPECT_LE(std::count(heard.begin(), heard.end(), GameEvent::LEVEL_QUIT), 1) << "a level's own home may say it leaves, once";
    }
    EXPECT_TRUE(shellHomes[5]) << "the ear level hides its homes in its ending; the shell gives one";
    EXPECT_FALSE(shellHomes[4]) << "the eye level keeps its own home";
    EXPECT_FALSE(shellHomes[6]) << "the bone level keeps its own home";
}

}  // namespace
}  // namespace test

/*
 * Plays the real eye level inside the shell and follows its photo to the outside: a file in the
 * pictures folder, a message to the host and, once the tools are done, the level's completion. One
 * test saves the photo, the other has no camera roll. The host is connected before the level is
 * entered and cleared just before the photo, so messages() then holds the photo's message alone.
 * Camera roll settings are static and have to be put back after use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/device/CameraRoll.h"
#include "game/GameEvent.h"
#include "game/levels/ZL04/ZL04Player.h"
#include "game/scenes/FlowFixture.h"
#include "game/t/GameMainBase.h"
#include "game/t/WellDoneBase.h"
#include "levels/ZL04/ZL013.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using tc::GameEvent;

// The whole game with the real eye level behind the fourth button (the three before it done).
class ZL04InTheGame : public FlowFixture {
protected:
    // The level button's press, the loading curtain, and a little more.
    static constexpr double LEVEL_OPENS_MS = 450 + 1000 + 200;
    static constexpr double NOTHING_DUE_MS = ZL04Waits::NOTHING_DUE_MS;

    void SetUp() override {
        FlowFixture::SetUp();
        useRealLevelPack("ZL04.swf");
        pictures = appFolder() + "/Pictures";
        eng::CameraRoll::setFolder(pictures);
        // A static member keeps its value from one test to the next in the same process, so it is
        // zeroed before the level is loaded.
        tc::ZL013::XuanNum = 0;
        player = std::make_unique<ZL04Player>(world(), [this] { return doc; });
    }
    void TearDown() override {
        // Otherwise the shared setting would go on pointing into this test's app folder.
        eng::CameraRoll::setFolder({});
        FlowFixture::TearDown();
    }

    void enterTheEyeLevel() {
        // The earlier levels are marked before start(), so the shell comes up with them done when
        // the fourth button is tapped.
        markCompleted({1, 2, 3});
        start();
        toLevelSelect();
        tap(levelButton(4));
        advance(LEVEL_OPENS_MS);
        auto level = main().currentLevel();
        doc = level ? std::dynamic_pointer_cast<tc::ZL013>(level->content()) : nullptr;
        ASSERT_TRUE(doc) << "the eye level did not load";
        listenForReports(*doc);
    }
    // Counts files directly in the folder whose extension is exactly .png: a.png and b.txt give 1.
    // A folder that does not exist sets ec and gives 0 instead of throwing.
    std::size_t photos() const {
        std::size_t n = 0;
        std::error_code ec;
        for (auto it = fs::directory_iterator(pictures, ec); !ec && it != fs::directory_iterator(); ++it) n += it->path().extension() == ".png";
        return n;
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& r : host().requestsNamed("PLOVANTI_SHOW_INFO")) out.push_back(r.data["info"].asText());
        return out;
    }

    std::shared_ptr<tc::ZL013> doc;
    std::unique_ptr<ZL04Player> player;
    std::string pictures;
};

TEST_F(ZL04InTheGame, AChildPlaysTheEyeLevelFromTheLevelSelectToTheWellDonePopup) {
    connectHost();
    enterTheEyeLevel();
    for (int k = 1; k <= 6; ++k) {
        player->useTool(k);
        // The glasses are cleaned between tools 2 and 3, before the loop goes on.
        if (k == 2) player->cleanGlasses();
    }
    player->useTool(7);
    player->playColourPlates(true);
    player->useTool(8);
    player->playVisionChart(true);
    player->useTool(9);
    player->playCrossHair();
    player->useTool(10);
    player->choose(1);
    player->useTool(11);
    player->choose(2);
    // All eleven tools have been used by now, yet the level reports nothing until the photo is
    // taken.
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 0) << "no photo yet";
    host().clear();
    player->takePhoto();
    EXPECT_EQ(messages(), std::vector<std::string>{"Save Image Successfully"});
    EXPECT_EQ(photos(), 1u) << "the photo lands in the pictures folder";
    advance(NOTHING_DUE_MS);

    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 1);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 0);
    EXPECT_TRUE(saved("level4_completed"));
    EXPECT_TRUE(wellDone().stage()) << "the well-done popup is up";

    // Its X, then the level's home: back on the level select, once.
    tapAndSlide(popupChild("close_mc"));
    tap(*doc->homeButton());
    tap(*doc->homeButton());
    advance(NOTHING_DUE_MS);
    // Unlike the first level, this one still reports a quit when left after its completion; two
    // taps on home must give just one.
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 1);
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 1);
    EXPECT_FALSE(main().currentLevel());
    EXPECT_TRUE(levelsScene().stage());
}

TEST_F(ZL04InTheGame, WithoutACameraRollThePhotoFailsAndHomeLeavesOnce) {
    connectHost();
    eng::CameraRoll::setAvailable(false);
    enterTheEyeLevel();
    player->useTool(1);
    host().clear();
    player->takePhoto();
    // Switched back on before the checks, because TearDown resets only the folder and later tests
    // share this flag.
    eng::CameraRoll::setAvailable(true);
    EXPECT_EQ(messages(), std::vector<std::string>{"Save Image Failed"});
    EXPECT_EQ(photos(), 0u);
    EXPECT_TRUE(doc->levelTwo()) << "the photo counts all the same";
    player->toPage(1);
    tap(*doc->homeButton());
    tap(*doc->homeButton());
    advance(NOTHING_DUE_MS);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 1);
    // Only tool 1 was used, so a photo that counts does not complete the level by itself.
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 0);
    EXPECT_FALSE(saved("level4_completed"));
    EXPECT_FALSE(main().currentLevel());
}

}  // namespace
}  // namespace test

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "StartGame.h"
#include "engine/app/Application.h"
#include "engine/display/BitmapData.h"
#include "game/scenes/FlowFixture.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// The program's own screenshot road (`tinyclinic --screenshot FILE --frames N`) with the game
// started on the window's stage, headless on the offscreen driver.
class MainFlowScreenshot : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        fs::path swfs = fs::path(appFolder()) / "swfs";
        for (const auto& entry : fs::directory_iterator(swfs)) fs::remove(entry.path());
        fs::create_symlink(fs::path(TC_BUILD_DIR) / "swfs" / "main", swfs / "main");
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }

    // The picture after the given frames on a screen, or null when this machine has no GL.
    std::shared_ptr<eng::BitmapData> shoot(const std::string& scene, int frames) {
        // Kept beside the build for a look: build*/mainflow-<scene>.png.
        std::string path = std::string(TC_BUILD_DIR) + "/mainflow-" + scene + ".png";
        eng::AppOptions options = eng::AppOptions::parse({"--screenshot", path, "--frames", std::to_string(frames)});
        eng::Application app(options);
        std::string error;
        if (!app.init(error)) {
            skipped = error;
            return nullptr;
        }
        if (!tc::startGame(*app.stage(), {"--scene", scene}, &error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        EXPECT_EQ(app.run(), 0);
        app.stage()->removeChildren();
        return eng::BitmapData::loadFile(path);
    }

    static std::size_t colours(const eng::BitmapData& b) {
        std::set<std::uint32_t> seen;
        for (int y = 0; y < b.height(); y += 2)
            for (int x = 0; x < b.width(); x += 2) seen.insert(b.getPixel32(x, y));
        return seen.size();
    }
    static double differingShare(const eng::BitmapData& a, const eng::BitmapData& b) {
        if (a.width() != b.width() || a.height() != b.height()) return 1;
        std::size_t differ = 0, all = 0;
        for (int y = 0; y < a.height(); y += 2)
            for (int x = 0; x < a.width(); x += 2, ++all) differ += a.getPixel32(x, y) != b.getPixel32(x, y);
        return double(differ) / double(all);
    }
    std::string skipped;
};

TEST_F(MainFlowScreenshot, StartSceneAndLevelSelectAreDrawn) {
    auto startShot = shoot("start", 50);
    if (!startShot && !skipped.empty()) GTEST_SKIP() << "no offscreen GL: " << skipped;
    ASSERT_TRUE(startShot);
    // A new game: the saved progress of the first run must not show in the second.
    TearDown();
    SetUp();
    auto levelsShot = shoot("levels", 30);
    ASSERT_TRUE(levelsShot);
    EXPECT_GT(colours(*startShot), 40u) << "the start scene is not a blank frame";
    EXPECT_GT(colours(*levelsShot), 40u) << "the level select is not a blank frame";
    EXPECT_GT(differingShare(*startShot, *levelsShot), 0.3) << "two different screens";
}

}  // namespace
}  // namespace test

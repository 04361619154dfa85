#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/app/Application.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "support/TestWorld.h"

namespace {

// Distinct colours in a picture; a blank frame has one.
std::size_t colours(const eng::BitmapData& b) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < b.height(); y += 2)
        for (int x = 0; x < b.width(); x += 2) seen.insert(b.getPixel32(x, y));
    return seen.size();
}

std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".png");
}

TEST(Application, ScreenshotRunsItsFramesOnAManualClockAndWritesThePicture) {
    test::TestWorld world;  // restores the frame loop afterwards
    auto path = tempFile("app-shot");
    std::string error;
    eng::AppOptions options = eng::AppOptions::parse({"--screenshot", path.string(), "--frames", "5", "--window", "300x400"});
    // The pixel tests' offscreen driver; set before the app opens video.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    int frames = 0;
    {
        eng::Application app(options);
        if (!app.init(error)) GTEST_SKIP() << "no offscreen GL: " << error;
        EXPECT_EQ(eng::Stage::current(), app.stage());
        EXPECT_EQ(app.stage()->fullScreenWidth(), 300);
        auto box = std::make_shared<eng::Shape>();
        box->graphics().beginFill(0xFF0000);
        box->graphics().drawRect(0, 0, 100, 100);
        box->addEventListener(eng::Event::ENTER_FRAME, eng::on(box.get(), "count", [&frames, b = box.get()](eng::Event&) {
                                  ++frames;
                                  b->setX(b->x() + 10);
                              }));
        app.stage()->addChild(box);
        auto t = std::make_shared<eng::TextField>();
        t->setText("shot");
        t->setY(300);
        app.stage()->addChild(t);
        EXPECT_EQ(app.run(), 0);
        EXPECT_TRUE(eng::TextField::hasMeasurer());
    }
    EXPECT_FALSE(eng::TextField::hasMeasurer()) << "the renderer's hooks leave with it";
    EXPECT_EQ(frames, 5);
    auto shot = eng::BitmapData::loadFile(path.string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 300);
    EXPECT_EQ(shot->height(), 400);
    // The box moved 50 units in five frames: 40 pixels at 300/375.
    EXPECT_EQ(shot->getPixel32(45, 10), 0xFFFF0000u);
    EXPECT_EQ(shot->getPixel32(35, 10), 0xFFFFFFFFu);
    EXPECT_GT(colours(*shot), 3u);
    std::filesystem::remove(path);
}

TEST(Application, AnUnwritableScreenshotIsAFailure) {
    test::TestWorld world;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::Application app(eng::AppOptions::parse({"--screenshot", "/nonexistent-dir/x/shot.png"}));
    std::string error;
    if (!app.init(error)) GTEST_SKIP() << "no offscreen GL: " << error;
    EXPECT_EQ(app.run(), 1);
}

// Run by ctest after the real program took a screenshot under Xvfb (cmake/WindowTests.cmake).
TEST(WindowScreenshot, NotBlank) {
    const char* path = std::getenv("TC_SCREENSHOT");
    if (!path) GTEST_SKIP() << "runs from ctest after the window screenshot";
    auto shot = eng::BitmapData::loadFile(path);
    ASSERT_TRUE(shot) << path;
    EXPECT_GE(shot->width(), 100);
    EXPECT_GE(shot->height(), 100);
    EXPECT_GT(colours(*shot), 20u);
}

}  // namespace

/*
 * Runs a real eng::Application, with SDL's offscreen video driver unless the environment names
 * another, and checks what reaches the window, the saved picture and the mixer. The tests of the
 * application mostly keep one order: set the drivers, build the app from parsed options, call
 * init, put shapes on the stage, then run; a failed init leads to a skip, since the machine may
 * have no offscreen GL. The screenshot tests at the end open no application: they load pictures
 * found through environment variables and are skipped without them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/media/SoundMixer.h"
#include "support/TestWorld.h"

namespace {

// Distinct colours in a picture; a blank frame has one.
std::size_t colours(const eng::BitmapData& b) {
    // Reads every second pixel of every second row, a quarter of the picture, so the result is a
    // lower bound: a horizontal line one pixel high on an odd row is not seen.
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
        // The inner scope destroys the app before the checks below, which need its renderer gone;
        // frames lives outside so that the count survives.
        eng::Application app(options);
        if (!app.init(error)) GTEST_SKIP() << "no offscreen GL: " << error;
        EXPECT_EQ(eng::Stage::current(), app.stage());
        EXPECT_EQ(app.stage()->fullScreenWidth(), 300);
        auto box = std::make_shared<eng::Shape>();
        box->graphics().beginFill(0xFF0000);
        box->graphics().drawRect(0, 0, 100, 100);
        // The listener takes the box as a raw pointer; a shared one, held by the box's own
        // listener, would keep the box alive for good.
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
    // The box's left edge lies at pixel 40 and each frame moves it by 8, so the two samples pin
    // the count: after four frames the edge would be at 32 and this pixel red, after six it would
    // be at 48 and pixel 45 white.
    EXPECT_EQ(shot->getPixel32(35, 10), 0xFFFFFFFFu);
    EXPECT_GT(colours(*shot), 3u);
    std::filesystem::remove(path);
}

// The program starts its reading thread from this hook, so that work runs beside the window's
// opening; the hook comes once, with video up and the window not yet made.
TEST(Application, TheVideoUpHookRunsOnceBeforeTheWindowOpens) {
    test::TestWorld world;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::Application app(eng::AppOptions::parse({"--screenshot", tempFile("app-hook").string(), "--window", "200x200"}));
    int calls = 0;
    // Both start at the value that fails, so a hook that never ran cannot pass.
    bool videoWasUp = false, windowWasThere = true;
    std::string error;
    bool up = app.init(error, [&] {
        ++calls;
        videoWasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
        windowWasThere = app.window() != nullptr;
    });
    // Skips only if the hook was not reached. When init fails later, the order of video, hook and
    // window has still been seen and is checked.
    if (!up && calls == 0) GTEST_SKIP() << "no offscreen video: " << error;
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(videoWasUp);
    EXPECT_FALSE(windowWasThere);
    if (up) {
        EXPECT_NE(app.window(), nullptr);
    }
}

TEST(Application, TheStageKeepsTheShapeOfItsScreenWithBarsBesideIt) {
    test::TestWorld world;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto path = tempFile("app-bars");
    eng::Application app(eng::AppOptions::parse({"--screenshot", path.string(), "--window", "400x400"}));
    std::string error;
    if (!app.init(error)) GTEST_SKIP() << "no offscreen GL: " << error;
    EXPECT_EQ(app.stage()->fullScreenWidth(), 400) << "the window's pixels are the screen";
    EXPECT_EQ(app.viewport().w, 400) << "until a shape is set, the screen's own";
    // The game laid itself out for a portrait screen of the design's shape.
    app.setScreenShape(375, 512);
    // The height limits the scale: 400/512 makes 375 units 292.97 pixels wide, rounded to 293. The
    // 107 pixels left over are shared between the sides, and half of them, 53.5, gives the left
    // edge 53.
    auto view = app.viewport();
    EXPECT_EQ(view.x, 53);
    EXPECT_EQ(view.y, 0);
    EXPECT_EQ(view.w, 293);
    EXPECT_EQ(view.h, 400);
    auto disc = std::make_shared<eng::Shape>();
    disc->graphics().beginFill(0x0000FF);
    disc->graphics().drawCircle(187.5, 256, 100);
    app.stage()->addChild(disc);
    ASSERT_EQ(app.run(), 0);
    auto shot = eng::BitmapData::loadFile(path.string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->getPixel32(20, 200), 0xFF000000u) << "a bar on the left";
    EXPECT_EQ(shot->getPixel32(380, 200), 0xFF000000u) << "a bar on the right";
    EXPECT_EQ(shot->getPixel32(60, 5), 0xFFFFFFFFu) << "the stage's own background";
    // The circle's 200 units are 156 pixels on both axes.
    int left = 0, right = 0, top = 0, bottom = 0;
    // The first blue pixel sets left and each later one moves right. Zero can stand for "not found
    // yet" because column 0 lies in the bar, and in the loop below because row 0 lies above the
    // circle, which starts near row 122.
    for (int x = 0; x < 400; ++x)
        if (shot->getPixel32(x, 200) == 0xFF0000FFu) (left ? right : left) = x;
    for (int y = 0; y < 400; ++y)
        if (shot->getPixel32(200, y) == 0xFF0000FFu) (top ? bottom : top) = y;
    // Only pure blue was counted, so blended edge pixels are missing from both lengths; the 2
    // allows for that and for rounding.
    EXPECT_NEAR(right - left, bottom - top, 2);
    std::filesystem::remove(path);
}

TEST(Application, TheAudioDeviceOpensOnceTheFirstFrameIsOnScreenAndTakesOverEarlierSounds) {
    test::TestWorld world;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto& mixer = eng::SoundMixer::instance();
    // The mixer begins without a device, so the sound started in the first frame has to be carried
    // over to the one that opens later.
    mixer.useNullBackend();
    auto music = eng::Sound::fromFile(std::string(TC_SOURCE_DIR) + "/assets/main/sounds/music_main.ogg");
    ASSERT_TRUE(music);
    bool deviceAtFirstFrame = true, deviceAfterFirstPresent = false, heardAfterFirstPresent = false;
    {
        eng::Application app(eng::AppOptions::parse({"--window", "300x400"}));
        std::string error;
        if (!app.init(error)) GTEST_SKIP() << "no offscreen GL: " << error;
        EXPECT_FALSE(mixer.hasDevice()) << "opening the window leaves the audio device for later";
        auto box = std::make_shared<eng::Shape>();
        box->graphics().beginFill(0x00FF00);
        box->graphics().drawRect(0, 0, 100, 100);
        app.stage()->addChild(box);
        // The first frame asks for its music before anything is on screen.
        int frames = 0;
        eng::SoundChannelPtr early;
        box->addEventListener(eng::Event::ENTER_FRAME, eng::on(box.get(), "music", [&](eng::Event&) {
                                  if (frames++ > 0) return;
                                  deviceAtFirstFrame = mixer.hasDevice();
                                  early = music->play(0, -1, 0.1);
                              }));
        // The turn that ran the first frame has presented it by the time this hook runs.
        app.setTurnHook([&] {
            if (frames == 0) return;
            deviceAfterFirstPresent = mixer.hasDevice();
            heardAfterFirstPresent = early && early->playing() && early->audible();
            app.requestQuit();
        });
        EXPECT_EQ(app.run(), 0);
    }
    EXPECT_FALSE(mixer.hasDevice()) << "the application closes the device it opened";
    // The mixer is one for the whole process, so it is reset before the skip below can leave the
    // test.
    mixer.reset();
    EXPECT_FALSE(deviceAtFirstFrame);
    if (!deviceAfterFirstPresent) GTEST_SKIP() << "no audio device";
    EXPECT_TRUE(heardAfterFirstPresent) << "the music asked for before the device opened is heard";
}

// Nothing the window's opening queued waits before the first frame: even a quit is taken after it.
TEST(Application, TheFirstFrameIsPresentedBeforeQueuedEventsAreRead) {
    test::TestWorld world;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::SoundMixer::instance().useNullBackend();
    int frames = 0, turnsAfterQuit = 0;
    {
        eng::Application app(eng::AppOptions::parse({"--window", "200x200"}));
        std::string error;
        if (!app.init(error)) GTEST_SKIP() << "no offscreen GL: " << error;
        auto box = std::make_shared<eng::Shape>();
        box->graphics().beginFill(0x0000FF);
        box->graphics().drawRect(0, 0, 50, 50);
        box->addEventListener(eng::Event::ENTER_FRAME, eng::on(box.get(), "count", [&](eng::Event&) { ++frames; }));
        app.stage()->addChild(box);
        app.setTurnHook([&] { ++turnsAfterQuit; });
        // Pushed after init, as SDL's event queue has to be running, and before run, so that it is
        // waiting when the first turn starts. SDL_PushEvent returns 1 only if the event was
        // queued, not when a filter dropped it.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
        EXPECT_EQ(app.run(), 0);
    }
    eng::SoundMixer::instance().reset();
    EXPECT_EQ(frames, 1) << "one frame, then the queued quit";
    EXPECT_EQ(turnsAfterQuit, 1);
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

// The bounding box of the largest 4-connected patch of pixels near one colour.
struct Patch {
    // The bounds are inclusive, and right and bottom start at -1 so that an empty patch measures 0
    // by 0.
    int left = 0, top = 0, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// Starts a flood fill at each unseen pixel near the colour and keeps the patch with the most
// pixels. If none matches, the returned patch is the empty one.
Patch largestPatchOf(const eng::BitmapData& b, std::uint32_t rgb, int tolerance) {
    auto near = [&](int x, int y) {
        // Compares red, green and blue one by one and ignores alpha. With a wanted red of 0x29 and
        // a tolerance of 24, a red of 17 to 65 passes.
        std::uint32_t p = b.getPixel32(x, y);
        for (int shift : {16, 8, 0})
            if (std::abs(int((p >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > tolerance) return false;
        return true;
    };
    int w = b.width(), h = b.height();
    std::vector<char> seen(std::size_t(w) * h, 0);
    Patch best;
    std::size_t bestCount = 0;
    std::vector<std::pair<int, int>> todo;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[std::size_t(y0) * w + x0] || !near(x0, y0)) continue;
            Patch p{x0, y0, x0, y0};
            std::size_t count = 0;
            // An explicit stack instead of recursion: one nested call per pixel of a large patch
            // could exhaust the call stack.
            todo.assign(1, {x0, y0});
            seen[std::size_t(y0) * w + x0] = 1;
            while (!todo.empty()) {
                auto [x, y] = todo.back();
                todo.pop_back();
                ++count;
                p = {std::min(p.left, x), std::min(p.top, y), std::max(p.right, x), std::max(p.bottom, y)};
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[std::size_t(ny) * w + nx] || !near(nx, ny)) continue;
                    // Marked when pushed, not when popped: otherwise two neighbours could push the
                    // same pixel and count would grow too large.
                    seen[std::size_t(ny) * w + nx] = 1;
                    todo.push_back({nx, ny});
                }
            }
            // The number of pixels decides, not the size of the box, so a thin outline does not
            // beat a filled disc; on a tie the patch met first, from the top, stays.
            if (count > bestCount) {
                bestCount = count;
                best = p;
            }
        }
    return best;
}

struct ShotCase {
    const char* name;
    // Where a bar must show: the middle of the left edge or of the top edge, or neither.
    enum Bars { NONE, SIDES, TOP_AND_BOTTOM } bars;
};
// googletest prints the parameter with this; without it a failure shows the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const ShotCase& c) { return os << c.name; }

class WindowRoundButtons : public ::testing::TestWithParam<ShotCase> {};

// Run by ctest after the real program took its screenshots under Xvfb (cmake/WindowTests.cmake):
// the level select's round mute button is drawn as round as it is drawn in the art.
TEST_P(WindowRoundButtons, RoundButtonsStayRound) {
    const char* folder = std::getenv("TC_ROUND_SHOTS");
    if (!folder) GTEST_SKIP() << "runs from ctest after the window screenshots";
    auto path = std::filesystem::path(folder) / (std::string(GetParam().name) + ".png");
    auto shot = eng::BitmapData::loadFile(path.string());
    ASSERT_TRUE(shot) << path;
    const std::uint32_t MUTE_DISC = 0x29B6F6;
    Patch disc = largestPatchOf(*shot, MUTE_DISC, 24);
    // Also keeps the division below away from an empty patch, whose height is 0.
    ASSERT_GE(disc.width(), 20) << "no mute button in " << path;
    // The 0.05 lets 60x58 through (1.034) and stops 60x57 (1.053).
    EXPECT_NEAR(double(disc.width()) / disc.height(), 1.0, 0.05) << disc.width() << "x" << disc.height() << " pixels";
    const std::uint32_t BAR = 0xFF000000;
    int w = shot->width(), h = shot->height();
    // Both ends are read, so a picture pushed against one side fails. NONE asks for nothing.
    if (GetParam().bars == ShotCase::SIDES) {
        EXPECT_EQ(shot->getPixel32(0, h / 2), BAR);
        EXPECT_EQ(shot->getPixel32(w - 1, h / 2), BAR);
    }
    if (GetParam().bars == ShotCase::TOP_AND_BOTTOM) {
        EXPECT_EQ(shot->getPixel32(w / 2, 0), BAR);
        EXPECT_EQ(shot->getPixel32(w / 2, h - 1), BAR);
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, WindowRoundButtons,
                         ::testing::Values(ShotCase{"default", ShotCase::NONE}, ShotCase{"fullscreen", ShotCase::SIDES},
                                           ShotCase{"resized-wide", ShotCase::SIDES},
                                           ShotCase{"resized-tall", ShotCase::TOP_AND_BOTTOM}),
                         [](const ::testing::TestParamInfo<ShotCase>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "resized-wide" becomes "resizedwide"; the picture's file name keeps
                             // its dash.
                             std::string n = info.param.name;
                             std::erase(n, '-');
                             return n;
                         });

}  // namespace

/*
 * Runs mini-game modules one after another in a real application window and checks that each saved
 * picture has enough different colours to be more than a blank frame. shoot() loads a module, puts
 * its document on the stage once it is there, and lets a script tap at chosen frames until the
 * frame limit ends the run. A machine without GL skips the test instead of failing it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

#include "engine/app/Application.h"
#include "engine/assets/ModuleLoader.h"
#include "engine/display/BitmapData.h"
#include "game/minigames/MiniGameFixture.h"
#include "layout/GameInfo.h"

namespace test {
namespace {

// Each mini-game run alone in the program's window, headless on the offscreen driver, and
// photographed after a child's first taps; the pictures stay beside the build for a look
// (build*/minigame-<name>.png).
class MiniGameScreenshot : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }

    // Runs frames of the module file's document; script(frame, stage) may tap. Null without GL.
    std::shared_ptr<eng::BitmapData> shoot(const std::string& name, const std::string& moduleFile, int frames,
                                           const std::function<void(int, eng::Stage&)>& script) {
        std::string path = std::string(TC_BUILD_DIR) + "/minigame-" + name + ".png";
        // Every run is a new program: its document meets its own stage.
        tc::GameInfo::resetForTests();
        eng::Application app(eng::AppOptions::parse({"--screenshot", path, "--frames", std::to_string(frames)}));
        std::string error;
        if (!app.init(error)) {
            skipped = error;
            return nullptr;
        }
        auto loader = std::make_shared<eng::ModuleLoader>();
        loader->load("swfs/" + moduleFile);
        int frame = 0;
        bool added = false;
        app.setTurnHook([&] {
            // Frames are counted from the first turn, also while the module is still loading; a
            // script's tap for a frame that passes before the document is in is never made.
            ++frame;
            // content() is empty until the load is done, and the flag keeps the document from
            // being added again on later turns.
            if (!added && loader->content()) {
                app.stage()->addChild(loader->content());
                added = true;
            }
            if (added) script(frame, *app.stage());
        });
        EXPECT_EQ(app.run(), 0);
        // The hook refers to locals of this function, so it is taken off once the run is over.
        app.setTurnHook(nullptr);
        // The stage lets go of the document before its module is unloaded.
        app.stage()->removeChildren();
        loader->unload();
        return eng::BitmapData::loadFile(path);
    }

    static void tapNamed(eng::Stage& stage, const std::string& name) {
        std::function<eng::DisplayObjectPtr(const eng::DisplayObjectPtr&)> find = [&](const eng::DisplayObjectPtr& o)
            -> eng::DisplayObjectPtr {
            // A hidden object ends the search of its whole branch, so a button on a closed pop-up
            // is not found.
            if (!o || !o->visible()) return nullptr;
            if (auto c = std::dynamic_pointer_cast<eng::Container>(o))
                for (int i = c->numChildren() - 1; i >= 0; --i)
                    if (auto f = find(c->getChildAt(i))) return f;
            return o->name() == name ? o : nullptr;
        };
        auto target = find(std::static_pointer_cast<eng::DisplayObject>(stage.pin()));
        // A failed assertion only leaves this function: the run goes on and the test is already
        // marked as failed.
        ASSERT_NE(target, nullptr) << name;
        eng::Point p = TestWorld::centreOf(*target);
        stage.pointerPress(p.x, p.y);
        stage.pointerRelease(p.x, p.y);
    }

    static std::size_t colours(const eng::BitmapData& b) {
        std::set<std::uint32_t> seen;
        // Every second pixel of every second row is enough here and reads about a quarter of the
        // picture.
        for (int y = 0; y < b.height(); y += 2)
            for (int x = 0; x < b.width(); x += 2) seen.insert(b.getPixel32(x, y));
        return seen.size();
    }

    std::string skipped;
};

TEST_F(MiniGameScreenshot, EachGameIsDrawnUnderItsPromptAndInPlay) {
    struct Shot {
        const char* name;
        const char* file;
        int frames;
        std::function<void(int, eng::Stage&)> script;
    };
    // The frame limits lie past the last tap: in leftright-play the prompt is closed at 25, a
    // button pressed at 45 and the picture taken at 70.
    const std::vector<Shot> shots = {
        {"leftright-prompt", "XY001.swf", 30, [](int, eng::Stage&) {}},
        {"leftright-play", "XY001.swf", 70,
         [](int f, eng::Stage& s) {
             if (f == 25) tapNamed(s, "closeBtn");
             if (f == 45) tapNamed(s, "leftBtn");
         }},
        {"books-prompt", "XY002.swf", 30, [](int, eng::Stage&) {}},
        {"books-play", "XY002.swf", 60, [](int f, eng::Stage& s) { if (f == 25) tapNamed(s, "closeBtn"); }},
        {"song-prompt", "XY003.swf", 30, [](int, eng::Stage&) {}},
        {"song-play", "XY003.swf", 135, [](int f, eng::Stage& s) { if (f == 25) tapNamed(s, "closeBtn"); }},
    };
    for (const auto& shot : shots) {
        auto picture = shoot(shot.name, shot.file, shot.frames, shot.script);
        // Only a failed init fills skipped; a picture missing for another reason falls through to
        // the assertion.
        if (!picture && !skipped.empty()) GTEST_SKIP() << "no offscreen GL: " << skipped;
        ASSERT_TRUE(picture) << shot.name;
        EXPECT_GT(colours(*picture), 30u) << shot.name << " is not a blank frame";
    }
}

}  // namespace
}  // namespace test

// Boots the game in this process the way the program does for `--window WxH`: the window is the
// screen, the device profile stands in it, and the stage keeps the shape the game laid itself
// out for. Headless (offscreen video, dummy audio) on the manual clock of a screenshot run, so
// the benchmarks step frames by hand.
#pragma once
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "StartGame.h"
#include "engine/app/Application.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceProfile.h"
#include "layout/GameInfo.h"

namespace bench {

struct WindowSize {
    int w, h;
    std::string text() const { return std::to_string(w) + "x" + std::to_string(h); }
};
inline const WindowSize WINDOW_SIZES[] = {{405, 553}, {1080, 1476}};

// "405x553" or "1080x1476" from a benchmark argument; false when it is neither.
inline bool parseSize(const std::string& s, WindowSize& out) {
    for (const auto& size : WINDOW_SIZES)
        if (size.text() == s) {
            out = size;
            return true;
        }
    return false;
}

// A private data folder for the game's saved state, removed at the end.
class DataFolder {
public:
    DataFolder() {
        if (mkdtemp(_dir)) setenv("XDG_DATA_HOME", _dir, 1);
        else _dir[0] = 0;
    }
    ~DataFolder() {
        if (!_dir[0]) return;
        std::string cleanup = std::string("rm -rf '") + _dir + "'";
        if (std::system(cleanup.c_str()) != 0) std::fprintf(stderr, "bench: could not remove %s\n", _dir);
    }
    bool ok() const { return _dir[0] != 0; }

private:
    char _dir[32] = "/tmp/tinyclinic-bench-XXXXXX";
};

// The window and its renderer, with the device profile standing in the window. Null with the
// reason in error when SDL or the renderer does not start.
inline std::unique_ptr<eng::Application> openWindow(WindowSize size, std::string& error) {
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> words = {"tinyclinic", "--screenshot", "/dev/null", "--frames", "1", "--window", size.text()};
    std::vector<char*> args;
    for (auto& w : words) args.push_back(w.data());
    eng::AppOptions options = eng::AppOptions::parse(int(args.size()), args.data());
    eng::DeviceProfile profile;
    profile.applyEnvironment();
    eng::Device::setProfile(profile);
    auto app = std::make_unique<eng::Application>(options);
    if (!app->init(error)) return nullptr;
    if (profile.screenGiven) app->setDeviceScreenSize(profile.screenWidth, profile.screenHeight);
    profile.standInWindow(app->stage()->fullScreenWidth(), app->stage()->fullScreenHeight());
    eng::Device::setProfile(profile);
    return app;
}

class BootedGame {
public:
    // Null with the reason in error when SDL, the renderer or the game does not start.
    static std::unique_ptr<BootedGame> boot(WindowSize size, const std::string& scene, std::string& error) {
        auto game = std::unique_ptr<BootedGame>(new BootedGame());
        game->_app = openWindow(size, error);
        if (!game->_app) return nullptr;
        eng::Application& app = *game->_app;
        if (!tc::startGame(*app.stage(), {"--scene", scene}, &error)) return nullptr;
        app.setScreenShape(tc::GameInfo::screenWidth, tc::GameInfo::screenHeight);
        game->_started = true;
        return game;
    }
    ~BootedGame() {
        if (_started) tc::stopGame(*_app->stage());
    }
    eng::Application& app() { return *_app; }

private:
    BootedGame() = default;
    DataFolder _data;
    std::unique_ptr<eng::Application> _app;
    bool _started = false;
};

// Resident memory of this process in MB.
inline double residentMB() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace bench

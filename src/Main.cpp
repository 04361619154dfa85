#include <cstdio>
#include <string>

#include "StartGame.h"
#include "engine/app/Application.h"
#include "engine/core/LeakCheck.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceProfile.h"
#include "layout/GameInfo.h"

int main(int argc, char** argv) {
    eng::AppOptions options = eng::AppOptions::parse(argc, argv);
    if (options.help) {
        std::fputs(eng::AppOptions::usage(), stdout);
        return 0;
    }
    if (!options.ok()) {
        std::fprintf(stderr, "tinyclinic: %s\n%s", options.error.c_str(), eng::AppOptions::usage());
        return 2;
    }
    // The desktop plays as the device of its profile (a phone unless told otherwise).
    eng::DeviceProfile profile;
    profile.applyEnvironment();
    profile.consumeArgs(options.others);
    eng::Device::setProfile(profile);

    // The main art is read while the window opens.
    eng::Application app(options);
    std::string error;
    if (!app.init(error, tc::prepareGame)) {
        std::fprintf(stderr, "tinyclinic: %s\n", error.c_str());
        return 1;
    }
    // The screen the game reads is the window as it opened, unless a device's screen was named.
    if (profile.screenGiven) app.setDeviceScreenSize(profile.screenWidth, profile.screenHeight);
    profile.standInWindow(app.stage()->fullScreenWidth(), app.stage()->fullScreenHeight());
    eng::Device::setProfile(profile);
    // From here on an error in game code stops at the frame loop instead of ending the game.
    eng::ErrorBoundary::setHandler(tc::reportRunningError);
    bool started = tc::startGame(*app.stage(), options.others, &error);
    // The game may have turned the screen to its own orientation; the window shows that shape.
    app.setScreenShape(tc::GameInfo::screenWidth, tc::GameInfo::screenHeight);
    int code = started ? app.run() : 1;
    if (!started) std::fprintf(stderr, "tinyclinic: %s\n", error.c_str());
    tc::stopGame(*app.stage());
    eng::checkLeaksNow();
    return code;
}

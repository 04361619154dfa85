#include <cstdio>
#include <string>

#include "StartGame.h"
#include "engine/app/Application.h"
#include "engine/core/LeakCheck.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceProfile.h"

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

    eng::Application app(options);
    std::string error;
    if (!app.init(error)) {
        std::fprintf(stderr, "tinyclinic: %s\n", error.c_str());
        return 1;
    }
    app.setDeviceScreenSize(profile.screenWidth, profile.screenHeight);
    // From here on an error in game code stops at the frame loop instead of ending the game.
    eng::ErrorBoundary::setHandler(tc::reportRunningError);
    if (!tc::startGame(*app.stage(), options.others, &error)) {
        std::fprintf(stderr, "tinyclinic: %s\n", error.c_str());
        return 1;
    }
    int code = app.run();
    eng::checkLeaksNow();
    return code;
}

#pragma once
#include <string>
#include <vector>

namespace eng {

// What the program was asked for on its command line:
//   --window WxH        window size in pixels (default: a phone-like portrait window)
//   --fullscreen        fill the desktop
//   --screenshot FILE   render --frames N frames (default 1), write a PNG of the screen and quit
// Arguments it does not know are kept in `others` for the rest of the program (the device
// options and --scene are read there). usage() is the --help text and lists them all.
struct AppOptions {
    static constexpr int DEFAULT_WIDTH = 405;
    static constexpr int DEFAULT_HEIGHT = 553;

    int windowWidth = DEFAULT_WIDTH;
    int windowHeight = DEFAULT_HEIGHT;
    bool windowSizeGiven = false;
    bool fullscreen = false;
    std::string screenshotPath;
    int frames = 1;
    bool help = false;
    std::vector<std::string> others;
    std::string error;  // empty when the line made sense

    bool screenshot() const { return !screenshotPath.empty(); }
    bool ok() const { return error.empty(); }

    static AppOptions parse(const std::vector<std::string>& args);  // without the program name
    static AppOptions parse(int argc, char** argv);
    static const char* usage();
};

}  // namespace eng

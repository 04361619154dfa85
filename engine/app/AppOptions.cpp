/*
 * Turns the command line into an AppOptions, starting from the defaults and overwriting a field
 * for each option it recognises. The argc/argv overload only builds a string list and hands it to
 * the other parse, which walks it once from left to right. Problems are reported through the error
 * field rather than thrown, so a caller checks ok() before relying on the rest.
 */
#include "engine/app/AppOptions.h"

#include <charconv>

namespace eng {

namespace {
// The whole string must be a number from lo to hi: "12a" stops short of the end, and an empty or
// overflowing one sets ec. A failure leaves out untouched.
bool parseInt(const std::string& s, int lo, int hi, int& out) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// "405x553" splits at index 3 into "405" and "553"; a second x, as in "405x553x2", fails because
// the height no longer parses to its end.
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    return parseInt(s.substr(0, x), 64, 16384, w) && parseInt(s.substr(x + 1), 64, 16384, h);
}
}  // namespace

const char* AppOptions::usage() {
    // The same words as the option table of README.md; a test holds the two together.
    return "usage: tinyclinic [options]\n"
           "\n"
           "  --window WxH\n"
           "      window size in pixels (default: a phone-like portrait window); fitted to the desktop, shape kept\n"
           "  --fullscreen\n"
           "      fill the desktop with the game standing upright: on a landscape desktop it plays as a portrait screen as tall as the desktop (9:16 on a 16:9 desktop, 10:16 on 16:10) with bars left and right; a resized window keeps the game's shape the same way\n"
           "  --screenshot FILE --frames N\n"
           "      render N frames (headless with SDL_VIDEODRIVER=offscreen, or in the window) and write a PNG\n"
           "  --scene start|levels|level1...level6\n"
           "      start on that screen (handy with --screenshot)\n"
           "  --device phone|tablet|desktop|iphone|ipad, --os, --language, --dpi, --screen WxH\n"
           "      the device the game believes it runs on (default: a phone whose screen is the window as it\n"
           "      opened, its density the standard density class nearest to the phone's own, scaled by how the\n"
           "      phone fits upright in the window; also TINYCLINIC_DEVICE, TINYCLINIC_DPI, ...)\n"
           "  --help, -h\n"
           "      list these options\n";
}

AppOptions AppOptions::parse(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name; a null entry becomes an empty string, since
    // std::string cannot be built from null.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return parse(args);
}

AppOptions AppOptions::parse(const std::vector<std::string>& args) {
    AppOptions o;
    // The first error ends the loop, so a later argument cannot overwrite its message.
    for (std::size_t i = 0; i < args.size() && o.ok(); ++i) {
        std::string a = args[i], value;
        bool inlineValue = false;
        if (a.rfind("--", 0) == 0) {
            // Only the first = splits, so "--screenshot=a=b.png" gives the value "a=b.png".
            auto eq = a.find('=');
            if (eq != std::string::npos) {
                value = a.substr(eq + 1);
                a = a.substr(0, eq);
                inlineValue = true;
            }
        }
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                o.error = a + " needs a value";
                return false;
            }
            // Moving i on keeps the loop from reading the value again as an option.
            value = args[++i];
            return true;
        };
        if (a == "--window") {
            if (!takeValue()) break;
            if (!parseSize(value, o.windowWidth, o.windowHeight)) o.error = "--window wants WIDTHxHEIGHT, e.g. 405x553";
            else o.windowSizeGiven = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--screenshot") {
            if (!takeValue()) break;
            // An empty path is how screenshot() recognises that none was asked for, so
            // "--screenshot=" has to be an error.
            if (value.empty()) o.error = "--screenshot needs a file name";
            else o.screenshotPath = value;
        } else if (a == "--frames") {
            if (!takeValue()) break;
            if (!parseInt(value, 1, 1000000, o.frames)) o.error = "--frames wants a whole number of at least 1";
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            // Keeps the argument as typed, with any "=value" part; a value given separately
            // follows as its own entry.
            o.others.push_back(args[i]);
        }
    }
    return o;
}

}  // namespace eng

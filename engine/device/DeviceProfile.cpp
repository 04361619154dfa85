/*
 * Builds the description of the device the program pretends to run on, from named presets,
 * environment variables and command-line options. Both outside sources go through applyOption,
 * which also records whether the density and the screen size were set explicitly. standInWindow
 * reads those marks to decide what it may still derive from the window, so it belongs after the
 * options have been applied.
 */
#include "engine/device/DeviceProfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace eng {

namespace {

// Accepts only a finite number above zero that fills the whole text: "160dpi" fails because
// parsing stops before the end, and "inf" is caught by isfinite. out is untouched on failure, so
// callers can pass a live field.
bool parseNumber(const std::string& s, double& out) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v) || v <= 0) return false;
    out = v;
    return true;
}

bool parseSize(const std::string& s, double& w, double& h) {
    auto x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    // Both halves are parsed before either is stored, so "768x" changes nothing. "1x2x3" fails
    // too, since its second half is "2x3".
    double a, b;
    if (!parseNumber(s.substr(0, x), a) || !parseNumber(s.substr(x + 1), b)) return false;
    w = a;
    h = b;
    return true;
}

// The density classes phones report; a window beyond the densest stands for the densest.
double nearestDensityClass(double dpi) {
    constexpr double CLASSES[] = {120, 160, 240, 320, 480, 640};
    // Distance is measured as a ratio: 200 is 1.25 times 160 but 240 is only 1.2 times 200, so 240
    // wins although both are 40 away. On an exact tie the lower class stays.
    double best = CLASSES[0];
    for (double c : CLASSES)
        if (std::abs(std::log(dpi / c)) < std::abs(std::log(dpi / best))) best = c;
    return best;
}

}  // namespace

// Each preset starts from the default profile and changes only what differs, so "iphone" keeps the
// default screen size. A new name must be added to presetNames() as well.
std::optional<DeviceProfile> DeviceProfile::preset(const std::string& name) {
    DeviceProfile p;
    if (name == "phone") return p;
    if (name == "tablet") {
        p.dpi = 160;
        p.screenWidth = 768;
        p.screenHeight = 1024;
        return p;
    }
    if (name == "desktop") {
        p.os = "Windows 10";
        p.dpi = 96;
        p.screenWidth = 1280;
        p.screenHeight = 800;
        return p;
    }
    if (name == "iphone") {
        p.os = "iPhone OS 15.0 iPhone13,2";
        p.dpi = 326;
        return p;
    }
    if (name == "ipad") {
        p.os = "iPhone OS 15.0 iPad8,1";
        p.dpi = 264;
        p.screenWidth = 768;
        p.screenHeight = 1024;
        return p;
    }
    return std::nullopt;
}

std::vector<std::string> DeviceProfile::presetNames() { return {"phone", "tablet", "desktop", "iphone", "ipad"}; }

// Must name the same options as applyOption, because consumeArgs uses it to decide which arguments
// to remove.
bool DeviceProfile::isOption(const std::string& option) {
    return option == "--device" || option == "--os" || option == "--language" || option == "--dpi" || option == "--screen";
}

bool DeviceProfile::applyOption(const std::string& option, const std::string& value) {
    if (option == "--device") {
        auto p = preset(value);
        if (!p) return false;
        *this = *p;
        // Set after the assignment, which overwrites every field, these marks included. A preset
        // thus fixes size and density against standInWindow.
        screenGiven = dpiGiven = true;
        return true;
    }
    if (option == "--os") {
        os = value;
        return true;
    }
    if (option == "--language") {
        language = value;
        return true;
    }
    if (option == "--dpi") {
        if (!parseNumber(value, dpi)) return false;
        dpiGiven = true;
        return true;
    }
    if (option == "--screen") {
        if (!parseSize(value, screenWidth, screenHeight)) return false;
        screenGiven = true;
        return true;
    }
    return false;
}

void DeviceProfile::standInWindow(double windowWidth, double windowHeight) {
    // Written as !(x > 0) so that a NaN size is turned away along with zero and negative ones.
    if (screenGiven || !(windowWidth > 0) || !(windowHeight > 0)) return;
    if (!dpiGiven) {
        // The phone, held upright and made as large as fits in the window, keeps its inches; the
        // density is then the one a phone reports, the nearest of the usual density classes, so
        // a window a little larger than a class does not jump to the next size of control.
        double scale = std::min(std::min(windowWidth, windowHeight) / std::min(screenWidth, screenHeight),
                                std::max(windowWidth, windowHeight) / std::max(screenWidth, screenHeight));
        // With a 360x640 profile at 320 dpi, a 960x540 window gives a scale of 1.5 and thus 480.
        // This needs the old screen size, so it comes before the size is replaced.
        dpi = nearestDensityClass(dpi * scale);
    }
    screenWidth = windowWidth;
    screenHeight = windowHeight;
}

void DeviceProfile::applyEnvironment() {
    auto env = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        if (!v || !*v) return std::nullopt;
        return std::string(v);
    };
    // The device goes first because a preset replaces the whole profile and would wipe out the
    // other variables. Refused values are ignored and leave the profile as it was.
    if (auto v = env("TINYCLINIC_DEVICE")) applyOption("--device", *v);
    if (auto v = env("TINYCLINIC_OS")) applyOption("--os", *v);
    if (auto v = env("TINYCLINIC_LANGUAGE")) applyOption("--language", *v);
    if (auto v = env("TINYCLINIC_DPI")) applyOption("--dpi", *v);
    if (auto v = env("TINYCLINIC_SCREEN")) applyOption("--screen", *v);
}

void DeviceProfile::consumeArgs(std::vector<std::string>& args) {
    // A preset given anywhere comes first, so "--dpi 160 --device tablet" keeps the 160.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--device") applyOption(args[i], args[i + 1]);
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option leaves the list together with its value, even if that value was refused; one
        // at the very end with no value stays in the list.
        if (isOption(args[i]) && i + 1 < args.size()) {
            if (args[i] != "--device") applyOption(args[i], args[i + 1]);
            ++i;
            continue;
        }
        rest.push_back(args[i]);
    }
    args = std::move(rest);
}

}  // namespace eng

#pragma once
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The facts of the device the game believes it runs on. The desktop plays as a phone by default.
struct DeviceProfile {
    std::string os = "Linux 5.15 Android";
    std::string language = "en";
    double dpi = 320;
    double screenWidth = 600;   // full-screen size in pixels
    double screenHeight = 960;
    // Set by a named profile or an explicit value; on the desktop the window stands in otherwise.
    bool screenGiven = false;
    bool dpiGiven = false;
    // When set, read instead of the app descriptor shipped with the program.
    std::optional<std::string> appDescriptor;

    // Named profiles: "phone" (the default), "tablet", "desktop", "iphone", "ipad".
    static std::optional<DeviceProfile> preset(const std::string& name);
    static std::vector<std::string> presetNames();

    // Settings from the environment: TINYCLINIC_DEVICE (a preset), TINYCLINIC_OS,
    // TINYCLINIC_LANGUAGE, TINYCLINIC_DPI and TINYCLINIC_SCREEN ("600x960").
    void applyEnvironment();
    // One command-line option: "--device", "--os", "--language", "--dpi" or "--screen" with its
    // value. False for an unknown option or an unusable value, which changes nothing.
    bool applyOption(const std::string& option, const std::string& value);
    // Applies and removes the options it knows; leaves the rest (and the program name) in args.
    void consumeArgs(std::vector<std::string>& args);

    static bool isOption(const std::string& option);

    // On the desktop the window stands for the profile's screen: unless a screen was given, the
    // screen becomes the window's pixels, and unless a density was given, the density becomes
    // the density class (160, 240, 320, 480, 640 ...) nearest to the one at which the profile's
    // screen, upright and as large as fits in the window, keeps its size in inches. Controls
    // sized in screen pixels so take about the same share of any window as of the phone,
    // however tall or wide the window is.
    void standInWindow(double windowWidth, double windowHeight);
};

}  // namespace eng

#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "engine/device/DeviceProfile.h"

namespace test {

// The screens players hold the game on, beyond the named devices: upright phones from 3:4 to
// 9:20 with their real densities, desktop windows of those shapes at the default phone's
// density, and the full screen of landscape desktops, which the game turns upright with bars.
struct ScreenShape {
    std::string name;
    eng::DeviceProfile device;
};
inline std::ostream& operator<<(std::ostream& os, const ScreenShape& s) { return os << s.name; }

inline ScreenShape realScreen(const std::string& name, double width, double height, double dpi) {
    eng::DeviceProfile p;
    p.screenWidth = width;
    p.screenHeight = height;
    p.dpi = dpi;
    p.screenGiven = p.dpiGiven = true;
    return {name, p};
}

// A window (or a full screen) of that many pixels, standing in for the default phone.
inline ScreenShape windowScreen(const std::string& name, double width, double height) {
    eng::DeviceProfile p;
    p.standInWindow(width, height);
    return {name, p};
}

inline std::vector<ScreenShape> screenShapes() {
    return {
        realScreen("tablet3x4_1536x2048", 1536, 2048, 320),
        realScreen("phone9x16_1080x1920", 1080, 1920, 401),
        realScreen("phone9x19_5_1080x2340", 1080, 2340, 401),
        realScreen("phone9x20_1080x2400", 1080, 2400, 405),
        windowScreen("window3x4_768x1024", 768, 1024),
        windowScreen("window9x16_855x1520", 855, 1520),
        windowScreen("window9x19_5_540x1170", 540, 1170),
        windowScreen("window9x20_540x1200", 540, 1200),
        windowScreen("fullScreen16x9_1920x1080", 1920, 1080),
        windowScreen("fullScreen16x10_1920x1200", 1920, 1200),
        windowScreen("fullScreen16x10_1280x800", 1280, 800),
        windowScreen("fullScreen1400x1600", 1400, 1600),
    };
}

struct ShapeName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

}  // namespace test

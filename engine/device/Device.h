#pragma once
#include <optional>
#include <string>

#include "engine/device/DeviceProfile.h"

namespace eng {

// The platform facts the game reads: operating-system text, language code, screen density,
// full-screen size and the app descriptor shipped with the program.
class Device {
public:
    static const DeviceProfile& profile();
    static void setProfile(DeviceProfile p);

    static const std::string& os() { return profile().os; }
    static const std::string& language() { return profile().language; }
    static double dpi() { return profile().dpi; }

    // The descriptor document as text, looked up at the moment of the call; none when missing.
    static std::optional<std::string> appDescriptor();
    // Default: app/tinyclinic-app.xml beside the program.
    static std::string appDescriptorPath();
    static void setAppDescriptorPath(std::string path);

    // Back to the default phone profile and descriptor path (tests).
    static void reset();
};

}  // namespace eng

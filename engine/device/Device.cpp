/*
 * Holds one process-wide device profile and an optional descriptor path, both built at first use
 * inside functions. An empty path means the default beside the executable, which is why reset()
 * only clears it.
 */
#include "engine/device/Device.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace eng {

namespace {

DeviceProfile& current() {
    static DeviceProfile p;
    return p;
}

std::string& descriptorPath() {
    static std::string path;
    return path;
}

std::string programFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return exe.parent_path().string();
}

}  // namespace

const DeviceProfile& Device::profile() { return current(); }

void Device::setProfile(DeviceProfile p) { current() = std::move(p); }

std::string Device::appDescriptorPath() {
    if (descriptorPath().empty()) return programFolder() + "/app/tinyclinic-app.xml";
    return descriptorPath();
}

void Device::setAppDescriptorPath(std::string path) { descriptorPath() = std::move(path); }

std::optional<std::string> Device::appDescriptor() {
    // Text set in the profile wins over the file, even when that text is empty; the file is opened
    // anew at each call, so nothing is cached.
    if (current().appDescriptor) return current().appDescriptor;
    std::ifstream in(appDescriptorPath(), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

void Device::reset() {
    current() = DeviceProfile{};
    descriptorPath().clear();
}

}  // namespace eng

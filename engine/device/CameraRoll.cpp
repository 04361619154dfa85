/*
 * Saves pictures as time-stamped PNG files in the user's pictures folder. addBitmapData() asks
 * folder() for the target at each call, creates it if needed, encodes the picture, picks an unused
 * name and moves a finished temporary file onto that name. folder() tries its sources in order and
 * answers an empty string when none gives a path, which the caller takes as nowhere to save. The
 * availability flag and the chosen folder are shared by all objects, while the last saved path
 * belongs to one.
 */
#include "engine/device/CameraRoll.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string homeFolder() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

// The XDG_PICTURES_DIR line of user-dirs.dirs: "$HOME/..." or an absolute path, in quotes.
std::string fromUserDirs(const std::string& home) {
    std::string config;
    // A relative XDG_CONFIG_HOME is ignored and the .config folder under home is used in its
    // place.
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c == '/') config = c;
    else if (!home.empty()) config = home + "/.config";
    if (config.empty()) return {};
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        auto start = line.find_first_not_of(" \t");
        // The key has to be the first text on the line, so a line commented out with # is skipped.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        if (value.size() < 2 || value.front() != '"') return {};
        auto close = value.find('"', 1);
        if (close == std::string::npos) return {};
        // The value still holds its opening quote: for "$HOME/Pics" the closing quote is at 11, so
        // ten characters from index 1 are kept. With home /home/u the next step turns them into
        // /home/u/Pics.
        value = value.substr(1, close - 1);
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) return {};
            value = home + value.substr(5);
        }
        if (value.empty() || value.front() != '/') return {};
        // xdg-user-dirs names the home folder itself when the pictures folder is turned off.
        if (fs::path(value).lexically_normal() == fs::path(home).lexically_normal()) return {};
        return value;
    }
    return {};
}

std::string timestamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

std::string CameraRoll::folder() {
    if (!_folder.empty()) return _folder;
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env == '/') return env;
    std::string home = homeFolder();
    if (auto named = fromUserDirs(home); !named.empty()) return named;
    if (home.empty()) return {};
    return home + "/Pictures";
}

bool CameraRoll::addBitmapData(const BitmapData& picture) {
    // Cleared before any check, so a failed save never leaves an earlier photo's path behind.
    _lastSaved.clear();
    if (!_available || picture.width() <= 0 || picture.height() <= 0) return false;
    std::string dir = folder();
    if (dir.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) return false;

    std::vector<std::uint8_t> png = picture.encodePNG();
    if (png.empty()) return false;

    const std::string base = (fs::path(dir) / ("tinyclinic-" + timestamp())).string();
    std::string path = base + ".png";
    // Photos taken in the same second become base.png, base-2.png, base-3.png and so on; the test
    // after the loop gives up when even -9999 is taken.
    for (int n = 2; fs::exists(path, ec) && n < 10000; ++n) path = base + "-" + std::to_string(n) + ".png";
    if (fs::exists(path, ec)) return false;

    // Written beside and renamed into place, so the album never shows half a photo.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Flushing brings buffered write errors, such as a full disk, to light before the stream
        // is tested.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    _lastSaved = path;
    return true;
}

}  // namespace eng

/*
 * Picks the folder that holds the app's data and creates it on demand. An override wins over the
 * environment, and the path is worked out afresh on each call, so a change to either shows at the
 * next lookup.
 */
#include "engine/store/AppData.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/store/StoreError.h"

namespace eng {

namespace {
std::string& overrideFolder() {
    static std::string f;
    return f;
}
}  // namespace

std::string AppData::folder() {
    if (!overrideFolder().empty()) return overrideFolder();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The base directory rules ignore a relative XDG_DATA_HOME.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + APP_FOLDER;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/" + APP_FOLDER;
    // With neither variable holding an absolute path, this gives ./tinyclinic-data, which depends
    // on the working directory of the process.
    return std::string("./") + APP_FOLDER + "-data";
}

std::string AppData::ensureFolder() {
    std::string f = folder();
    std::error_code ec;
    if (!std::filesystem::is_directory(f, ec)) {
        std::filesystem::create_directories(f, ec);
        if (ec) throw StoreError("cannot make the data folder " + f + ": " + ec.message());
        ::chmod(f.c_str(), 0700);
    }
    return f;
}

void AppData::setFolder(std::string path) { overrideFolder() = std::move(path); }

}  // namespace eng

#include "engine/store/AppFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/store/AppData.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/StoreError.h"

namespace eng {

namespace {

// Writes cut short by a dying process leave their temporary files behind. The first use of a
// files folder in a run removes those of every file under it; a write removes those of its own
// file, so the leftovers of a crash during this run go at the next write of the same file.
void removeLeftoversOnce() {
    static std::mutex m;
    static std::string swept;
    std::string folder = AppData::folder() + "/" + AppFiles::SUBFOLDER;
    std::lock_guard<std::mutex> lock(m);
    if (folder == swept) return;
    swept = folder;
    AtomicFile::removeStaleTemporariesUnder(folder);
}

}  // namespace

std::optional<std::string> AppFiles::resolve(const std::string& name) {
    // The test is on plain text, so "a..b" is refused just like "../a".
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return std::nullopt;
    if (name.find('\0') != std::string::npos || name.back() == '/') return std::nullopt;
    return AppData::folder() + "/" + SUBFOLDER + "/" + name;
}

bool AppFiles::write(const std::string& name, const Bytes& bytes) {
    auto path = resolve(name);
    if (!path) return false;
    removeLeftoversOnce();
    try {
        AppData::ensureFolder();
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(*path).parent_path(), ec);
        if (ec) return false;
        AtomicFile::removeStaleTemporaries(*path);
        AtomicFile::write(*path, bytes);
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

std::optional<Bytes> AppFiles::read(const std::string& name) {
    auto path = resolve(name);
    if (!path) return std::nullopt;
    removeLeftoversOnce();
    return AtomicFile::read(*path);
}

bool AppFiles::remove(const std::string& name) {
    auto path = resolve(name);
    if (!path) return false;
    removeLeftoversOnce();
    struct stat st{};
    if (::lstat(path->c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(path->c_str()) == 0;
}

}  // namespace eng

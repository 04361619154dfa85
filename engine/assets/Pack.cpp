/*
 * Gives read access to a module's files through one interface, whether they sit in a zip archive
 * held in memory or in a folder on disk. The openers that take a path check that the source exists
 * and derive a short name for error messages; both readers pass a requested path through safePath
 * before they look it up. Failures to open or read are thrown as GameError with that name, while a
 * lookup just answers false. The app folder is process-wide state against which relative paths are
 * resolved.
 */
#include "engine/assets/Pack.h"

#include <zip.h>

#include <filesystem>

#include "engine/core/GameError.h"
#include "engine/core/ReadFile.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

// An empty string means no override. Being a function-local static, it is made on first use and so
// is ready for static initialisers elsewhere too.
std::string& appFolderOverride() {
    static std::string dir;
    return dir;
}

class ZipPack : public Pack {
public:
    // The name parameter has been moved from by the time the body runs, so messages must use
    // this->name().
    ZipPack(std::string name, std::vector<std::uint8_t> bytes) : Pack(std::move(name)), _bytes(std::move(bytes)) {
        zip_error_t err;
        zip_error_init(&err);
        // libzip takes an empty buffer for a new, empty archive.
        if (_bytes.empty()) throw GameError("art: " + this->name() + ": not a readable pack (empty file)");
        // The 0 leaves ownership of the buffer here: libzip reads straight from _bytes, which must
        // stay unchanged until the archive is closed.
        zip_source_t* src = zip_source_buffer_create(_bytes.data(), _bytes.size(), 0, &err);
        if (src) _zip = zip_open_from_source(src, ZIP_RDONLY, &err);
        if (!_zip) {
            std::string why = zip_error_strerror(&err);
            // zip_open_from_source takes over src only when it succeeds, so after a failure it is
            // still ours to free.
            if (src) zip_source_free(src);
            zip_error_fini(&err);
            throw GameError("art: " + this->name() + ": not a readable pack (" + why + ")");
        }
        zip_error_fini(&err);
    }
    ~ZipPack() override {
        // The destructor body runs before the members go, so _bytes still exists while libzip
        // closes the archive.
        if (_zip) zip_discard(_zip);
    }

    bool has(const std::string& path) const override { return locate(path) >= 0; }

    // The size limit is 1024 times the archive plus 64 MiB: a 1 MiB pack may hold an entry of up
    // to 1088 MiB.
    std::vector<std::uint8_t> read(const std::string& path) const override {
        zip_int64_t index = locate(path);
        if (index < 0) throw GameError("art: " + name() + ": missing file \"" + path + "\"");
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(_zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            throw GameError("art: " + name() + ": unreadable file \"" + path + "\"");
        // Refuse absurd sizes from a damaged directory before allocating.
        if (st.size > _bytes.size() * 1024 + (64u << 20)) throw GameError("art: " + name() + ": unreadable file \"" + path + "\"");
        zip_file_t* f = zip_fopen_index(_zip, index, 0);
        if (!f) throw GameError("art: " + name() + ": unreadable file \"" + path + "\"");
        std::vector<std::uint8_t> out(st.size);
        zip_int64_t got = st.size ? zip_fread(f, out.data(), st.size) : 0;
        // Reading to the end makes libzip check the CRC.
        char extra;
        // A short read counts as failed at once; after a full one, 0 means a proper end and a
        // negative result a bad checksum.
        zip_int64_t more = got == zip_int64_t(st.size) ? zip_fread(f, &extra, 1) : -1;
        zip_fclose(f);
        if (got != zip_int64_t(st.size) || more != 0) throw GameError("art: " + name() + ": unreadable file \"" + path + "\"");
        return out;
    }

    std::vector<std::string> list() const override {
        std::vector<std::string> out;
        zip_int64_t n = zip_get_num_entries(_zip, 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            const char* s = zip_get_name(_zip, i, 0);
            if (!s) continue;
            std::string p = normal(s);
            // Names ending in "/" are directory entries, and a bare "./" has become empty; neither
            // is a file.
            if (!p.empty() && p.back() != '/') out.push_back(p);
        }
        return out;
    }

private:
    // CMake's archiver stores entries as "./library.json".
    static std::string normal(std::string p) {
        while (p.rfind("./", 0) == 0) p.erase(0, 2);
        return p;
    }
    // Tries the name as given, then with "./" in front, so "library.json" also finds
    // "./library.json". A refused path gives the same negative answer as an absent one.
    zip_int64_t locate(const std::string& path) const {
        if (!safePath(path)) return -1;
        zip_int64_t i = zip_name_locate(_zip, path.c_str(), 0);
        if (i < 0) i = zip_name_locate(_zip, ("./" + path).c_str(), 0);
        return i;
    }
    std::vector<std::uint8_t> _bytes;
    zip_t* _zip = nullptr;
};

class FolderPack : public Pack {
public:
    FolderPack(std::string name, fs::path dir) : Pack(std::move(name)), _dir(std::move(dir)) {}

    // safePath must come first: joining an absolute path to _dir would discard _dir.
    bool has(const std::string& path) const override {
        std::error_code ec;
        return safePath(path) && fs::is_regular_file(_dir / path, ec);
    }

    std::vector<std::uint8_t> read(const std::string& path) const override {
        if (!has(path)) throw GameError("art: " + name() + ": missing file \"" + path + "\"");
        std::vector<std::uint8_t> out;
        if (!readWholeFile((_dir / path).string(), out)) throw GameError("art: " + name() + ": unreadable file \"" + path + "\"");
        return out;
    }

    std::vector<std::string> list() const override {
        std::vector<std::string> out;
        std::error_code ec;
        // An error ends the walk without throwing, and the names found so far are returned.
        for (auto it = fs::recursive_directory_iterator(_dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec)) out.push_back(fs::relative(it->path(), _dir, ec).generic_string());
        return out;
    }

private:
    fs::path _dir;
};

}  // namespace

bool Pack::safePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    // The <= matters for a trailing slash: in "a/" start becomes 2, equal to the size, and the
    // empty last part is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

PackPtr Pack::fromZipBytes(std::string name, std::vector<std::uint8_t> bytes) {
    return std::make_shared<ZipPack>(std::move(name), std::move(bytes));
}

PackPtr Pack::openZip(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    std::vector<std::uint8_t> bytes;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || !readWholeFile(path, bytes)) throw GameError("art: " + name + ": pack file not found");
    return fromZipBytes(std::move(name), std::move(bytes));
}

PackPtr Pack::openFolder(const std::string& dir) {
    std::error_code ec;
    fs::path p(dir);
    // A trailing slash leaves filename() empty, so "art/clinic/" takes its name "clinic" from the
    // parent path.
    std::string name = p.filename().empty() ? p.parent_path().filename().string() : p.filename().string();
    if (!fs::is_directory(p, ec)) throw GameError("art: " + name + ": pack folder not found");
    return std::make_shared<FolderPack>(std::move(name), p);
}

PackPtr Pack::open(const std::string& path) {
    std::error_code ec;
    // A path that does not exist also goes to openZip, whose "pack file not found" then reports
    // it.
    if (fs::is_directory(path, ec)) return openFolder(path);
    return openZip(path);
}

std::string Pack::appFolder() {
    if (!appFolderOverride().empty()) return appFolderOverride();
    // Worked out once, on the first call without an override. If the link cannot be read, the
    // working directory of that moment is kept for good.
    static const std::string own = [] {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return ec ? fs::current_path(ec).string() : exe.parent_path().string();
    }();
    return own;
}

void Pack::setAppFolder(std::string dir) { appFolderOverride() = std::move(dir); }

std::string Pack::resolve(const std::string& relativePath) {
    if (!relativePath.empty() && relativePath.front() == '/') return relativePath;
    return (fs::path(appFolder()) / relativePath).string();
}

}  // namespace eng

/*
 * Keeps a record in memory and stores it in a file behind a five-byte header. Construction loads
 * the file, or starts empty when there is none, and moves a file that will not load out of the way
 * before any flush could replace it. The accessors work on memory alone; flush serialises the
 * whole record and hands it to AtomicFile.
 */
#include "engine/store/FileSharedObject.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/store/Amf3.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/StoreError.h"

namespace eng {

namespace {
const std::uint8_t MAGIC[4] = {'T', 'C', 'S', 'O'};
constexpr std::uint8_t VERSION = 1;
}  // namespace

std::string FileSharedObject::pathFor(const std::string& folder, const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
        name.find('\0') != std::string::npos)
        throw StoreError("bad shared object name");
    return folder + "/" + name + EXTENSION;
}

Bytes FileSharedObject::serialise(const Record& data) {
    Bytes out(MAGIC, MAGIC + 4);
    out.push_back(VERSION);
    Bytes body = Amf3::encode(Value(data));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Record FileSharedObject::deserialise(const Bytes& bytes) {
    // Four magic bytes, the version and at least one byte of AMF 3 make six, so index 4 exists and
    // the decoder has something to read.
    if (bytes.size() < 6 || !std::equal(MAGIC, MAGIC + 4, bytes.begin()) || bytes[4] != VERSION)
        throw StoreError("not a shared object file");
    Value v = Amf3::decode(bytes.data() + 5, bytes.size() - 5);
    if (!v.isRecord()) throw StoreError("not a shared object file");
    return v.asRecord();
}

FileSharedObject::FileSharedObject(std::string path) : _path(std::move(path)) {
    AtomicFile::removeStaleTemporaries(_path);
    std::error_code ec;
    // Links are not followed, so a dangling link counts as present and is set aside instead of
    // passing for a missing file.
    auto status = std::filesystem::symlink_status(_path, ec);
    // Tested before ec, because a missing path can set ec as well and is no failure here.
    if (status.type() == std::filesystem::file_type::not_found) return;
    if (ec) throw StoreError("cannot open " + _path);
    try {
        auto bytes = AtomicFile::read(_path);
        if (!bytes) throw StoreError("cannot read " + _path);
        _data = deserialise(*bytes);
    } catch (const StoreError&) {
        // Keep what cannot be read for whoever can mend it, and start afresh.
        setAside();
    }
}

// A failure to rename throws out of the constructor, so no object comes to exist whose flush would
// overwrite the unread file.
void FileSharedObject::setAside() const {
    namespace fs = std::filesystem;
    // Copies are numbered in the order they were set aside: ".bad" is the first, then ".bad.2"...
    fs::path target(_path);
    std::string base = target.filename().string() + ".bad";
    // Keyed by number so that the order is numeric: ".bad.10" comes after ".bad.9", which sorting
    // by name would reverse.
    std::map<long, std::string> copies;
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name == base) copies[1] = it->path().string();
        else if (name.size() > base.size() + 1 && name.compare(0, base.size() + 1, base + ".") == 0) {
            std::string digits = name.substr(base.size() + 1);
            // Fewer than ten digits fit a long, and refusing a leading zero keeps "02" from taking
            // the place of "2".
            if (digits.size() < 10 && digits.find_first_not_of("0123456789") == std::string::npos && digits[0] != '0')
                copies[std::stol(digits)] = it->path().string();
        }
    }
    // One past the highest number, not the first gap: with ".bad.3" and ".bad.5" present the next
    // is ".bad.6", so a higher number stays a later copy.
    long next = copies.empty() ? 1 : copies.rbegin()->first + 1;
    std::string aside = _path + ".bad" + (next == 1 ? std::string() : "." + std::to_string(next));
    if (std::rename(_path.c_str(), aside.c_str()) != 0) throw StoreError("cannot move aside " + _path);
    // Only the latest few are kept.
    while (copies.size() >= static_cast<std::size_t>(MAX_BAD_COPIES)) {
        // copies holds only those found before the rename, so it is cut to three and the new one
        // makes four. With ".bad" to ".bad.4" present, ".bad.5" is added and ".bad" goes.
        // remove_all is used because a copy may be a folder.
        fs::remove_all(copies.begin()->second, ec);
        copies.erase(copies.begin());
    }
}

Value FileSharedObject::get(const std::string& key) const { return _data.get(key); }

bool FileSharedObject::has(const std::string& key) const { return _data.has(key); }

void FileSharedObject::set(const std::string& key, Value value) {
    if (key.empty()) throw StoreError("a shared object key cannot be empty");
    Amf3::encode(value);  // refuse what could never be flushed, before it poisons the record
    _data.set(key, std::move(value));
}

void FileSharedObject::remove(const std::string& key) { _data.remove(key); }

void FileSharedObject::clear() { _data = Record(); }

void FileSharedObject::flush() { AtomicFile::write(_path, serialise(_data)); }

}  // namespace eng

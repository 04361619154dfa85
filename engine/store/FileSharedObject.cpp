#include "engine/store/FileSharedObject.h"

#include <cstdio>
#include <filesystem>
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
    if (bytes.size() < 6 || !std::equal(MAGIC, MAGIC + 4, bytes.begin()) || bytes[4] != VERSION)
        throw StoreError("not a shared object file");
    Value v = Amf3::decode(bytes.data() + 5, bytes.size() - 5);
    if (!v.isRecord()) throw StoreError("not a shared object file");
    return v.asRecord();
}

FileSharedObject::FileSharedObject(std::string path) : _path(std::move(path)) {
    std::error_code ec;
    if (!std::filesystem::exists(_path, ec)) {
        if (ec) throw StoreError("cannot open " + _path);
        return;
    }
    auto bytes = AtomicFile::read(_path);
    if (!bytes) throw StoreError("cannot read " + _path);
    try {
        _data = deserialise(*bytes);
    } catch (const StoreError&) {
        // Keep the unreadable bytes for whoever can mend them, and start afresh.
        std::string aside = _path + ".bad";
        if (std::rename(_path.c_str(), aside.c_str()) != 0) throw StoreError("cannot move aside " + _path);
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

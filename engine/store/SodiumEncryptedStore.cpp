/*
 * Keeps byte items in a map and mirrors them to one file sealed with libsodium's secretbox. Every
 * operation goes through open, which on first success has prepared the folder, obtained the key
 * and decrypted the file. Changes are made to a copy of the map, which is saved and only then
 * moved into place, so a failed save leaves the items in memory as they were. The file is a header
 * with magic, version and nonce, followed by the ciphertext and its tag; inside is an AMF 3
 * record.
 */
#include "engine/store/SodiumEncryptedStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/store/Amf3.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/StoreError.h"

namespace eng {

namespace {

const unsigned char MAGIC[4] = {'T', 'C', 'E', 'S'};
constexpr unsigned char VERSION = 1;
// Magic and version take 5 bytes and the nonce 24, so the ciphertext starts at byte 29.
constexpr std::size_t HEADER = 5 + crypto_secretbox_NONCEBYTES;

// read may return fewer bytes than asked for, so the loop goes on until n have arrived; reaching
// the end of the file earlier counts as failure.
bool readExactly(int fd, unsigned char* out, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        ssize_t r = ::read(fd, out + done, n - done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        done += static_cast<std::size_t>(r);
    }
    return true;
}

}  // namespace

SodiumEncryptedStore::SodiumEncryptedStore(std::string folder, std::optional<std::string> hexKey)
    : _folder(std::move(folder)), _hexKey(std::move(hexKey)) {}

// sodium_memzero is used because the compiler may drop an ordinary memset on memory about to be
// released.
SodiumEncryptedStore::~SodiumEncryptedStore() { sodium_memzero(_key.data(), _key.size()); }

std::optional<std::string> SodiumEncryptedStore::keySetting() {
    const char* v = std::getenv(KEY_SETTING);
    // A variable set to the empty text counts as unset, which leads to the key file.
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

void SodiumEncryptedStore::loadKey() {
    static_assert(crypto_secretbox_KEYBYTES == 32);
    // A key from the setting takes precedence, and the key file is then neither read nor made.
    if (_hexKey) {
        std::size_t len = 0;
        const char* end = nullptr;
        // Two digits per byte make 64 for 32 bytes. Because end is passed, the parser stops at a
        // non-hex character without reporting an error, and it is the check of len that catches
        // the short result.
        if (_hexKey->size() != 64 ||
            sodium_hex2bin(_key.data(), _key.size(), _hexKey->c_str(), _hexKey->size(), nullptr, &len, &end) != 0 ||
            len != _key.size())
            throw StoreError("the store key setting is not 64 hex digits");
        return;
    }
    std::string keyPath = _folder + "/" + KEY_FILE;
    struct stat st{};
    // lstat sees a link as a link, so one standing at the key's path fails the regular-file test
    // below.
    if (::lstat(keyPath.c_str(), &st) != 0) {
        if (errno != ENOENT) throw StoreError("cannot look at the key file");
        // Made beside the key and linked into place, so a crash never leaves half a key and a
        // second process never replaces the first one's key.
        std::array<unsigned char, 32> fresh{};
        randombytes_buf(fresh.data(), fresh.size());
        std::string temp = keyPath + ".new-" + std::to_string(::getpid());
        ::unlink(temp.c_str());
        try {
            AtomicFile::write(temp, Bytes(fresh.begin(), fresh.end()), 0600);
        } catch (const StoreError&) {
            sodium_memzero(fresh.data(), fresh.size());
            throw;
        }
        // link fails with EEXIST when the name is taken, where rename would replace the key
        // already there.
        int linked = ::link(temp.c_str(), keyPath.c_str());
        // Saved at once, since the unlink that follows can change errno.
        int linkErr = errno;
        ::unlink(temp.c_str());
        if (linked == 0) {
            _key = fresh;
            sodium_memzero(fresh.data(), fresh.size());
            return;
        }
        sodium_memzero(fresh.data(), fresh.size());
        // EEXIST means another process made its key first; that key is then checked and read below
        // like one found at the start.
        if (linkErr != EEXIST) throw StoreError("cannot make the key file");
        if (::lstat(keyPath.c_str(), &st) != 0) throw StoreError("cannot look at the key file");
    }
    // 077 masks the group and other permissions: mode 0600 leaves 0 and passes, while 0640 leaves
    // 040 and is refused.
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0 ||
        st.st_size != static_cast<off_t>(_key.size()))
        throw StoreError("the key file must be 32 bytes that only its owner may read");
    // Not blocking, and checked again once open: a pipe put in its place must not hang the start.
    int fd = ::open(keyPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw StoreError("cannot open the key file");
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw StoreError("the key file must be 32 bytes that only its owner may read");
    }
    bool ok = readExactly(fd, _key.data(), _key.size());
    ::close(fd);
    if (!ok) throw StoreError("cannot read the key file");
}

void SodiumEncryptedStore::open() {
    if (_open) return;
    // sodium_init returns 1 when it has already run, so only a negative result is a failure.
    if (sodium_init() < 0) throw StoreError("libsodium did not start");
    std::error_code ec;
    if (!std::filesystem::is_directory(_folder, ec)) {
        std::filesystem::create_directories(_folder, ec);
        if (ec) throw StoreError("cannot make the data folder");
        ::chmod(_folder.c_str(), 0700);
    }
    loadKey();
    // Filled locally and moved into _items at the very end together with _open, so a throw on the
    // way leaves the store closed and the next call starts over.
    std::map<std::string, Bytes> items;
    std::string path = _folder + "/" + STORE_FILE;
    AtomicFile::removeStaleTemporaries(path);
    if (std::filesystem::exists(path, ec)) {
        auto bytes = AtomicFile::read(path);
        if (!bytes) throw StoreError("cannot read the encrypted store");
        const Bytes& b = *bytes;
        // The shortest file is 29 header bytes plus the 16-byte tag, 45 in all. This also keeps
        // the subtraction that sizes plain from wrapping round.
        if (b.size() < HEADER + crypto_secretbox_MACBYTES || !std::equal(MAGIC, MAGIC + 4, b.begin()) || b[4] != VERSION)
            throw StoreError("not an encrypted store file");
        const unsigned char* nonce = b.data() + 5;
        const unsigned char* cipher = b.data() + HEADER;
        std::size_t cipherLen = b.size() - HEADER;
        Bytes plain(cipherLen - crypto_secretbox_MACBYTES);
        // The tag is verified as part of opening, so a wrong key or a single altered byte ends
        // here and the decoder is not reached.
        if (crypto_secretbox_open_easy(plain.data(), cipher, cipherLen, nonce, _key.data()) != 0)
            throw StoreError("the encrypted store does not open under this key");
        Value v = Amf3::decode(plain);
        sodium_memzero(plain.data(), plain.size());
        if (!v.isRecord()) throw StoreError("not an encrypted store file");
        for (const auto& [k, item] : v.asRecord().fields())
            if (item.isBytes()) items[k] = item.asBytes();
    } else if (ec) {
        throw StoreError("cannot look at the encrypted store");
    }
    _items = std::move(items);
    _open = true;
}

void SodiumEncryptedStore::save(const std::map<std::string, Bytes>& items) {
    Record r;
    for (const auto& [k, v] : items) r.set(k, Value(v));
    Bytes plain = Amf3::encode(Value(std::move(r)));
    Bytes out(MAGIC, MAGIC + 4);
    out.push_back(VERSION);
    // 100 bytes of plain text give 29 + 100 + 16 = 145 bytes.
    out.resize(HEADER + plain.size() + crypto_secretbox_MACBYTES);
    // The key stays the same from save to save, so each one needs a new nonce; repeating a nonce
    // under one key would expose the contents.
    randombytes_buf(out.data() + 5, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out.data() + HEADER, plain.data(), plain.size(), out.data() + 5, _key.data());
    sodium_memzero(plain.data(), plain.size());
    AtomicFile::write(_folder + "/" + STORE_FILE, out, 0600);
}

std::optional<Bytes> SodiumEncryptedStore::getItem(const std::string& key) {
    open();
    auto it = _items.find(key);
    if (it == _items.end()) return std::nullopt;
    return it->second;
}

void SodiumEncryptedStore::setItem(const std::string& key, const Bytes& data) {
    if (key.empty()) throw StoreError("an encrypted store key cannot be empty");
    open();
    // The copy lets save throw without the new item showing up in getItem.
    auto next = _items;
    next[key] = data;
    save(next);
    _items = std::move(next);
}

void SodiumEncryptedStore::removeItem(const std::string& key) {
    open();
    // Removing an absent key returns early, which spares a rewrite of the whole file.
    if (!_items.count(key)) return;
    auto next = _items;
    next.erase(key);
    save(next);
    _items = std::move(next);
}

void SodiumEncryptedStore::reset() {
    open();
    // Writes an empty record instead of deleting the file, and clears memory only after that
    // succeeded. The key is kept.
    save({});
    _items.clear();
}

}  // namespace eng

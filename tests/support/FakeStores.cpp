/*
 * Replaces the engine's encrypted store and shared objects with versions in memory whose failures
 * a test can switch on. FakeStores installs both in its constructor and takes them out in its
 * destructor, so it has to outlive the code that uses them. Shared objects are kept by name, so
 * the test and the game work on the same one.
 */
#include "support/FakeStores.h"

#include "engine/store/StoreError.h"

namespace test {

void FakeEncryptedStore::check() {
    // Counts failed operations too, and throws before the caller has touched the items.
    ++calls;
    if (failing) throw eng::StoreError("the encrypted store failed");
}

std::optional<eng::Bytes> FakeEncryptedStore::getItem(const std::string& key) {
    check();
    auto it = items.find(key);
    if (it == items.end()) return std::nullopt;
    return it->second;
}

void FakeEncryptedStore::setItem(const std::string& key, const eng::Bytes& bytes) {
    check();
    items[key] = bytes;
}

void FakeEncryptedStore::removeItem(const std::string& key) {
    check();
    items.erase(key);
}

void FakeEncryptedStore::reset() {
    check();
    items.clear();
}

void FakeSharedObject::flush() {
    // A refused flush leaves the count and the last flushed copy as they were.
    if (failing) throw eng::StoreError("the disk refused the write");
    ++flushCount;
    flushed = data;
}

FakeStores::FakeStores() : _encrypted(std::make_shared<FakeEncryptedStore>()) {
    eng::EncryptedStore::setCurrent(_encrypted);
    // The factory captures this, so the destructor must remove it before the object is gone.
    eng::SharedObject::setFactory([this](const std::string& name) -> std::shared_ptr<eng::SharedObject> {
        if (_openFails) throw eng::StoreError("cannot open " + name);
        auto& so = _shared[name];
        if (!so) so = std::make_shared<FakeSharedObject>();
        return so;
    });
}

FakeStores::~FakeStores() {
    eng::SharedObject::setFactory(nullptr);
    eng::EncryptedStore::useDefault();
}

// Creates the object if needed, so a test can fill it before the game opens it, even while opening
// is set to fail.
FakeSharedObject& FakeStores::sharedObject(const std::string& name) {
    auto& so = _shared[name];
    if (!so) so = std::make_shared<FakeSharedObject>();
    return *so;
}

void FakeStores::removeEncryptedStore() { eng::EncryptedStore::setAbsent(); }

void FakeStores::restoreEncryptedStore() { eng::EncryptedStore::setCurrent(_encrypted); }

}  // namespace test

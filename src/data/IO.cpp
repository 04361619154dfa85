/*
 * Saves values by trying the encrypted store first and turning to a SOL object when that store
 * throws StoreError. Values are encoded as AMF3 for the encrypted store and handed over unencoded
 * to the fallback. Both stores use the same prefixed key, so a read can look in one after the
 * other, and deletions go to both. The file methods stand apart: they pass through to AppFiles and
 * turn StoreError into false or nullopt.
 */
#include "data/IO.h"

#include "api/API.h"
#include "api/UtilsAPI.h"
#include "data/SOL.h"
#include "engine/core/GameError.h"
#include "engine/store/Amf3.h"
#include "engine/store/AppFiles.h"
#include "engine/store/EncryptedStore.h"
#include "engine/store/StoreError.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Scope.h"

namespace tc {

namespace {

std::unique_ptr<SOL> _sol;

std::shared_ptr<eng::EncryptedStore> encryptedStore() {
    auto store = eng::EncryptedStore::current();
    // A platform without the store thus takes the same catch path as a store that fails, and
    // callers need no separate check.
    if (!store) throw eng::StoreError("this platform has no encrypted store");
    return store;
}

// One identity, so a second wipe before the host is found adds no second warning.
const ReadyCallback& deleteAllDataTipCallback() {
    static const ReadyCallback cb = makeReadyCallback([] {
        // The delayed warning is tied to the root scope, so it does not depend on the module that
        // asked for the wipe.
        eng::ScopeGuard g(eng::Scope::root());
        eng::FrameLoop::instance().callLater(5000, [] {
            UtilsAPI::showInfo(IO::DELETE_ALL_WARNING);
            UtilsAPI::alert("提示", IO::DELETE_ALL_WARNING);
        });
    });
    return cb;
}

}  // namespace

SOL& IO::sol() {
    // Opened at first use and then kept; SOL swallows a StoreError on opening, so this gives a
    // usable object even then.
    if (!_sol) _sol = std::make_unique<SOL>(FILE_NAME);
    return *_sol;
}

void IO::writeData(const std::string& key, const eng::Value& value) {
    SOL& fallback = sol();
    std::string stored = storedKey(key);
    try {
        encryptedStore()->setItem(stored, eng::Amf3::encode(value));
    } catch (const eng::StoreError&) {
        fallback.setData(stored, value);
    }
}

eng::Value IO::readData(const std::string& key) {
    SOL& fallback = sol();
    std::string stored = storedKey(key);
    try {
        auto bytes = encryptedStore()->getItem(stored);
        // Decoding sits inside the try too, so a StoreError from it leads to the fallback just
        // like a failed read.
        if (bytes) return eng::Amf3::decode(*bytes);
    } catch (const eng::StoreError&) {
    }
    // Also when the encrypted store simply has no item: a value written here while it was
    // failing must not be lost once it works again.
    return fallback.getData(stored);
}

void IO::deleteData(const std::string& key) {
    // Without this check the key would become the bare prefix "__plovanti__" and the call would
    // quietly delete an entry nobody meant.
    if (key.empty()) throw eng::GameError("Please set the key to delete!");
    SOL& fallback = sol();
    std::string stored = storedKey(key);
    try {
        encryptedStore()->removeItem(stored);
    } catch (const eng::StoreError&) {
    }
    // Both stores, or a value kept in the fallback would come back through readData.
    fallback.clear(stored);
}

void IO::deleteAllData() {
    SOL& fallback = sol();
    // Registered before the wipe, so the warning comes even when the encrypted store fails to
    // reset. With the host already found it runs at once, and each wipe then starts its own 5000
    // ms wait.
    API::registerAPIReadyCallback(deleteAllDataTipCallback());
    try {
        encryptedStore()->reset();
    } catch (const eng::StoreError&) {
    }
    fallback.clear();
}

// Skips the wait for the host but keeps the 5000 ms delay; both messages are queued if the host is
// still missing then.
void IO::deleteAllDataTip() { (*deleteAllDataTipCallback())(); }

bool IO::writeFile(const std::string& name, const eng::Bytes& bytes) {
    try {
        return eng::AppFiles::write(name, bytes);
    } catch (const eng::StoreError&) {
        return false;
    }
}

std::optional<eng::Bytes> IO::readFile(const std::string& name) {
    try {
        return eng::AppFiles::read(name);
    } catch (const eng::StoreError&) {
        return std::nullopt;
    }
}

bool IO::deleteFile(const std::string& name) {
    try {
        return eng::AppFiles::remove(name);
    } catch (const eng::StoreError&) {
        return false;
    }
}

void IO::resetForTests() { _sol.reset(); }

}  // namespace tc

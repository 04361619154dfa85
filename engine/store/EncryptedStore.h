#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace eng {

// The encrypted local key-value store: bytes under text keys. Every operation throws
// StoreError when the store fails (no key, unreadable file, refused write).
class EncryptedStore {
public:
    virtual ~EncryptedStore() = default;

    // None when nothing stands under the key.
    virtual std::optional<Bytes> getItem(const std::string& key) = 0;
    virtual void setItem(const std::string& key, const Bytes& data) = 0;
    virtual void removeItem(const std::string& key) = 0;
    // Removes every item.
    virtual void reset() = 0;

    // The store the platform offers, looked up at each call; null when there is none. The
    // default is the libsodium store in the app's data folder, opened on first use.
    static std::shared_ptr<EncryptedStore> current();
    static void setCurrent(std::shared_ptr<EncryptedStore> store);
    // Tests: the platform has no encrypted store at all.
    static void setAbsent();
    // Back to the default store.
    static void useDefault();
};

}  // namespace eng

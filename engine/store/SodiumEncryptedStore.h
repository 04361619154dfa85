#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>

#include "engine/store/EncryptedStore.h"

namespace eng {

// The encrypted store on this machine: every item in one file, "encrypted-store.bin" in the
// data folder, sealed with libsodium's secretbox (XSalsa20-Poly1305) under a fresh nonce on
// every write and replaced atomically. The key comes from the setting TINYCLINIC_STORE_KEY
// (64 hex digits) or else from the key file "store.key" (32 bytes, owner-only), which is made
// on first use. A key file that others may read, or a store file that does not open under the
// key, makes every operation fail; the store file is then never overwritten.
class SodiumEncryptedStore : public EncryptedStore {
public:
    static constexpr const char* STORE_FILE = "encrypted-store.bin";
    static constexpr const char* KEY_FILE = "store.key";
    static constexpr const char* KEY_SETTING = "TINYCLINIC_STORE_KEY";

    SodiumEncryptedStore(std::string folder, std::optional<std::string> hexKey = std::nullopt);
    ~SodiumEncryptedStore() override;

    std::optional<Bytes> getItem(const std::string& key) override;
    void setItem(const std::string& key, const Bytes& data) override;
    void removeItem(const std::string& key) override;
    void reset() override;

    // The key setting from the environment, when given.
    static std::optional<std::string> keySetting();

private:
    void open();
    void loadKey();
    void save(const std::map<std::string, Bytes>& items);

    std::string _folder;
    std::optional<std::string> _hexKey;
    std::array<unsigned char, 32> _key{};
    bool _open = false;
    std::map<std::string, Bytes> _items;
};

}  // namespace eng

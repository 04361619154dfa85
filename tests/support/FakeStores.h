#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Value.h"
#include "engine/store/EncryptedStore.h"
#include "engine/store/SharedObject.h"

namespace test {

// An encrypted store in memory. While failing, every operation throws as a broken store would.
class FakeEncryptedStore : public eng::EncryptedStore {
public:
    std::map<std::string, eng::Bytes> items;
    bool failing = false;
    int calls = 0;

    std::optional<eng::Bytes> getItem(const std::string& key) override;
    void setItem(const std::string& key, const eng::Bytes& data) override;
    void removeItem(const std::string& key) override;
    void reset() override;

private:
    void check();
};

// A shared object in memory; flushed() is what reached the "disk". While failing, flushes are
// refused (the values stay in memory only).
class FakeSharedObject : public eng::SharedObject {
public:
    eng::Record data;
    eng::Record flushed;
    bool failing = false;
    int flushCount = 0;

    eng::Value get(const std::string& key) const override { return data.get(key); }
    bool has(const std::string& key) const override { return data.has(key); }
    void set(const std::string& key, eng::Value value) override { data.set(key, std::move(value)); }
    void remove(const std::string& key) override { data.remove(key); }
    void clear() override { data = eng::Record(); }
    void flush() override;
};

// Installs both fakes for its lifetime: the encrypted store and every shared object by name.
class FakeStores {
public:
    FakeStores();
    ~FakeStores();
    FakeStores(const FakeStores&) = delete;
    FakeStores& operator=(const FakeStores&) = delete;

    FakeEncryptedStore& encrypted() { return *_encrypted; }
    FakeSharedObject& sharedObject(const std::string& name = "__plovanti__");

    // The platform offers no encrypted store at all (or offers the fake again).
    void removeEncryptedStore();
    void restoreEncryptedStore();
    // Opening any shared object fails.
    void failSharedObjectOpen(bool fail) { _openFails = fail; }

private:
    std::shared_ptr<FakeEncryptedStore> _encrypted;
    std::map<std::string, std::shared_ptr<FakeSharedObject>> _shared;
    bool _openFails = false;
};

}  // namespace test

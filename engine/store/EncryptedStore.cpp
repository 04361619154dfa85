/*
 * Holds the one encrypted store of the process, either built at the first request or put in by a
 * caller.
 */
#include "engine/store/EncryptedStore.h"

#include <cstdlib>

#include "engine/store/AppData.h"
#include "engine/store/SodiumEncryptedStore.h"

namespace eng {

namespace {
struct Slot {
    std::shared_ptr<EncryptedStore> store;
    // Tells a store deliberately set to null from one not looked up yet; without it, current()
    // would undo setAbsent().
    bool chosen = false;
};
Slot& slot() {
    static Slot s;
    return s;
}
}  // namespace

std::shared_ptr<EncryptedStore> EncryptedStore::current() {
    auto& s = slot();
    if (!s.chosen) {
        // The folder and key setting are taken now, so later changes to them have no effect until
        // useDefault() drops this store.
        s.store = std::make_shared<SodiumEncryptedStore>(AppData::folder(), SodiumEncryptedStore::keySetting());
        s.chosen = true;
    }
    return s.store;
}

void EncryptedStore::setCurrent(std::shared_ptr<EncryptedStore> store) {
    slot().store = std::move(store);
    slot().chosen = true;
}

void EncryptedStore::setAbsent() { setCurrent(nullptr); }

void EncryptedStore::useDefault() {
    slot().store = nullptr;
    slot().chosen = false;
}

}  // namespace eng

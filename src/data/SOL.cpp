/*
 * Wraps one shared object and flushes after each change, so a change does not wait for a later
 * save.
 */
#include "data/SOL.h"

#include "engine/store/SharedObject.h"
#include "engine/store/StoreError.h"

namespace tc {

SOL::SOL(const std::string& name) {
    try {
        so = eng::SharedObject::getLocal(name);
    } catch (const eng::StoreError&) {
        // A failed open is not tried again: from here on this object ignores writes and reads give
        // none.
        so = nullptr;
    }
}

SOL::~SOL() = default;

void SOL::setData(const std::string& key, const eng::Value& value) {
    if (!so) return;
    try {
        so->set(key, value);
        so->flush();
    } catch (const eng::StoreError&) {
    }
}

eng::Value SOL::getData(const std::string& key) {
    if (!so) return {};
    try {
        return so->get(key);
    } catch (const eng::StoreError&) {
        return {};
    }
}

void SOL::clear(const std::optional<std::string>& key) {
    if (!so) return;
    try {
        // An empty text is still a key and removes one entry; only nullopt clears everything.
        if (key) so->remove(*key);
        else so->clear();
        so->flush();
    } catch (const eng::StoreError&) {
    }
}

}  // namespace tc

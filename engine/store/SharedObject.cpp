/*
 * Hands out shared objects by name and remembers each one opened, so callers asking for the same
 * name share one instance and its unflushed changes. New objects come from the factory when one is
 * set, otherwise from files in the data folder.
 */
#include "engine/store/SharedObject.h"

#include <map>

#include "engine/store/AppData.h"
#include "engine/store/FileSharedObject.h"
#include "engine/store/StoreError.h"

namespace eng {

namespace {

struct Registry {
    SharedObject::Factory factory;
    std::map<std::string, std::shared_ptr<SharedObject>> open;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
    auto& r = registry();
    if (auto it = r.open.find(name); it != r.open.end()) return it->second;
    std::shared_ptr<SharedObject> so;
    if (r.factory) {
        so = r.factory(name);
        if (!so) throw StoreError("no shared object " + name);
    } else {
        so = std::make_shared<FileSharedObject>(FileSharedObject::pathFor(AppData::ensureFolder(), name));
    }
    // Registered only once it exists, so a throw above leaves the name free for another try.
    r.open[name] = so;
    return so;
}

void SharedObject::setFactory(Factory factory) {
    registry().factory = std::move(factory);
    // Without this, names already open would go on returning objects made by the former factory.
    registry().open.clear();
}

void SharedObject::closeAll() { registry().open.clear(); }

}  // namespace eng

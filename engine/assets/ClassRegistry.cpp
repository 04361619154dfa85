/*
 * Keeps code classes in two maps per registry, one from name to entry and one from C++ type back
 * to name; add and remove keep them in step. Module registries are created at the first request
 * and stay for the life of the program, so references to them remain valid.
 */
#include "engine/assets/ClassRegistry.h"

namespace eng {

namespace {
// A local static is built at the first call, so registration does not depend on the initialisation
// order of source files.
std::map<std::string, std::unique_ptr<ClassRegistry>>& modules() {
    static std::map<std::string, std::unique_ptr<ClassRegistry>> m;
    return m;
}
}  // namespace

ClassRegistry& ClassRegistry::main() {
    static ClassRegistry r("");
    return r;
}

// Asking creates the registry, after which hasModule is true for that id; hasModule itself creates
// nothing.
ClassRegistry& ClassRegistry::forModule(const std::string& moduleId) {
    auto& slot = modules()[moduleId];
    if (!slot) slot.reset(new ClassRegistry(moduleId));
    return *slot;
}

bool ClassRegistry::hasModule(const std::string& moduleId) { return modules().count(moduleId) > 0; }

void ClassRegistry::add(Entry e) {
    // Needed for replacing: emplace would keep an existing entry of the same name.
    remove(e.name);
    _names[e.type] = e.name;
    // Copied first, because the entry that holds the name is moved in the same call.
    std::string name = e.name;
    _entries.emplace(std::move(name), std::move(e));
}

void ClassRegistry::remove(const std::string& name) {
    auto it = _entries.find(name);
    if (it == _entries.end()) return;
    auto n = _names.find(it->second.type);
    // One type can be registered under two names, and the later one owns the reverse lookup. After
    // adding A and then B, removing A must leave the type pointing to B.
    if (n != _names.end() && n->second == name) _names.erase(n);
    _entries.erase(it);
}

const ClassRegistry::Entry* ClassRegistry::find(const std::string& name) const {
    auto it = _entries.find(name);
    return it == _entries.end() ? nullptr : &it->second;
}

std::string ClassRegistry::classNameOf(const DisplayObject& obj) {
    // This is the object's exact dynamic type, so an unregistered subclass of a registered class
    // gives an empty name.
    std::type_index t = typeid(obj);
    auto& m = main()._names;
    if (auto it = m.find(t); it != m.end()) return it->second;
    for (auto& [id, reg] : modules())
        if (auto it = reg->_names.find(t); it != reg->_names.end()) return it->second;
    return {};
}

}  // namespace eng

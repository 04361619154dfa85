/*
 * Resolves names through a chain of spaces, parent before child, and builds objects from code
 * classes, symbols or both. create() finds the defining space with definer() and lets that space's
 * createHere() do the building.
 */
#include "engine/assets/ClassSpace.h"

namespace eng {

ClassSpace::ClassSpace(ClassSpacePtr parent, ClassRegistry* classes, ArtLibraryPtr library)
    : _parent(std::move(parent)), _classes(classes), _library(std::move(library)) {}

ClassSpacePtr ClassSpace::main() {
    // Built at the first call without a library; loadMainPack() supplies that later.
    static ClassSpacePtr m = std::make_shared<ClassSpace>(nullptr, &ClassRegistry::main(), nullptr);
    return m;
}

ClassSpacePtr ClassSpace::current() {
    auto s = Scope::current()->findService<ClassSpace>();
    return s ? s : main();
}

void ClassSpace::loadMainPack(const std::string& path) { main()->setLibrary(readMainPack(path)); }

ArtLibraryPtr ClassSpace::readMainPack(const std::string& path) {
    return ArtLibrary::load(Pack::open(path), nullptr, &ClassRegistry::main());
}

const ClassSpace* ClassSpace::definer(const std::string& name) const {
    if (_parent)
        if (const ClassSpace* d = _parent->definer(name)) return d;
    if ((_classes && _classes->has(name)) || (_library && _library->symbol(name))) return this;
    return nullptr;
}

// Unlike definer(), this ignores symbols and looks at code classes alone.
const ClassRegistry::Entry* ClassSpace::findCode(const std::string& name) const {
    if (_parent)
        if (const auto* e = _parent->findCode(name)) return e;
    return _classes ? _classes->find(name) : nullptr;
}

DisplayObjectPtr ClassSpace::create(const std::string& name) const {
    const ClassSpace* d = definer(name);
    if (!d) throw GameError("art: unknown class \"" + name + "\"");
    // Building in the defining space makes names nested in a parent's symbol resolve from the
    // parent, not from the space that was asked.
    DisplayObjectPtr obj = d->createHere(name);
    if (obj) obj->setClassName(name);
    return obj;
}

DisplayObjectPtr ClassSpace::createHere(const std::string& name) const {
    const ClassRegistry::Entry* entry = _classes ? _classes->find(name) : nullptr;
    const Symbol* sym = nullptr;
    if (entry) {
        sym = _library ? _library->symbolBoundTo(name) : nullptr;
    } else {
        // No null tests are needed: create() calls this on the definer, so a name without a code
        // class has a symbol here.
        sym = _library->symbol(name);
        if (sym->className.empty()) return _library->makePlain(*sym, *this);
        entry = findCode(sym->className);
        if (!entry) throw GameError("art: unknown class \"" + sym->className + "\" bound to symbol \"" + name + "\"");
    }
    // The order matters: built() must find the symbol's children in place.
    DisplayObjectPtr obj = entry->make();
    if (sym) _library->buildInto(*obj, *sym, *this);
    if (entry->built) entry->built(*obj);
    return obj;
}

SoundPtr ClassSpace::sound(const std::string& id) const {
    // A parent that has the id decides, even when its sound comes back null.
    if (_parent && _parent->hasSound(id)) return _parent->sound(id);
    return _library ? _library->sound(id) : nullptr;
}

bool ClassSpace::hasSound(const std::string& id) const {
    return (_parent && _parent->hasSound(id)) || (_library && _library->hasSound(id));
}

}  // namespace eng

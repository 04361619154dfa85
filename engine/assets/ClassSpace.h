#pragma once
#include <memory>
#include <string>

#include "engine/assets/ArtLibrary.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/core/GameError.h"
#include "engine/time/Scope.h"

namespace eng {

class ClassSpace;
using ClassSpacePtr = std::shared_ptr<ClassSpace>;

// Names of code classes, symbols and sounds. The main space holds the main pack and the main code
// classes; a loaded module gets a child space that asks its parent first, then its own code
// classes and symbols, so a name the main program defines is always the main program's.
class ClassSpace : public Scope::ServiceBase, public std::enable_shared_from_this<ClassSpace> {
public:
    ClassSpace(ClassSpacePtr parent, ClassRegistry* classes, ArtLibraryPtr library);

    static ClassSpacePtr main();
    // The space of the module whose scope is current, else the main space.
    static ClassSpacePtr current();
    // Loads the main program's pack into the main space (throws GameError).
    static void loadMainPack(const std::string& path);
    // The main pack read as loadMainPack() reads it, without setting it: it touches nothing the
    // rest of the program uses, so it may run on another thread while the program starts.
    static ArtLibraryPtr readMainPack(const std::string& path);

    ClassSpacePtr parent() const { return _parent; }
    ClassRegistry* classes() const { return _classes; }
    const ArtLibraryPtr& library() const { return _library; }
    void setLibrary(ArtLibraryPtr lib) { _library = std::move(lib); }

    // The space that defines a class or symbol name, asking the parent first; null when none.
    const ClassSpace* definer(const std::string& name) const;
    bool hasClass(const std::string& name) const { return definer(name) != nullptr; }
    // A code class by name, parent first.
    const ClassRegistry::Entry* findCode(const std::string& name) const;

    // A new instance of a class or symbol: a code class bound to a symbol is made, filled with the
    // symbol's children and timeline, then told (symbolBuilt). Throws GameError for unknown names.
    DisplayObjectPtr create(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> create(const std::string& name) const {
        auto obj = create(name);
        auto typed = std::dynamic_pointer_cast<T>(obj);
        if (!typed) throw GameError("art: class \"" + name + "\" is not of the expected type");
        return typed;
    }

    // A sound by id, parent first; null when no library has it or it cannot be decoded.
    SoundPtr sound(const std::string& id) const;
    bool hasSound(const std::string& id) const;

private:
    DisplayObjectPtr createHere(const std::string& name) const;
    ClassSpacePtr _parent;
    ClassRegistry* _classes;
    ArtLibraryPtr _library;
};

}  // namespace eng

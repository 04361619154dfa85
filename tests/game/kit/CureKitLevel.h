#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/ArtLibrary.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/assets/ClassSpace.h"
#include "engine/assets/Pack.h"
#include "engine/time/Scope.h"
#include "property/PropertyManager.h"

namespace test {

// The test pack tests/packs/curekit set up as a loaded level would be: its own class space under
// the main one, its own scope and behaviour registry. Code that stands for the level's runs in().
class CureKitLevel {
public:
    CureKitLevel() {
        auto& classes = eng::ClassRegistry::forModule("curekit");
        auto library = eng::ArtLibrary::load(eng::Pack::openFolder(std::string(TC_SOURCE_DIR) + "/tests/packs/curekit"),
                                             eng::ClassSpace::main().get(), &classes);
        space = std::make_shared<eng::ClassSpace>(eng::ClassSpace::main(), &classes, library);
        scope = eng::Scope::create("curekit");
        scope->setService(space);
        tc::PropertyManager::installFor(scope);
    }
    ~CureKitLevel() { scope->cancel(); }
    CureKitLevel(const CureKitLevel&) = delete;
    CureKitLevel& operator=(const CureKitLevel&) = delete;

    template <class F>
    auto in(F&& fn) {
        eng::ScopeGuard guard(scope);
        return fn();
    }
    template <class T = eng::DisplayObject>
    std::shared_ptr<T> create(const std::string& name) {
        return in([&] { return space->create<T>(name); });
    }

    eng::ClassSpacePtr space;
    eng::ScopePtr scope;
};

}  // namespace test

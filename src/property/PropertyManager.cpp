/*
 * Finds the registry for the scope that is current and passes the static calls on to it. main()
 * creates the root scope's registry on first use, installFor() gives a module scope its own, and
 * current() looks the registry up again at each call, so the same call can reach different
 * registries under different scopes.
 */
#include "property/PropertyManager.h"

namespace tc {

namespace {
unsigned long long& idCounter() {
    static unsigned long long n = 0;
    return n;
}
}  // namespace

// The counter is shared by all registries, so generated ids do not repeat between them; the first
// one is plovanti_1.
std::string PropertyManager::nextGeneratedId() { return GENERATED_PREFIX + std::to_string(++idCounter()); }

std::shared_ptr<PropertyRegistry> PropertyManager::main() {
    static std::shared_ptr<PropertyRegistry> reg = [] {
        auto r = std::make_shared<PropertyRegistry>();
        eng::Scope::root()->setService(r);
        return r;
    }();
    return reg;
}

std::shared_ptr<PropertyRegistry> PropertyManager::current() {
    // Runs before the lookup so that the root scope already has its registry by then.
    auto mainReg = main();
    if (auto r = eng::Scope::current()->findService<PropertyRegistry>()) return r;
    return mainReg;
}

std::shared_ptr<PropertyRegistry> PropertyManager::installFor(const eng::ScopePtr& moduleScope) {
    if (!moduleScope || moduleScope == eng::Scope::root()) return main();
    if (auto own = moduleScope->service<PropertyRegistry>()) return own;
    auto r = std::make_shared<PropertyRegistry>();
    r->_ownScope = moduleScope;
    moduleScope->setService(r);
    // Held weakly, so the scope's cancel callback does not keep the registry alive.
    std::weak_ptr<PropertyRegistry> weak = r;
    moduleScope->onCancel([weak] {
        if (auto reg = weak.lock()) reg->dropAll();
    });
    return r;
}

void PropertyManager::addProperty(const eng::DisplayObjectPtr& target, const PropertyPtr& property, const std::string& key) {
    current()->addProperty(target, property, key);
}

void PropertyManager::removeProperty(const char* key) {
    if (key) current()->removeProperty(std::string(key));
}
void PropertyManager::removeProperty(const std::string& key) { current()->removeProperty(key); }
void PropertyManager::removeProperty(const eng::DisplayObject* target) { current()->removeProperty(target); }
PropertyPtr PropertyManager::getProperty(const std::string& id) { return current()->getProperty(id); }
void PropertyManager::dispose() { current()->dispose(); }

void PropertyManager::resetForTests() { main()->dropAll(); }

}  // namespace tc

#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/display/DisplayObject.h"
#include "engine/time/Scope.h"
#include "property/PropertyRegistry.h"
#include "property/inner/PropertyBase.h"

namespace tc {

// The behaviour registry. Each call goes to the registry of the module whose scope is current
// (set up with installFor); code of the main program and modules without a registry of their
// own use the main one.
class PropertyManager {
public:
    // Generated ids are this prefix and a counter.
    static constexpr const char* GENERATED_PREFIX = "plovanti_";

    // Throws "The target ui should not be null!" without a target. A key (not empty) first
    // removes the behaviour registered under it.
    static void addProperty(const eng::DisplayObjectPtr& target, const PropertyPtr& property, const std::string& key = {});
    template <class T, class P>
    static void addProperty(const std::shared_ptr<T>& target, const std::shared_ptr<P>& property, const std::string& key = {}) {
        addProperty(std::static_pointer_cast<eng::DisplayObject>(target), std::static_pointer_cast<PropertyBase>(property), key);
    }

    // By key, by target (every behaviour on that very object) or by behaviour (registered or
    // not). Errors of the disposals are swallowed. Null or an empty key does nothing.
    static void removeProperty(std::nullptr_t) {}
    static void removeProperty(const char* key);
    static void removeProperty(const std::string& key);
    static void removeProperty(const eng::DisplayObject* target);
    template <class T>
    static void removeProperty(const std::shared_ptr<T>& what) {
        if constexpr (std::is_base_of_v<PropertyBase, T>) {
            current()->removeProperty(std::static_pointer_cast<PropertyBase>(what));
        } else {
            static_assert(std::is_base_of_v<eng::DisplayObject, T>, "removeProperty takes a key, a target or a behaviour");
            current()->removeProperty(static_cast<const eng::DisplayObject*>(what.get()));
        }
    }

    static PropertyPtr getProperty(const std::string& id);
    // Disposes everything registered in the current registry; errors are not swallowed.
    static void dispose();

    // The registry the current scope reaches (the main one when no module scope has one).
    static std::shared_ptr<PropertyRegistry> current();
    static std::shared_ptr<PropertyRegistry> main();
    // Gives a module scope a registry of its own; its entries are dropped, undisposed, when the
    // scope is cancelled.
    static std::shared_ptr<PropertyRegistry> installFor(const eng::ScopePtr& moduleScope);

    static std::string nextGeneratedId();
    // Tests only: the main registry starts empty.
    static void resetForTests();
};

}  // namespace tc

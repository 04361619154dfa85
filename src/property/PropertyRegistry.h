#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/display/DisplayObject.h"
#include "engine/time/Scope.h"
#include "property/inner/PropertyBase.h"

namespace tc {

// One module's set of attached behaviours, kept as a service of the module's scope; the static
// PropertyManager reaches the registry of the scope that is current.
class PropertyRegistry : public eng::Object, public eng::Scope::ServiceBase {
public:
    PropertyRegistry() = default;

    void addProperty(const eng::DisplayObjectPtr& target, const PropertyPtr& property, const std::string& key = {});
    void removeProperty(const std::string& key);
    void removeProperty(const eng::DisplayObject* target);
    void removeProperty(const PropertyPtr& property);
    PropertyPtr getProperty(const std::string& id);
    void dispose();

    // Forgets every entry without disposing it (the module that made them has ended).
    void dropAll();
    std::size_t size();
    bool holds(const PropertyBase* property) const;

private:
    friend class PropertyManager;
    struct Entry {
        PropertyPtr property;
        std::weak_ptr<eng::Scope> scope;
        bool hasScope = false;
    };
    void onDisposed(eng::Event& e);
    void forget(const PropertyBase* property);
    // Lets go of behaviours whose target was destroyed or whose module scope was cancelled.
    void prune();
    static void disposeQuietly(PropertyBase& p);

    std::vector<Entry> _entries;
    std::weak_ptr<eng::Scope> _ownScope;
};

}  // namespace tc

#pragma once
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "property/inner/IProperty.h"
#include "property/inner/property_internal.h"

namespace tc {

// The base of every behaviour. Set up by PropertyManager::addProperty and disposed by
// removeProperty or by itself; its events reach the target first, then its own listeners.
// The target is held weakly, so a behaviour never keeps a discarded object alive.
class PropertyBase : public IProperty {
public:
    static constexpr const char* DISPOSED = "disposed";

    PropertyBase();
    ~PropertyBase() override;

    eng::DisplayObjectPtr ui() const override { return _ui.lock(); }

protected:
    friend struct property_internal;

    virtual void init();
    virtual bool weak() const { return true; }
    virtual void dispose();

    // The target as the given type, or null.
    template <class T>
    std::shared_ptr<T> uiAs() const {
        return std::dynamic_pointer_cast<T>(ui());
    }

private:
    std::string _id;
    std::weak_ptr<eng::DisplayObject> _ui;
    bool _hasUi = false;
};

using PropertyPtr = std::shared_ptr<PropertyBase>;

}  // namespace tc

#pragma once
#include <string>

#include "engine/display/DisplayObject.h"

namespace tc {

class PropertyBase;

// The members of a behaviour that only the registry and the behaviours use: its id, its target,
// its set-up and its disposal. Code that calls these opts in by naming this scope.
struct property_internal {
    static const std::string& id(const PropertyBase& p);
    static void setId(PropertyBase& p, std::string id);
    static void setUi(PropertyBase& p, const eng::DisplayObjectPtr& ui);
    static void init(PropertyBase& p);
    static bool weak(const PropertyBase& p);
    static void dispose(PropertyBase& p);
    // The target was set once and has been destroyed since, without a disposal.
    static bool targetLost(const PropertyBase& p);
};

}  // namespace tc

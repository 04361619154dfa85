#pragma once
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/events/EventDispatcher.h"

namespace tc {

// What every behaviour shows to other code: an event dispatcher with its target.
class IProperty : public eng::EventDispatcher {
public:
    // The target; null before the first add and after disposal.
    virtual eng::DisplayObjectPtr ui() const = 0;
};

}  // namespace tc

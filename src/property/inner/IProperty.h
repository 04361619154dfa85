#pragma once
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/events/EventDispatcher.h"

namespace tc {

// What every behaviour shows to other code: an event dispatcher with its target. Its events
// reach the target first (a clone, bubbling from there when the event bubbles) and then the
// behaviour's own listeners; the result is that of the second dispatch.
class IProperty : public eng::EventDispatcher {
public:
    // The target; null before the first add and after disposal.
    virtual eng::DisplayObjectPtr ui() const = 0;

    bool dispatchEvent(eng::Event& event);
    bool dispatchEvent(eng::Event&& event) { return dispatchEvent(static_cast<eng::Event&>(event)); }
    bool dispatchEvent(const std::shared_ptr<eng::Event>& event) { return dispatchEvent(*event); }
    bool dispatch(const std::string& type, bool bubbles = false);
};

}  // namespace tc

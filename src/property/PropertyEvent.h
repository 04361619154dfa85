/*
 * Carries a value along with an event type, and names the two events of a drag.
 */
#pragma once
#include <string>

#include "engine/core/Value.h"
#include "engine/events/Event.h"

namespace tc {

// A behaviour's event that carries a value.
class PropertyEvent : public eng::EventOf<PropertyEvent> {
public:
    static constexpr const char* DRAG_START = "dragStart";
    static constexpr const char* DRAG_RELEASE = "dragRelease";

    // Without data the event holds a default Value, as DragableProperty's drag events do.
    explicit PropertyEvent(std::string type, eng::Value data = {}, bool bubbles = false, bool cancelable = false)
        : EventOf(std::move(type), bubbles, cancelable), _data(std::move(data)) {}

    const eng::Value& data() const { return _data; }

private:
    eng::Value _data;
};

}  // namespace tc

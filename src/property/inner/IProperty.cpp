/*
 * Gives the target its own clone of each event, so the behaviour's own listeners still get the
 * original.
 */
#include "property/inner/IProperty.h"

namespace tc {

bool IProperty::dispatchEvent(eng::Event& event) {
    if (auto target = ui()) {
        auto copy = event.clone();
        target->dispatchEvent(*copy);
    }
    return eng::EventDispatcher::dispatchEvent(event);
}

bool IProperty::dispatch(const std::string& type, bool bubbles) {
    eng::Event e(type, bubbles);
    return dispatchEvent(e);
}

}  // namespace tc

/*
 * Carries a push message event as a type string chosen by the sender and an optional payload,
 * which data returns by reference for as long as the event lives.
 */
#pragma once
#include <string>

#include "engine/core/Value.h"
#include "engine/events/Event.h"

namespace tc {

// Events of a native push-message extension.
class BaiduPushEvent : public eng::EventOf<BaiduPushEvent> {
public:
    explicit BaiduPushEvent(std::string type, eng::Value data = {}, bool bubbles = false, bool cancelable = false)
        : EventOf(std::move(type), bubbles, cancelable), _data(std::move(data)) {}
    const eng::Value& data() const { return _data; }

private:
    eng::Value _data;
};

}  // namespace tc

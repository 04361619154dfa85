#pragma once
#include <string>

#include "engine/events/Event.h"

namespace eng {

// A message from a native extension: a code and a level.
class StatusEvent : public EventOf<StatusEvent> {
public:
    static constexpr const char* STATUS = "status";

    StatusEvent(std::string type, std::string code, std::string level, bool bubbles = false, bool cancelable = false)
        : EventOf(std::move(type), bubbles, cancelable), _code(std::move(code)), _level(std::move(level)) {}
    const std::string& code() const { return _code; }
    const std::string& level() const { return _level; }

private:
    std::string _code;
    std::string _level;
};

}  // namespace eng

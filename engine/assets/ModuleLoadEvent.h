#pragma once
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/events/Event.h"

namespace eng {

// The outcome of a module load: the document on success, the reason on failure.
class ModuleLoadEvent : public EventOf<ModuleLoadEvent> {
public:
    static constexpr const char* INITIALISED = "initialised";
    static constexpr const char* FAILED = "loadFailed";

    ModuleLoadEvent(std::string type, DisplayObjectPtr content, std::string message = {})
        : EventOf(std::move(type)), _content(std::move(content)), _message(std::move(message)) {}
    const DisplayObjectPtr& content() const { return _content; }
    const std::string& message() const { return _message; }

private:
    DisplayObjectPtr _content;
    std::string _message;
};

}  // namespace eng

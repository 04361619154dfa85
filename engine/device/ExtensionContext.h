#pragma once
#include <memory>
#include <string>

#include "engine/core/Value.h"
#include "engine/events/EventDispatcher.h"

namespace eng {

// The context of a native extension. This machine carries none: every context reports itself
// missing, its calls do nothing and answer none. Tests may send status events through it.
class ExtensionContext : public EventDispatcher {
public:
    static std::shared_ptr<ExtensionContext> createExtensionContext(const std::string& extensionId,
                                                                    const std::string& contextType);

    ExtensionContext(std::string extensionId, std::string contextType)
        : _extensionId(std::move(extensionId)), _contextType(std::move(contextType)) {}

    const std::string& extensionId() const { return _extensionId; }
    const std::string& contextType() const { return _contextType; }
    bool available() const { return false; }

    Value call(const std::string& functionName, const ValueList& args = {});
    // The last call made, so a missing extension can still be watched in tests.
    const std::string& lastCallName() const { return _lastCall; }
    const ValueList& lastCallArgs() const { return _lastArgs; }

    // Dispatches a "status" event as the extension would.
    void sendStatus(const std::string& code, const std::string& level);

private:
    std::string _extensionId;
    std::string _contextType;
    std::string _lastCall;
    ValueList _lastArgs;
};

}  // namespace eng

/*
 * Acts as an extension that does no work: call() just records the latest name and arguments,
 * replacing the previous ones, while sendStatus() builds a status event and sends it through the
 * inherited dispatcher to this context's listeners.
 */
#include "engine/device/ExtensionContext.h"

#include "engine/device/StatusEvent.h"

namespace eng {

std::shared_ptr<ExtensionContext> ExtensionContext::createExtensionContext(const std::string& extensionId,
                                                                           const std::string& contextType) {
    return std::make_shared<ExtensionContext>(extensionId, contextType);
}

Value ExtensionContext::call(const std::string& functionName, const ValueList& args) {
    _lastCall = functionName;
    _lastArgs = args;
    return {};
}

void ExtensionContext::sendStatus(const std::string& code, const std::string& level) {
    StatusEvent e(StatusEvent::STATUS, code, level);
    dispatchEvent(e);
}

}  // namespace eng

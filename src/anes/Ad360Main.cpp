/*
 * Passes advert requests to a native extension and turns its status events into events on this
 * object. The first call of instance creates the wrapper, whose constructor opens the extension
 * context and subscribes onStatus. Without a context the native calls are skipped, but show and
 * hide requests still dispatch their trace event.
 */
#include "anes/Ad360Main.h"

#include <algorithm>
#include <cctype>

#include "anes/Ad360Event.h"
#include "engine/core/GameError.h"
#include "engine/device/Device.h"
#include "engine/device/ExtensionContext.h"
#include "engine/device/StatusEvent.h"
#include "engine/events/Listener.h"

namespace tc {

namespace {
// Set by the constructor and cleared by the destructor, so it also finds an instance that was
// built directly and that owned() does not hold.
Ad360Main* _current = nullptr;
std::shared_ptr<Ad360Main>& owned() {
    static std::shared_ptr<Ad360Main> p;
    return p;
}
constexpr const char* EVENT_PREFIX = "[event]";
}  // namespace

Ad360Main& Ad360Main::instance() {
    if (!_current) owned() = std::make_shared<Ad360Main>();
    return *_current;
}

Ad360Main::Ad360Main() {
    // Thrown before _current changes, so the existing instance stays registered.
    if (_current) throw eng::GameError("Please use static instance property!");
    _current = this;
    createContext();
}

Ad360Main::~Ad360Main() {
    // The context is shared through extensionContext and may outlive the wrapper, so the listener
    // must go first.
    if (_extension) _extension->removeEventListener(eng::StatusEvent::STATUS, eng::on(this, &Ad360Main::onStatus));
    if (_current == this) _current = nullptr;
}

void Ad360Main::createContext() {
    if (_extension) return;
    _extension = eng::ExtensionContext::createExtensionContext(ANE_ID, "");
    if (_extension) _extension->addEventListener(eng::StatusEvent::STATUS, eng::on(this, &Ad360Main::onStatus));
}

bool Ad360Main::isSupported() const { return eng::Device::os().find("Linux") != std::string::npos; }

void Ad360Main::init(const std::string& a, const std::optional<std::string>& b, bool flag) {
    // A missing b goes out as an empty Value, which keeps it apart from an empty string.
    if (_extension) _extension->call("__init", {eng::Value(a), b ? eng::Value(*b) : eng::Value(), eng::Value(flag)});
}

void Ad360Main::trace(const std::string& code) {
    eng::StatusEvent e(eng::StatusEvent::STATUS, code, "trace");
    dispatchEvent(e);
}

void Ad360Main::showInterstitialAd() {
    trace("__showinterstitialad");
    if (_extension) _extension->call("__showinterstitialad");
}

void Ad360Main::showBannerAd(bool flag) {
    trace("__showbannerad");
    if (_extension) _extension->call("__showbannerad", {eng::Value(flag)});
}

void Ad360Main::hideBannerAd() {
    trace("__hidebannerad");
    if (_extension) _extension->call("__hidebannerad");
}

void Ad360Main::onStatus(eng::StatusEvent& e) {
    auto keep = pin();
    const std::string& code = e.code();
    // "[Event]onInterstitialAdFail" gives the head "[event]" and the type "onInterstitialAdFail".
    // A code shorter than the prefix yields a shorter head and fails the comparison.
    std::string head = code.substr(0, std::char_traits<char>::length(EVENT_PREFIX));
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (head == EVENT_PREFIX) {
        Ad360Event ev(code.substr(head.size()));
        dispatchEvent(ev);
    }
    // Runs for prefixed codes too, so those are heard twice: as an Ad360Event and as a status
    // event.
    auto copy = e.clone();
    dispatchEvent(*copy);
}

void Ad360Main::resetForTests() {
    _current = nullptr;
    owned().reset();
}

}  // namespace tc

/*
 * Packs the arguments of each call into a record and hands it to API under a request name. Two
 * styles are used. Questions, page openings and vibration go out synchronously behind an isReady
 * check, so without a host they are dropped and a question gives its empty answer. Messages,
 * analytics, alerts, notification changes, shortcuts and callback registrations go through
 * addAPICall and wait for the host when it is not there yet.
 */
#include "api/UtilsAPI.h"

#include "api/API.h"
#include "api/HostValues.h"

namespace tc {

namespace {

// An absent text becomes a none value, so the field stays in the record and the host sees the same
// set of fields either way.
eng::Value optText(const std::optional<std::string>& s) { return s ? eng::Value(*s) : eng::Value(); }
// An empty callback is turned into none, so the host is not handed a callback that cannot be
// called.
eng::Value callbackOrNone(const eng::Callback& c) { return c ? eng::Value(c) : eng::Value(); }

}  // namespace

std::optional<std::string> UtilsAPI::platformID() {
    // No host and a host that answers none both end as nullopt; a caller who must tell them apart
    // has to ask API::isReady itself.
    if (!API::isReady()) return std::nullopt;
    return HostValues::text(API::apiCall("PLOVANTI_PLATFORM_ID"));
}

bool UtilsAPI::isAmazon() {
    // False may also mean that the host is not found yet, so an answer kept from early start-up
    // can differ from a later one.
    if (!API::isReady()) return false;
    return HostValues::truthy(API::apiCall("PLOVANTI_IS_AMAZON"));
}

bool UtilsAPI::isTV() {
    if (!API::isReady()) return false;
    return HostValues::truthy(API::apiCall("PLOVANTI_IS_TV"));
}

void UtilsAPI::navigateToIndex() {
    // Not queued: a request made before the host is found is lost, and no page opens later on its
    // account.
    if (API::isReady()) API::apiCall("PLOVANTI_MORE_GAME");
}

void UtilsAPI::rateMe() {
    if (API::isReady()) API::apiCall("PLOVANTI_RATE_ME");
}

void UtilsAPI::showInfo(const std::string& info, int delay) {
    API::addAPICall("PLOVANTI_SHOW_INFO", eng::Value::record({{"info", eng::Value(info)}, {"delay", eng::Value(delay)}}));
}

void UtilsAPI::track(const std::string& key, eng::Value data, bool toGobrix) {
    // The data value is nested under its own field, so its keys cannot collide with "key" or
    // "toGobrix". Without data the field is sent as none.
    API::addAPICall("PLOVANTI_GOOGLE_ANALYTICS",
                    eng::Value::record({{"key", eng::Value(key)}, {"data", std::move(data)}, {"toGobrix", eng::Value(toGobrix)}}));
}

void UtilsAPI::showAppDetail(const std::string& id) {
    if (API::isReady()) API::apiCall("PLOVANTI_SHOW_APP_DETAIL", eng::Value::record({{"id", eng::Value(id)}}));
}

void UtilsAPI::vibrate() {
    if (API::isReady()) API::apiCall("PLOVANTI_BASE_VIBRATE");
}

void UtilsAPI::alert(const std::string& title, const std::string& message, const std::string& yesLabel,
                     std::optional<std::string> noLabel, eng::Callback handler) {
    API::addAPICall("PLOVANTI_BASE_ALERT", eng::Value::record({{"title", eng::Value(title)},
                                                               {"message", eng::Value(message)},
                                                               {"yesLabel", eng::Value(yesLabel)},
                                                               {"noLabel", optText(noLabel)},
                                                               {"handler", callbackOrNone(handler)}}));
}

void UtilsAPI::setLocalNotification(std::int32_t id, double seconds, const std::string& title, const std::string& message,
                                    std::optional<std::string> alertLabel, eng::Value extraData) {
    // An id names one notification for the later cancel, so both calls must use the same number.
    // GameModuleBase, for one, cancels 100 + n and then sets 100 + n again.
    API::addAPICall("PLOVANTI_BASE_ADD_LN", eng::Value::record({{"id", eng::Value(static_cast<int>(id))},
                                                                {"seconds", eng::Value(seconds)},
                                                                {"title", eng::Value(title)},
                                                                {"message", eng::Value(message)},
                                                                {"alertLabel", optText(alertLabel)},
                                                                {"extraData", std::move(extraData)}}));
}

eng::Value UtilsAPI::getLocalNotificationData() {
    if (!API::isReady()) return {};
    return API::apiCall("PLOVANTI_BASE_GET_LN_DATA");
}

void UtilsAPI::cancelLocalNotification(std::int32_t id) {
    // Queued like setLocalNotification, so a cancel followed by a set is not half lost when the
    // host is still missing.
    API::addAPICall("PLOVANTI_BASE_CANCEL_LN", eng::Value::record({{"id", eng::Value(static_cast<int>(id))}}));
}

// The request name is the same as for a single cancel; only the missing record with its "id" tells
// the two apart. A single cancel must therefore always carry its id.
void UtilsAPI::cancelAllLocalNotification() { API::addAPICall("PLOVANTI_BASE_CANCEL_LN"); }

void UtilsAPI::registerDeviceMessageCallback(eng::Callback handler) {
    API::addAPICall("PLOVANTI_TV_MESSAGE_CB", eng::Value::record({{"handler", callbackOrNone(handler)}}));
}

void UtilsAPI::registerRemoteConfigCallback(eng::Callback handler) {
    // Queued because GobrixConfig registers once, in its constructor, and does not try again; a
    // synchronous call made before the host is found would lose the registration for good.
    API::addAPICall("PLOVANTI_REMOTE_CONFIG_COMPLETE_CB", eng::Value::record({{"handler", callbackOrNone(handler)}}));
}

void UtilsAPI::createShortcut(const std::string& name, const std::string& url, eng::Bytes icon) {
    API::addAPICall("PLOVANTI_UTIL_CREATE_SHORTCUT",
                    eng::Value::record({{"name", eng::Value(name)}, {"url", eng::Value(url)}, {"icon", eng::Value(std::move(icon))}}));
}

}  // namespace tc

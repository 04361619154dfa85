/*
 * Carries an advert notice as a type string with an optional payload. Ad360Main creates it from a
 * prefixed status code and passes no payload.
 */
#pragma once
#include <string>

#include "engine/core/Value.h"
#include "engine/events/Event.h"

namespace tc {

// Advert events of the native advert wrapper.
class Ad360Event : public eng::EventOf<Ad360Event> {
public:
    // Case matters in these names, because Ad360Main lowers the prefix but passes the rest on
    // unchanged.
    static constexpr const char* ON_INTERSTITIAL_AD_FAIL = "onInterstitialAdFail";
    static constexpr const char* ON_INTERSTITIAL_AD_SUCCEED = "onInterstitialAdSucceed";
    static constexpr const char* ON_INTERSTITIAL_AD_CLICKED = "onInterstitialAdClicked";

    explicit Ad360Event(std::string type, eng::Value data = {}, bool bubbles = false, bool cancelable = false)
        : EventOf(std::move(type), bubbles, cancelable), _data(std::move(data)) {}
    const eng::Value& data() const { return _data; }

private:
    eng::Value _data;
};

}  // namespace tc

/*
 * Pairs a type string with an optional payload for interstitial adverts, from loading to closing.
 * The constructor accepts other types as well, and data stays an empty Value unless the sender
 * fills it.
 */
#pragma once
#include <string>

#include "engine/core/Value.h"
#include "engine/events/Event.h"

namespace tc {

// Events of a second native advert extension of the same family.
class XiaomiAdEvent : public eng::EventOf<XiaomiAdEvent> {
public:
    static constexpr const char* INTERSTITIAL_AD_LOAD_SUCCESS = "onInterstitialAdLoadSuccess";
    // Differs from Ad360Event's "onInterstitialAdFail", so listeners for the two classes cannot
    // share type names.
    static constexpr const char* INTERSTITIAL_AD_LOAD_FAIL = "onInterstitialAdLoadFail";
    static constexpr const char* INTERSTITIAL_AD_SHOW = "onInterstitialAdShow";
    static constexpr const char* INTERSTITIAL_AD_CLICK = "onInterstitialAdClick";
    static constexpr const char* INTERSTITIAL_AD_CLOSE = "onInterstitialAdClose";

    explicit XiaomiAdEvent(std::string type, eng::Value data = {}, bool bubbles = false, bool cancelable = false)
        : EventOf(std::move(type), bubbles, cancelable), _data(std::move(data)) {}
    const eng::Value& data() const { return _data; }

private:
    eng::Value _data;
};

}  // namespace tc

/*
 * Sends advert requests to the host through API and keeps two values between calls: the banner
 * flag and the time of the last accepted embedded advert. Plain show and hide requests are queued
 * for a host that comes later. Requests whose answer matters now are made only once the host is
 * found, and give false before that.
 */
#include "api/AdAPI.h"

#include "api/API.h"
#include "api/HostValues.h"
#include "engine/time/FrameLoop.h"

namespace tc {

namespace {
bool _bannerAdVisible = false;
// Far enough in the past that a first request at time 0 passes for an interval up to 30000 ms: 0 -
// (-30000) = 30000.
double lastShowEmebedUIAdTime = -30000;
}  // namespace

void AdAPI::showSceneChangeAd() { API::addAPICall("PLOVANTI_SHOW_SCENE_CHANGE_AD"); }

bool AdAPI::showEmbedUIAd(int minInterval) {
    if (!API::isReady()) return false;
    double now = eng::FrameLoop::instance().now();
    // With an interval of 10000 and a request accepted at 12000, one at 21999 is refused and one
    // at 22000 passes.
    if (now - lastShowEmebedUIAdTime < minInterval) return false;
    lastShowEmebedUIAdTime = now;
    API::addAPICall("PLOVANTI_SHOW_EMBED_UI_AD");
    return true;
}

void AdAPI::showBannerAd() {
    _bannerAdVisible = true;
    API::addAPICall("PLOVANTI_SET_BANNER_AD_VISIBLE", eng::Value::record({{"visible", eng::Value(true)}}));
}

void AdAPI::hideBannerAd() {
    _bannerAdVisible = false;
    API::addAPICall("PLOVANTI_SET_BANNER_AD_VISIBLE", eng::Value::record({{"visible", eng::Value(false)}}));
}

bool AdAPI::bannerAdIsVisible() { return _bannerAdVisible; }

bool AdAPI::videoAdAvailable() {
    if (!API::isReady()) return false;
    eng::Value v = API::apiCall("PLOVANTI_VIDEO_AD_IS_READY");
    // Only a real boolean true counts here; showVideoAd takes any truthy answer.
    return v.isBool() && v.asBool();
}

bool AdAPI::API_internal::videoAdIsSet() {
    if (!API::isReady()) return false;
    eng::Value v = API::apiCall("PLOVANTI_VIDEO_AD_IS_SET");
    return v.isBool() && v.asBool();
}

bool AdAPI::API_internal::showVideoAd() {
    if (!API::isReady()) return false;
    return HostValues::truthy(API::apiCall("PLOVANTI_SHOW_VIDEO_AD"));
}

void AdAPI::resetForTests() {
    _bannerAdVisible = false;
    lastShowEmebedUIAdTime = -30000;
}

}  // namespace tc

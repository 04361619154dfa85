#pragma once

namespace tc {

// Host requests for adverts. The banner flag tells what was asked for last, not what shows.
class AdAPI {
public:
    static void showSceneChangeAd();
    // Refused (false, nothing sent, nothing stamped) without a host or within minInterval ms of
    // the last accepted request.
    static bool showEmbedUIAd(int minInterval = 10000);
    static void showBannerAd();
    static void hideBannerAd();
    static bool bannerAdIsVisible();
    static bool videoAdAvailable();

    struct API_internal {
        static bool videoAdIsSet();
        static bool showVideoAd();
    };

    static void resetForTests();
};

}  // namespace tc

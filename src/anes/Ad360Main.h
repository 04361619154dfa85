#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/events/EventDispatcher.h"

namespace eng {
class ExtensionContext;
class StatusEvent;
}

namespace tc {

// Thin wrapper of the native advert extension: asks it for interstitial and banner adverts and
// turns its "[Event]..." status codes into Ad360Events.
class Ad360Main : public eng::EventDispatcher {
public:
    static constexpr const char* ANE_ID = "com.plovanti.anes.ad360";

    static Ad360Main& instance();
    // Throws "Please use static instance property!" when an instance exists already.
    Ad360Main();
    ~Ad360Main() override;

    bool isSupported() const;
    void init(const std::string& a, const std::optional<std::string>& b = std::nullopt, bool flag = false);
    void showInterstitialAd();
    void showBannerAd(bool flag = true);
    void hideBannerAd();

    std::shared_ptr<eng::ExtensionContext> extensionContext() const { return _extension; }

    static void resetForTests();

private:
    void createContext();
    void onStatus(eng::StatusEvent& e);
    void trace(const std::string& code);
    std::shared_ptr<eng::ExtensionContext> _extension;
};

}  // namespace tc

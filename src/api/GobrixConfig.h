#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Value.h"
#include "engine/events/EventDispatcher.h"

namespace tc {

// The remote promotion configuration the host delivers; dispatches "complete" after every delivery.
class GobrixConfig : public eng::EventDispatcher {
public:
    // The portal a desktop shortcut points to until the host names another.
    static constexpr const char* DEFAULT_SHORTCUT_LINK = "https://games.tinyclinic.example/";

    static GobrixConfig& instance();
    // Throws "Please use static instance property" when an instance exists already.
    GobrixConfig();
    ~GobrixConfig() override;

    bool isRemoteData() const { return _isRemoteData; }

    std::optional<std::string> miniGameLogo;
    std::optional<std::string> miniGameLink;
    std::optional<std::string> adDataURL;
    std::string shortcutName = "Free Games";
    std::string shortcutLink = DEFAULT_SHORTCUT_LINK;
    std::optional<std::string> shortcutLogo;
    std::optional<eng::Bytes> shortcutIcon;
    bool moduleAvailable = false;

    static void resetForTests();

private:
    void configDataChangeCallback(const eng::Value& data);
    bool _isRemoteData = false;
};

}  // namespace tc

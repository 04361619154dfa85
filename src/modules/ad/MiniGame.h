#pragma once
#include <memory>
#include <string>

#include "engine/device/RemotePicture.h"
#include "engine/display/Bitmap.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"

namespace tc {

// The icon that promotes the game the remote promotion configuration names. Hidden until the
// configuration brings a link; then it shows the built-in icon, replaced by the remote logo once
// that has loaded, and a tap reports "umg_click" and opens the link. It always reports the size
// of its icon box and cannot be resized from outside.
class MiniGame : public eng::Sprite {
public:
    static constexpr const char* CLICK_KEY = "umg_click";
    static constexpr int PHONE_ICON_SIZE = 50;
    static constexpr int PAD_ICON_SIZE = 75;
    static constexpr int DEFAULT_ICON_PIXELS = 96;

    // An icon size of 0 or less takes the default for the device.
    explicit MiniGame(int iconSize = 0);
    ~MiniGame() override;

    // The built-in icon shown while there is no remote logo.
    static eng::BitmapPtr MiniGame_C();

    int iconSize() const { return _iconSize; }
    void setIconSize(int size);

    // Loads the logo from a web address and shows it once loaded; a failed load keeps the icon.
    void useRemoteAssets(const std::string& address);

    // The icon picture shown now, or null.
    const eng::DisplayObjectPtr& content() const { return _content; }

    double width() const override;
    double height() const override;
    void setWidth(double) override {}
    void setHeight(double) override {}

private:
    void onAddedToStageEvent(eng::Event& e);
    void setUp();
    void onConfigComplete(eng::Event& e);
    void contentStep();
    void setContent(const eng::DisplayObjectPtr& content);
    void layoutContent();
    void onTap(eng::MouseEvent& e);
    void onLogoLoaded(eng::Event& e);
    void onLogoFailed(eng::Event& e);
    void stopListeningToLogo();

    int _iconSize;
    eng::DisplayObjectPtr _content;
    eng::RemotePicturePtr _logoLoader;
    bool _hasClickSound = false;
    bool _hasBreathe = false;
};

using MiniGamePtr = std::shared_ptr<MiniGame>;

}  // namespace tc

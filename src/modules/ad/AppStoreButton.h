#pragma once
#include <memory>
#include <vector>

#include "engine/core/Value.h"
#include "engine/device/RemotePicture.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/time/Timer.h"

namespace tc {

// The icon that stands for the host's app wall: it asks the host for the wall's entries until it
// has them, shows the icons of the first five one at a time in a rounded square, changing every
// 4 s with a short fade, and a tap opens the app wall. It always reports the size of its icon box
// and cannot be resized from outside.
class AppStoreButton : public eng::Sprite {
public:
    static constexpr const char* INIT_KEY = "uappwall_init";
    static constexpr const char* CLICK_KEY = "uappwall_click";
    static constexpr int PHONE_ICON_SIZE = 50;
    static constexpr int PAD_ICON_SIZE = 75;
    static constexpr std::size_t MAX_ICONS = 5;
    static constexpr double DATA_INTERVAL_MS = 1000;
    static constexpr double SHOW_INTERVAL_MS = 4000;
    static constexpr double FADE_SECONDS = 0.3;
    static constexpr double MASK_SIDE = 42;
    static constexpr double MASK_CORNER = 15;

    // An icon size of 0 or less takes the default for the device.
    explicit AppStoreButton(int iconSize = 0);
    ~AppStoreButton() override;

    int iconSize() const { return _iconSize; }
    void setIconSize(int size);

    double width() const override;
    double height() const override;
    void setWidth(double) override {}
    void setHeight(double) override {}

    // For tests and the scenes' own checks.
    const std::vector<eng::RemotePicturePtr>& icons() const { return _icons; }
    const eng::RemotePicturePtr& currentIcon() const { return _currentIcon; }
    int currentIconIndex() const { return _currentIconIndex; }
    const std::shared_ptr<eng::Shape>& iconMasker() const { return _iconMasker; }
    bool initialized() const { return _initialized; }

private:
    void onAddedToStageEvent(eng::Event& e);
    void onRemovedFromStageEvent(eng::Event& e);
    void setUp();
    void onDataTick(eng::Event& e);
    void makeIcons(const eng::ValueList& entries);
    void onIconLoaded(eng::Event& e);
    void layoutIcons();
    void startShowing();
    void stopShowing();
    void onShowTick(eng::Event& e);
    void showNext();
    void onTap(eng::MouseEvent& e);

    int _iconSize;
    std::vector<eng::RemotePicturePtr> _icons;
    eng::RemotePicturePtr _currentIcon;
    int _currentIconIndex = 0;
    std::shared_ptr<eng::Shape> _iconMasker;
    std::shared_ptr<eng::Timer> _detectAppStoreDataTimer;
    std::shared_ptr<eng::Timer> _showIconTimer;
    bool _initialized = false;
    bool _snapshotGuarded = false;
};

using AppStoreButtonPtr = std::shared_ptr<AppStoreButton>;

}  // namespace tc

#pragma once
#include <memory>

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/media/Sound.h"
#include "property/inner/PropertyBase.h"

namespace tc {

// Shows the target as a modal popup: a dimming overlay that catches the pointer, the target
// centred in a container in the middle of the design area, fitted to a share of it and zoomed
// in; the banner advert is hidden meanwhile. It closes on the target's "close" or when removed
// from the registry, and then shrinks and fades out. The target stays in the discarded container.
class PopupProperty : public PropertyBase {
public:
    // The most of the design area's height (or width) the side a popup is not fitted by may take,
    // whatever the screen's shape, so that its edges and a close button on them stay on the stage.
    static constexpr double FIT_SHARE = 0.96;

    explicit PopupProperty(bool removeWhenClickOutside = false, eng::SoundPtr sound = nullptr, double scaleNum = 0.6);

    bool removeWhenClickOutside;
    eng::SoundPtr sound;
    double scaleNum;
    std::shared_ptr<eng::Sprite> mask;
    std::shared_ptr<eng::Sprite> uiContainer;
    bool bannerAdVisible = false;

protected:
    void init() override;
    bool weak() const override { return false; }
    void dispose() override;

private:
    void onClose(eng::Event& e);
    void onOverlayClick(eng::MouseEvent& e);
};

}  // namespace tc

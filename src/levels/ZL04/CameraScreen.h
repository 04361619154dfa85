#pragma once
#include <memory>

#include "engine/display/Bitmap.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/events/Subscriptions.h"

namespace tc {

// The photo screen of the eye level: made, it takes a photo of the whole stage, saves it to the
// camera roll and says whether that worked; it shows the photo in a white frame with a close
// button and the cross-promotion icon. A press on the close button takes the frame away and,
// once it has gone, says "clickCloseBtn". The level takes the screen off the display.
class CameraScreen : public eng::Sprite {
public:
    static constexpr const char* CLICK_CLOSE_BTN = "clickCloseBtn";
    static constexpr const char* CLOSE_BTN_CLASS = "ZL013_CloseBtn";
    static constexpr const char* SAVED = "Save Image Successfully";
    static constexpr const char* NOT_SAVED = "Save Image Failed";
    static constexpr double SHOW_SCALE = 0.75;
    static constexpr double GONE_SCALE = 0.6;
    static constexpr double TWEEN_SECONDS = 0.3;

    CameraScreen();
    ~CameraScreen() override;

    bool saved() const { return _saved; }
    const std::shared_ptr<eng::Sprite>& photoFrame() const { return _frame; }
    const std::shared_ptr<eng::Bitmap>& photo() const { return _photo; }
    const eng::DisplayObjectPtr& closeButton() const { return _closeBtn; }
    const eng::DisplayObjectPtr& miniGame() const { return _miniGame; }

private:
    void SaveClick();
    void onClosePress(eng::MouseEvent& e);
    void frameGone();

    std::shared_ptr<eng::Sprite> _frame;
    std::shared_ptr<eng::Bitmap> _photo;
    eng::DisplayObjectPtr _closeBtn;
    eng::DisplayObjectPtr _miniGame;
    eng::Subscriptions _subs;
    bool _saved = false;
};

}  // namespace tc

/*
 * Builds the photo view straight from the constructor: the stage is captured, the picture is laid
 * into a white frame with a close button and an icon, and the frame is shrunk to the middle of the
 * stage. A press on the button starts a second tween, whose completion takes the frame down and
 * reports the close. The advert banner is hidden before the capture and called back at that press.
 */
#include "levels/ZL04/CameraScreen.h"

#include "api/AdAPI.h"
#include "api/UtilsAPI.h"
#include "engine/anim/TweenManager.h"
#include "engine/assets/ClassSpace.h"
#include "engine/display/Shape.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "levels/common/LevelSkeleton.h"
#include "modules/ad/MiniGame.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "utils/GameUtils.h"

namespace tc {

namespace {
constexpr double CORNER = 10;
constexpr double BORDER_PIXELS = 10;
constexpr int PAD_ICON = 90, PHONE_ICON = 60;
constexpr double PAD_ICON_UP = 65, PHONE_ICON_UP = 35, ICON_IN = 60;
}  // namespace

CameraScreen::CameraScreen() { SaveClick(); }

CameraScreen::~CameraScreen() = default;

void CameraScreen::SaveClick() {
    const double W = LevelSkeleton::W(), H = LevelSkeleton::H();
    const double d = GameInfo::dpiScaleFactor;
    AdAPI::hideBannerAd();
    // Taken before the frame is built, so the photo cannot contain this screen. The same picture
    // is saved and shown, and it is shown even when saving fails.
    auto picture = GameUtils::getStageSnapshot();
    _saved = GameUtils::saveImage(picture);

    _frame = std::make_shared<eng::Sprite>();
    auto white = std::make_shared<eng::Shape>();
    white->graphics().beginFill(0xffffff, 1);
    white->graphics().drawRoundRect(0, 0, W, H, CORNER, CORNER);
    white->graphics().endFill();
    _frame->addChild(white);

    _photo = std::make_shared<eng::Bitmap>(picture, true);
    // The border is the total for both sides: at a factor of 2 the photo loses 20 screen pixels of
    // width, and centring leaves 10 on each side.
    _photo->setWidth(W - LayoutUtils::screenWidthToFlashWidth(BORDER_PIXELS * d));
    _photo->setHeight(H - LayoutUtils::screenHeightToFlashHeight(BORDER_PIXELS * d));
    _photo->setX(W / 2 - _photo->width() / 2);
    _photo->setY(H / 2 - _photo->height() / 2);
    _frame->addChild(_photo);

    _closeBtn = eng::ClassSpace::current()->create(CLOSE_BTN_CLASS);
    if (_closeBtn) {
        // One press closes the frame.
        _subs.addOnce(_closeBtn, eng::MouseEvent::MOUSE_DOWN, eng::on(this, &CameraScreen::onClosePress));
        LayoutUtils::adjustSize(*_closeBtn);
        PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());
        _closeBtn->setX(W - _closeBtn->width() / 2);
        _closeBtn->setY(_closeBtn->height() / 2);
        _frame->addChild(_closeBtn);
    }

    const bool pad = GameInfo::isPad;
    _miniGame = std::make_shared<MiniGame>(pad ? PAD_ICON : PHONE_ICON);
    _miniGame->setY(H - LayoutUtils::screenHeightToFlashHeight((pad ? PAD_ICON_UP : PHONE_ICON_UP) * d));
    // The icon's distance from the right edge is converted as a height, as it always was.
    _miniGame->setX(W - LayoutUtils::screenHeightToFlashHeight(ICON_IN * d));
    _frame->addChild(_miniGame);
    addChild(_frame);

    // The tween scales from the top left corner, so x and y must move to keep the frame centred.
    // If w and W are both 1000, x ends at 500 - 0.75 * 500 = 125, with 125 left free on the right.
    const double w = _frame->width(), h = _frame->height();
    eng::TweenManager::instance().to(_frame, TWEEN_SECONDS,
                                     {{"scaleX", SHOW_SCALE}, {"scaleY", SHOW_SCALE}, {"x", W / 2 - SHOW_SCALE * w / 2},
                                      {"y", H / 2 - SHOW_SCALE * h / 2}});
    UtilsAPI::showInfo(_saved ? SAVED : NOT_SAVED);
}

void CameraScreen::onClosePress(eng::MouseEvent&) {
    AdAPI::showBannerAd();
    eng::TweenOptions o;
    o.onComplete = eng::guarded(this, [this] { frameGone(); });
    eng::TweenManager::instance().to(_frame, TWEEN_SECONDS, {{"scaleX", GONE_SCALE}, {"scaleY", GONE_SCALE}, {"alpha", 0}}, o);
}

// Ends any tween still on the frame, such as an opening one overtaken by an early press, and
// detaches the button behaviour before the teardown. The event goes last, so a listener finds the
// frame already off the display.
void CameraScreen::frameGone() {
    eng::TweenManager::instance().killTweensOf(_frame.get());
    if (_closeBtn) PropertyManager::removeProperty(_closeBtn.get());
    removeChild(_frame.get());
    GameUtils::distorySprite(_frame);
    dispatch(CLICK_CLOSE_BTN);
}

}  // namespace tc

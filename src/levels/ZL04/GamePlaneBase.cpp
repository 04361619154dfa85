/*
 * Carries a panel clip through one opening of a pop-up. The constructor builds the clip, so
 * derived constructors can look up parts and register buttons at once; open() shows it, and the
 * closing hooks first block input and later dismantle it.
 */
#include "levels/ZL04/GamePlaneBase.h"

#include "levels/kit/ArtPart.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "utils/GameUtils.h"

namespace tc {

namespace {
constexpr LevelPopupSpec SPEC{.popupId = GamePlaneBase::POPUP_ID,
                              .popupSound = GamePlaneBase::POPUP_SOUND,
                              .removeDelayMs = GamePlaneBase::DISCARD_MS};
}  // namespace

GamePlaneBase::GamePlaneBase(const char* clipClass, const char* closeEvent)
    : LevelPopup(SPEC), _clipClass(clipClass), _closeEvent(closeEvent) {
    _clip = makeArt<eng::Sprite>(clipClass);
    addChild(_clip);
    _subs.add(_clip->getChildByName("CloseBtn"), eng::MouseEvent::CLICK, eng::on(this, &GamePlaneBase::onCloseClick));
}

GamePlaneBase::~GamePlaneBase() = default;

void GamePlaneBase::open(double scale) {
    // A closed or already shown pop-up is left alone.
    if (closed() || popupUi()) return;
    beforeShow();
    openPopup(std::static_pointer_cast<eng::DisplayObject>(pin()), scale);
}

eng::DisplayObjectPtr GamePlaneBase::part(const std::string& name) const { return _clip->getChildByName(name); }

void GamePlaneBase::setPanelInput(bool on) { _clip->setInputEnabled(on); }

void GamePlaneBase::addButton(const eng::DisplayObjectPtr& button) {
    if (!button) return;
    PropertyManager::addProperty(button, std::make_shared<ButtonProperty>());
    _buttons.push_back(button);
}

void GamePlaneBase::onCloseClick(eng::MouseEvent&) {
    // settle() is asked even without a close event, and the report goes out before the closing
    // starts.
    if (settle() && _closeEvent) dispatch(_closeEvent);
    close();
}

void GamePlaneBase::onClosed() {
    setInputEnabled(false);
    setPanelInput(false);
}

void GamePlaneBase::onRemoved() {
    // The buttons are held weakly, so one that has died meanwhile is skipped; behaviours come off
    // before the clip is torn down.
    for (const auto& weak : _buttons)
        if (auto button = weak.lock()) PropertyManager::removeProperty(button.get());
    _buttons.clear();
    removeChild(_clip.get());
    GameUtils::distorySprite(_clip);
}

}  // namespace tc

#include "levels/ZL04/GamePlaneBase.h"

#include "engine/assets/ClassSpace.h"
#include "engine/core/GameError.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "utils/GameUtils.h"

namespace tc {

GamePlaneBase::GamePlaneBase(const char* clipClass, const char* closeEvent) : _closeEvent(closeEvent) {
    _clip = eng::ClassSpace::current()->create<eng::Sprite>(clipClass);
    if (!_clip) throw eng::GameError(std::string("art: \"") + clipClass + "\" is not a container");
    addChild(_clip);
    _closeBtn = _clip->getChildByName("CloseBtn");
    if (_closeBtn) _closeBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &GamePlaneBase::onCloseClick));
}

GamePlaneBase::~GamePlaneBase() {
    auto& loop = eng::FrameLoop::instance();
    for (auto id : _calls) loop.cancelCall(id);
}

void GamePlaneBase::open(eng::SoundPtr sound, double scale) {
    if (_closed) return;
    beforeShow();
    auto popup = std::make_shared<PopupProperty>(false, std::move(sound), scale);
    _popup = popup;
    PropertyManager::addProperty(pin(), popup, POPUP_ID);
}

eng::DisplayObjectPtr GamePlaneBase::part(const std::string& name) const { return _clip->getChildByName(name); }

void GamePlaneBase::setPanelInput(bool on) { _clip->setInputEnabled(on); }

void GamePlaneBase::addButton(const eng::DisplayObjectPtr& button) {
    if (!button) return;
    PropertyManager::addProperty(button, std::make_shared<ButtonProperty>());
    _buttons.push_back(button);
}

void GamePlaneBase::later(double ms, std::function<void()> fn) {
    _calls.push_back(eng::FrameLoop::instance().callLater(ms, eng::guarded(this, [this, fn = std::move(fn)] {
        if (!_closed) fn();
    })));
}

void GamePlaneBase::onCloseClick(eng::MouseEvent&) {
    if (_closed) return;
    auto keep = pin();
    if (_closeEvent) dispatch(_closeEvent);
    close();
}

void GamePlaneBase::dispose() { close(); }

void GamePlaneBase::close() {
    if (_closed) return;
    _closed = true;
    auto keep = pin();
    if (_closeBtn) _closeBtn->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &GamePlaneBase::onCloseClick));
    release();
    auto& loop = eng::FrameLoop::instance();
    for (auto id : _calls) loop.cancelCall(id);
    _calls.clear();
    setInputEnabled(false);
    setPanelInput(false);
    // Another pop-up may stand under the id by now; only this one's is removed.
    auto popup = _popup.lock();
    if (popup && PropertyManager::getProperty(POPUP_ID) == popup) PropertyManager::removeProperty(POPUP_ID);
    _calls.push_back(loop.callLater(DISCARD_MS, eng::guarded(this, [this] { discard(); })));
}

void GamePlaneBase::discard() {
    _calls.clear();
    for (const auto& weak : _buttons)
        if (auto button = weak.lock()) PropertyManager::removeProperty(button.get());
    _buttons.clear();
    removeChild(_clip.get());
    GameUtils::distorySprite(_clip);
    removeFromParent();
}

}  // namespace tc

#include "levels/ZL05/ZL032_ears_Popup.h"

#include "engine/assets/ClassSpace.h"
#include "engine/media/SoundEffectManager.h"
#include "levels/common/ZL032_ears_Musics.h"
#include "levels/kit/GuideHands.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "property/core/PopupProperty.h"

namespace tc {

ZL032_ears_Popup::ZL032_ears_Popup(const char* panelClass, std::string key) : _key(std::move(key)) {
    _panel = eng::ClassSpace::current()->create<eng::Container>(panelClass);
    PropertyManager::addProperty(_panel, std::make_shared<PopupProperty>(false, nullptr, POPUP_SCALE), _key);
    eng::SoundEffectManager::instance().play(ZL032_ears_Musics::SOUND_PANEL_OUT);
}

ZL032_ears_Popup::~ZL032_ears_Popup() = default;

bool ZL032_ears_Popup::popupOpen() const {
    auto open = PropertyManager::getProperty(_key);
    return open && open->ui() == _panel;
}

void ZL032_ears_Popup::report(const char* type) {
    if (_reported) return;
    _reported = true;
    auto keep = pin();
    _reporting = true;
    eng::Event event(type);
    dispatchEvent(event);
    _reporting = false;
}

void ZL032_ears_Popup::closePopup() {
    if (!popupOpen()) return;
    PropertyManager::removeProperty(_key);
    eng::SoundEffectManager::instance().play(ZL032_ears_Musics::SOUND_PANEL_CLOSE);
}

void ZL032_ears_Popup::later(double ms, std::function<void()> fn) { _timers.later(this, ms, std::move(fn)); }

void ZL032_ears_Popup::cancelTimers() { _timers.cancel(); }

void ZL032_ears_Popup::showGuide(const eng::DisplayObjectPtr& from, const eng::DisplayObjectPtr& to) {
    if (!from || !to) return;
    auto guide = ZL032_ears_PlayerGuide::instance();
    addChild(guide);
    guide->showGuideHand(from->localToGlobal({0, 0}), to->localToGlobal({0, 0}));
}

void ZL032_ears_Popup::stopGuide() {
    auto guide = ZL032_ears_PlayerGuide::instance();
    // Another pop-up's guide is not this one's to stop.
    if (guide->parentRaw() == this) guide->stopTween();
}

void ZL032_ears_Popup::bindCloseButton() {
    _closeBtn = _panel->getChildByName("closeBtn");
    if (!_closeBtn) return;
    PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());
    _closeBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_Popup::onCloseClick));
}

void ZL032_ears_Popup::onCloseClick(eng::MouseEvent&) {
    auto keep = pin();
    onCloseTap();
}

void ZL032_ears_Popup::dispose() {
    cancelTimers();
    stopGuide();
    if (_closeBtn) _closeBtn->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ZL032_ears_Popup::onCloseClick));
    if (popupOpen() && !_reporting) PropertyManager::removeProperty(_key);
}

}  // namespace tc

/*
 * Carries one pop-up from opening through its outcome to close and removal. Timers, guides and
 * listeners gathered while it is open are all released in close(), which sets _closed first; from
 * then on openPopup, settle, later and showGuide refuse to act, even when called from onClosed.
 * The registry is touched only if the panel has an id and its entry is still this object's own.
 */
#include "levels/kit/LevelPopup.h"

#include <algorithm>

#include "engine/assets/ClassSpace.h"
#include "engine/media/SoundEffectManager.h"
#include "property/PropertyManager.h"
#include "property/core/PopupProperty.h"

namespace tc {

LevelPopup::LevelPopup(const LevelPopupSpec& spec) : _popupSpec(spec) {}

// Does not run close(), so no hook or close sound happens here; it only cancels calls that are
// still waiting, the delayed removal included.
LevelPopup::~LevelPopup() {
    auto& loop = eng::FrameLoop::instance();
    for (auto id : _calls) loop.cancelCall(id);
    if (_removeCall) loop.cancelCall(_removeCall);
}

bool LevelPopup::showing() const {
    auto popup = _popup.lock();
    if (!popup || !_popupSpec.popupId) return false;
    return PropertyManager::getProperty(_popupSpec.popupId) == popup;
}

void LevelPopup::openPopup(const eng::DisplayObjectPtr& ui) { openPopup(ui, _popupSpec.scale); }

void LevelPopup::openPopup(const eng::DisplayObjectPtr& ui, double scale) {
    // One object opens one panel: a second call is ignored while the first one's display object
    // exists.
    if (_closed || popupUi()) return;
    if (ui.get() == this) _popupUiSelf = ui;
    else _popupUi = ui;
    if (_popupSpec.popupId && ui) {
        auto space = eng::ClassSpace::current();
        eng::SoundPtr sound = _popupSpec.popupSound && space ? space->sound(_popupSpec.popupSound) : nullptr;
        auto popup = std::make_shared<PopupProperty>(false, sound, scale);
        _popup = popup;
        PropertyManager::addProperty(ui, popup, _popupSpec.popupId);
    }
    if (_popupSpec.openEffect) eng::SoundEffectManager::instance().play(_popupSpec.openEffect);
}

bool LevelPopup::settle() {
    if (_settled || _closed) return false;
    _settled = true;
    return true;
}

eng::FrameLoop::CallId LevelPopup::later(double ms, std::function<void()> fn) {
    if (_closed) return 0;
    // The id is known only after callLater returns, so the callback shares this cell and reads the
    // id from it when it fires.
    auto id = std::make_shared<eng::FrameLoop::CallId>(0);
    *id = eng::FrameLoop::instance().callLater(ms, eng::guarded(this, [this, id, fn = std::move(fn)] {
        // Dropped before fn runs, so the list holds only waiting calls even if fn schedules
        // another or closes the pop-up.
        std::erase(_calls, *id);
        if (!_closed) fn();
    }));
    _calls.push_back(*id);
    return *id;
}

void LevelPopup::cancelLater(eng::FrameLoop::CallId id) {
    if (!id) return;
    eng::FrameLoop::instance().cancelCall(id);
    std::erase(_calls, id);
}

void LevelPopup::showGuide(const std::shared_ptr<GuideHand>& guide, const eng::Point& from, const eng::Point& to) {
    if (_closed || !guide) return;
    addChild(guide);
    guide->showGuideHand(from, to);
    if (std::none_of(_guides.begin(), _guides.end(), [&](const auto& g) { return g.lock() == guide; })) _guides.push_back(guide);
}

void LevelPopup::stopGuides() {
    // The list is emptied before any guide is stopped, so a nested call finds nothing left to
    // stop.
    auto guides = std::move(_guides);
    _guides.clear();
    for (const auto& weak : guides) {
        auto guide = weak.lock();
        if (!guide) continue;
        guide->stopTween();
        // A guide another part of the level has taken over stays there.
        if (guide->parentRaw() == this) guide->removeFromParent();
    }
}

void LevelPopup::close() {
    if (_closed) return;
    _closed = true;
    _settled = true;
    // Called from anywhere (the level's dispose too), and the removal may take the last link.
    auto keep = pin();
    _subs.clear();
    auto calls = std::move(_calls);
    _calls.clear();
    auto& loop = eng::FrameLoop::instance();
    for (auto id : calls) loop.cancelCall(id);
    stopGuides();
    // The hook runs while the panel is still registered and the object still has its parent.
    onClosed();
    if (_popupSpec.closeEffect) eng::SoundEffectManager::instance().play(_popupSpec.closeEffect);
    if (showing()) PropertyManager::removeProperty(_popupSpec.popupId);
    // 0 removes within this call, 500 removes half a second later, and the default -1 takes
    // neither branch.
    if (_popupSpec.removeDelayMs == 0) remove();
    else if (_popupSpec.removeDelayMs > 0)
        _removeCall = loop.callLater(_popupSpec.removeDelayMs, eng::guarded(this, [this] {
                                         _removeCall = 0;
                                         remove();
                                     }));
}

void LevelPopup::remove() {
    onRemoved();
    removeFromParent();
}

}  // namespace tc

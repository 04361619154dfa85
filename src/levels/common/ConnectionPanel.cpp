/*
 * Runs one small drag treatment in a pop-up, with names, sounds and timing taken from a
 * ConnectionPanelSpec. The constructor opens the pop-up, hands the parts to a cure module and sets
 * a timer for the guide hand. After that either onClose() or onAllDirtyCleaned() ends the game;
 * whichever comes first sets _over, which shuts out the other. Success closes the pop-up by one of
 * two ways, at the end of the clip or after a delay, and Dispose() cuts any stage short.
 */
#include "levels/common/ConnectionPanel.h"

#include "engine/assets/ClassSpace.h"
#include "engine/core/GameError.h"
#include "engine/media/SoundEffectManager.h"
#include "levels/common/LevelSkeleton.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"
#include "property/core/PopupProperty.h"

namespace tc {

// Only a reference to the spec is kept, so the spec must outlive the panel; the constexpr rows in
// connection_panels do.
ConnectionPanel::ConnectionPanel(const ConnectionPanelSpec& spec) : _spec(spec) {
    auto space = eng::ClassSpace::current();
    _panel = space->create<eng::Container>(_spec.panelClass);
    eng::SoundPtr sound = _spec.popupSound ? space->sound(_spec.popupSound) : nullptr;
    PropertyManager::addProperty(_panel, std::make_shared<PopupProperty>(false, sound, _spec.scale), _spec.popupId);
    if (_spec.openEffect) eng::SoundEffectManager::instance().play(_spec.openEffect);

    _closeBtn = _panel->getChildByName("closeBtn");
    _stateMc = _panel->child<eng::TimelineClip>(_spec.successClip);
    _dirtyToolMc = _panel->child<eng::Container>("dirtyTool");
    if (!_dirtyToolMc) throw eng::GameError("art: \"" + std::string(_spec.panelClass) + "\" has no \"dirtyTool\"");
    if (_closeBtn) {
        PropertyManager::addProperty(_closeBtn, std::make_shared<ButtonProperty>());
        _closeBtn->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &ConnectionPanel::onClose));
    }

    _cureModule = std::make_shared<CureModule>();
    _cureModule->addEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ConnectionPanel::onAllDirtyCleaned));
    auto children = _dirtyToolMc->children();
    // The name prefix decides the role: "dirty..." becomes a place to fill and "tool..." a part to
    // drag. Children with other names are left as plain art.
    for (const auto& child : children) {
        if (LevelSkeleton::startsWithNoCase(child->name(), "dirty")) _cureModule->addCureItemUI(child);
        else if (LevelSkeleton::startsWithNoCase(child->name(), "tool")) _cureModule->addToolItemUI(child, ToolItemProperty::ZOOM_OUT_WHEN_CATCHED);
    }

    _guideCall = eng::FrameLoop::instance().callLater(GUIDE_DELAY_MS, eng::guarded(this, [this] {
                                                          _guideCall = 0;
                                                          auto tool = _dirtyToolMc->getChildByName("tool1");
                                                          auto spot = _dirtyToolMc->getChildByName("dirty1_1");
                                                          // The game may already be over when the 600 ms have
                                                          // passed, and a panel without "tool1", "dirty1_1" or
                                                          // a guide simply shows no hand.
                                                          if (_over || !tool || !spot || !_spec.guide) return;
                                                          auto guide = _spec.guide();
                                                          addChild(guide);
                                                          guide->showGuideHand(tool->localToGlobal({0, 0}), spot->localToGlobal({0, 0}));
                                                          // Tells stopGuide() that this panel has used the
                                                          // shared hand; without it the hand is left
                                                          // untouched.
                                                          _guideShown = true;
                                                      }));
}

ConnectionPanel::~ConnectionPanel() = default;

// Turns false as soon as the game is decided, even though the pop-up may still stand while the
// success clip plays.
bool ConnectionPanel::open() const { return PropertyManager::getProperty(_spec.popupId) != nullptr && !_over; }

// Covers both stages of the hint: a timer still waiting is cancelled, and a hand already shown is
// stopped. The hand is a shared instance, so it is removed only if this panel is still its parent.
void ConnectionPanel::stopGuide() {
    if (_guideCall) eng::FrameLoop::instance().cancelCall(_guideCall);
    _guideCall = 0;
    if (!_guideShown || !_spec.guide) return;
    _guideShown = false;
    auto guide = _spec.guide();
    guide->stopTween();
    if (guide->parentRaw() == this) guide->removeFromParent();
}

void ConnectionPanel::closePopup() {
    // Only this panel's own pop-up: a newer one under the same id is left alone.
    auto popup = PropertyManager::getProperty(_spec.popupId);
    if (popup && popup->ui() == _panel) PropertyManager::removeProperty(_spec.popupId);
}

void ConnectionPanel::onClose(eng::MouseEvent&) {
    if (_over) return;
    _over = true;
    // The fail event may make the level drop the panel; this keeps it alive until closePopup() has
    // run.
    auto keep = pin();
    _closeBtn->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ConnectionPanel::onClose));
    _closeBtn->setInputEnabled(false);
    if (_spec.closeEffect) eng::SoundEffectManager::instance().play(_spec.closeEffect);
    stopGuide();
    _cureModule->removeEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ConnectionPanel::onAllDirtyCleaned));
    // Failure is told while the pop-up is still registered; it is closed only after the listeners
    // have run.
    eng::Event fail(_spec.failEvent, false);
    dispatchEvent(fail);
    closePopup();
}

void ConnectionPanel::onAllDirtyCleaned(CureEvent&) {
    if (_over) return;
    _over = true;
    auto keep = pin();
    stopGuide();
    if (_closeBtn) {
        // The button disappears at once, so nothing invites a press while the success clip runs.
        _closeBtn->setVisible(false);
        _closeBtn->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ConnectionPanel::onClose));
    }
    if (_stateMc) _stateMc->gotoAndPlay(2);
    // A negative delay, as in ZL02 (-1), tells success now and leaves the closing to
    // onStateFrame(). Without a clip there is no end to wait for, so the pop-up closes at once,
    // before the event goes out.
    if (_spec.successDelayMs < 0) {
        if (_stateMc) addEventListener(eng::Event::EXIT_FRAME, eng::on(this, &ConnectionPanel::onStateFrame));
        else closePopup();
        eng::Event success(_spec.successEvent, false);
        dispatchEvent(success);
        return;
    }
    // With ZL05's 2300 the event, the closing and the closing sound come in that order 2.3 s after
    // the last spot. The id is cleared first so that a Dispose() called by a listener finds
    // nothing to cancel.
    _successCall = eng::FrameLoop::instance().callLater(_spec.successDelayMs, eng::guarded(this, [this] {
                                                            _successCall = 0;
                                                            eng::Event success(_spec.successEvent, false);
                                                            dispatchEvent(success);
                                                            closePopup();
                                                            if (_spec.closeEffect) eng::SoundEffectManager::instance().play(_spec.closeEffect);
                                                        }));
}

void ConnectionPanel::onStateFrame(eng::Event&) {
    // A clip of 40 frames is left alone through frame 39. At 40 the listener goes, the clip is
    // held on its last frame and the pop-up closes.
    if (_stateMc->currentFrame() < _stateMc->totalFrames()) return;
    removeEventListener(eng::Event::EXIT_FRAME, eng::on(this, &ConnectionPanel::onStateFrame));
    _stateMc->stop();
    closePopup();
}

// Ends the panel silently: neither the success nor the fail event is sent, and a delayed success
// still waiting is cancelled. It may be called at any stage and more than once, because the ids
// are zeroed and closePopup() checks what is registered.
void ConnectionPanel::Dispose() {
    _over = true;
    stopGuide();
    if (_successCall) eng::FrameLoop::instance().cancelCall(_successCall);
    _successCall = 0;
    removeEventListener(eng::Event::EXIT_FRAME, eng::on(this, &ConnectionPanel::onStateFrame));
    if (_closeBtn) _closeBtn->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ConnectionPanel::onClose));
    _cureModule->removeEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::on(this, &ConnectionPanel::onAllDirtyCleaned));
    closePopup();
}

}  // namespace tc

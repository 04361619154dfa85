/*
 * Runs a steering game on frame events. A press stores a direction and starts MoveFrame, which
 * moves the cross and tests for a hit each frame until a release or win(). After a win, onEndFrame
 * takes over the frame event and calls close() when the cheering clip reaches its last frame. The
 * flags `_stepping` and `_watchingEnd` record which frame listener is on, so release() can take
 * off the right one at any moment.
 */
#include "levels/ZL04/Optometry_013.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/GameError.h"
#include "engine/media/SoundEffectManager.h"
#include "levels/common/LevelMusics.h"
#include "levels/kit/GuideHands.h"

namespace tc {

// The null close event means that the close button shuts the pop-up without a report.
Optometry_013::Optometry_013() : GamePlaneBase(CLIP_CLASS, nullptr) {
    _cross = part("Cross");
    _visual = part("Visual");
    if (auto c = std::dynamic_pointer_cast<eng::Container>(_cross)) _hitMc = c->getChildByName("hitMc");
    // The cross, its inner hit area and the target are used later without null checks, so the
    // panel is refused here if one is absent. The other clips are optional and tested at each use.
    if (!_cross || !_visual || !_hitMc) throw eng::GameError("art: \"" + std::string(CLIP_CLASS) + "\" lacks its cross-hair or target");
    _sureMc = part<eng::TimelineClip>("sureMc");
    _renBaby = part<eng::TimelineClip>("RenBaby");
    if (_renBaby) _renBaby->gotoAndStop(1);
    for (const char* name : BUTTONS) {
        auto button = part(name);
        if (!button) continue;
        button->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &Optometry_013::onButtonPress));
        button->addEventListener(eng::MouseEvent::MOUSE_UP, eng::on(this, &Optometry_013::onButtonRelease));
        addButton(button);
    }
}

void Optometry_013::beforeShow() {
    // The guide lives on top of the pop-up, from the up arrow to the star; the pop-up's own space
    // stands for the stage until the pop-up is placed.
    auto top = part("topBtn");
    if (!top) return;
    auto guide = PlayerGuide__quib_94::instance();
    addChild(guide);
    guide->showGuideHand(top->localToGlobal({0, 0}), _visual->localToGlobal({0, 0}));
}

Optometry_013::~Optometry_013() = default;

void Optometry_013::release() {
    for (const char* name : BUTTONS) {
        auto button = part(name);
        if (!button) continue;
        button->removeEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &Optometry_013::onButtonPress));
        button->removeEventListener(eng::MouseEvent::MOUSE_UP, eng::on(this, &Optometry_013::onButtonRelease));
    }
    setStepping(false);
    if (_watchingEnd) removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &Optometry_013::onEndFrame));
    _watchingEnd = false;
    letGoOfGuide();
}

void Optometry_013::letGoOfGuide() {
    // The shared guide must not stay inside a pop-up that is thrown away.
    auto guide = PlayerGuide__quib_94::instance();
    // The guide is one shared object that may by now be shown elsewhere, so it is stopped only
    // while it is a child of this pop-up.
    if (guide->parentRaw() == this) guide->stopTween();
}

void Optometry_013::setStepping(bool on) {
    // A repeated request changes nothing, so MoveFrame is registered once even when a second
    // button is pressed before the first is released.
    if (on == _stepping) return;
    _stepping = on;
    if (on) addEventListener(eng::Event::ENTER_FRAME, eng::on(this, &Optometry_013::MoveFrame));
    else removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &Optometry_013::MoveFrame));
}

void Optometry_013::onButtonPress(eng::MouseEvent& e) {
    if (closed() || _won) return;
    auto* button = dynamic_cast<eng::DisplayObject*>(e.currentTarget());
    if (!button) return;
    // MoveFrame reads the name afresh each frame, so a press during stepping just turns the cross
    // another way.
    _direction = button->name();
    setStepping(true);
}

void Optometry_013::onButtonRelease(eng::MouseEvent&) { setStepping(false); }

void Optometry_013::MoveFrame(eng::Event&) {
    if (closed() || _won) return;
    auto keep = pin();
    // Each limit is tested before the step, so the cross can pass an edge by less than one step:
    // at y = 1 the test y > 0 holds and the cross goes to -1, where it stops.
    const double x = _cross->x(), y = _cross->y();
    if (_direction == "topBtn") {
        if (y > 0) _cross->setY(y - STEP);
    } else if (_direction == "botBtn") {
        if (y < _clip->height() - _cross->height()) _cross->setY(y + STEP);
    } else if (_direction == "rightBtn") {
        if (x < _clip->width() - _cross->width()) _cross->setX(x + STEP);
    } else if (_direction == "leftBtn") {
        if (x > 0) _cross->setX(x - STEP);
    }
    if (_hitMc->hitTestObject(*_visual)) win();
}

void Optometry_013::win() {
    // Set first, because both onButtonPress and MoveFrame test it and must do nothing from here
    // on.
    _won = true;
    // Ended by hand: the panel's input goes off next, so a button release cannot be counted on to
    // end it.
    setStepping(false);
    setPanelInput(false);
    eng::SoundEffectManager::instance().play(LevelMusics::FX_NICE);
    if (_sureMc) _sureMc->gotoAndPlay(2);
    eng::TweenManager::instance().to(_cross, SNAP_SECONDS, {{"x", _visual->x()}, {"y", _visual->y()}});
    if (_renBaby) _renBaby->gotoAndPlay(2);
    _watchingEnd = true;
    addEventListener(eng::Event::ENTER_FRAME, eng::on(this, &Optometry_013::onEndFrame));
    // Reported last, when the end watcher is in place: a listener that disposes of the pop-up
    // makes release() remove that watcher. MoveFrame's `keep` holds the object meanwhile.
    dispatch(RECORD);
}

void Optometry_013::onEndFrame(eng::Event&) {
    // Without the clip there is nothing to wait for, and the pop-up closes on the next frame
    // event.
    if (_renBaby && _renBaby->currentFrame() < _renBaby->totalFrames()) return;
    auto keep = pin();
    if (_sureMc) _sureMc->gotoAndStop(1);
    removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &Optometry_013::onEndFrame));
    // Cleared before close(), so that release() does not take the listener off a second time.
    _watchingEnd = false;
    close();
}

}  // namespace tc

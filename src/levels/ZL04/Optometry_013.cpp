/*
 * Lets the player steer a cross onto a target with held buttons. A press stores the button's name
 * as the direction and turns on a frame listener, which moves the cross and tests for a hit; a
 * release turns it off. A hit ends the steering, reports the result and hands over to a second
 * frame listener, which closes the pop-up when the end animation is through.
 */
#include "levels/ZL04/Optometry_013.h"

#include "engine/anim/TweenManager.h"
#include "engine/media/SoundEffectManager.h"
#include "levels/ZL04/LevelMusics.h"
#include "levels/kit/GuideHands.h"

namespace tc {

Optometry_013::Optometry_013() : GamePlaneBase(CLIP_CLASS, nullptr) {
    _cross = needPart("Cross");
    _visual = needPart("Visual");
    _hitMc = needPart("Cross/hitMc");
    _sureMc = part<eng::TimelineClip>("sureMc");
    _renBaby = part<eng::TimelineClip>("RenBaby");
    if (_renBaby) _renBaby->gotoAndStop(1);
    for (const char* name : BUTTONS) {
        auto button = part(name);
        if (!button) continue;
        _subs.add(button, eng::MouseEvent::MOUSE_DOWN, eng::on(this, &Optometry_013::onButtonPress));
        _subs.add(button, eng::MouseEvent::MOUSE_UP, eng::on(this, &Optometry_013::onButtonRelease));
        addButton(button);
    }
}

void Optometry_013::beforeShow() {
    // The guide lives on top of the pop-up, from the up arrow to the star; the pop-up's own space
    // stands for the stage until the pop-up is placed.
    auto top = part("topBtn");
    if (!top) return;
    showGuide(PlayerGuide__quib_94::instance(), top->localToGlobal({0, 0}), _visual->localToGlobal({0, 0}));
}

Optometry_013::~Optometry_013() = default;

void Optometry_013::setStepping(bool on) {
    // Keeps a single frame listener: a second button pressed while the first is held changes the
    // direction without doubling the speed.
    if (on == _stepping) return;
    _stepping = on;
    if (on) _subs.add(*this, eng::Event::ENTER_FRAME, eng::on(this, &Optometry_013::MoveFrame));
    else _subs.remove(*this, eng::Event::ENTER_FRAME, eng::on(this, &Optometry_013::MoveFrame));
}

void Optometry_013::onButtonPress(eng::MouseEvent& e) {
    if (closed() || _won) return;
    auto* button = dynamic_cast<eng::DisplayObject*>(e.currentTarget());
    if (!button) return;
    _direction = button->name();
    setStepping(true);
}

void Optometry_013::onButtonRelease(eng::MouseEvent&) { setStepping(false); }

void Optometry_013::MoveFrame(eng::Event&) {
    if (closed() || _won) return;
    // The limits are checked before the step, so the cross can pass one by less than a step: from
    // y = 1 it goes to -1 and then stops.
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
    // Set before anything else, so presses and frame steps are ignored from here on; the stepping
    // is stopped here rather than left to a button release.
    _won = true;
    setStepping(false);
    setPanelInput(false);
    eng::SoundEffectManager::instance().play(LevelMusics::FX_NICE);
    if (_sureMc) _sureMc->gotoAndPlay(2);
    eng::TweenManager::instance().to(_cross, SNAP_SECONDS, {{"x", _visual->x()}, {"y", _visual->y()}});
    if (_renBaby) _renBaby->gotoAndPlay(2);
    _subs.add(*this, eng::Event::ENTER_FRAME, eng::on(this, &Optometry_013::onEndFrame));
    if (settle()) dispatch(RECORD);
}

void Optometry_013::onEndFrame(eng::Event&) {
    // Without the RenBaby clip there is nothing to wait for, and the first call closes the pop-up.
    if (_renBaby && _renBaby->currentFrame() < _renBaby->totalFrames()) return;
    if (_sureMc) _sureMc->gotoAndStop(1);
    close();
}

}  // namespace tc

/*
 * Moves a hand picture from one point to another, over and over, until a press or stopTween ends
 * it. showGuideHand makes the hand if there is none, converts the points and calls startGlide;
 * from then on againHandler and restTween take turns, each launched when the other's tween
 * completes. _glide numbers the running loop: endGlide raises it, so a completion left over from a
 * stopped loop finds a different number and does nothing. A set _tween means that a loop is
 * running, also while the hand is on its way back.
 */
#include "levels/kit/GuideHand.h"

#include "UIAssets.h"
#include "engine/assets/ClassSpace.h"
#include "engine/display/Stage.h"
#include "engine/time/FrameLoop.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"

namespace tc {

// Keeps a reference to the row, not a copy, so the row must outlive the guide; the rows in
// guide_hands have static storage and do.
GuideHand::GuideHand(const GuideHandSpec& spec) : _spec(spec) {
    setTotalFrames(1);
    stop();
}

GuideHand::~GuideHand() {
    if (_tween) eng::TweenManager::instance().kill(_tween);
}

void GuideHand::makeHand(bool sized) {
    eng::DisplayObjectPtr hand;
    if (_spec.handClass) hand = eng::ClassSpace::current()->create(_spec.handClass);
    else hand = UIAssets::fingerTapTip();
    hand->setVisible(false);
    if (sized) {
        if (_spec.size > 0) {
            hand->setWidth(UIAssets::hintSize(_spec.size));
            hand->setHeight(UIAssets::hintSize(_spec.size));
        }
    }
    hand->setInputEnabled(false);
    // The row's size is the one before aspect correction, so this step has to follow the sizing
    // above.
    LayoutUtils::adjustSize(*hand);
    _handMc = std::move(hand);
}

void GuideHand::showGuideHand(const eng::Point& start, const eng::Point& end) {
    auto keep = pin();
    // Converting the points and hearing presses need no shared link to the container, so a
    // panel may show its guide while it is still being built.
    eng::Container* container = parentRaw();
    if (_spec.kind == GuideHandSpec::Kind::Container) {
        if (_spec.guideTakesPresses) {
            // Presses on the hand stop at the guide, which still lies inside the container.
            setMouseEnabled(true);
            setMouseChildren(false);
        } else {
            setInputEnabled(false);
        }
        if (!_handMc) makeHand(true);
        _pointA = container ? container->globalToLocal(start) : start;
        _pointB = container ? container->globalToLocal(end) : end;
        _handMc->setX(_pointA.x);
        _handMc->setY(_pointA.y);
        addChild(_handMc);
        if (container) _subs.add(*container, eng::MouseEvent::MOUSE_DOWN, eng::on(this, &GuideHand::onContainerPress));
        // A call during a running loop starts no second one. The new start counts from the next
        // return on, but _glideEnd is set only in startGlide, so the hand still heads for the old
        // end.
        if (!_tween) {
            _handMc->setVisible(true);
            startGlide();
        }
        return;
    }

    // The hand may still be gliding from an earlier call; without this the old tween would go on
    // moving it alongside the new one.
    endGlide();
    if (!_handMc) makeHand(true);
    _pointA = container ? container->globalToLocal(start) : start;
    _pointB = container ? container->globalToLocal(end) : end;
    _handMc->setX(_pointA.x);
    _handMc->setY(_pointA.y);
    auto stage = GameInfo::stage ? GameInfo::stage : eng::Stage::current();
    if (stage) stage->addChild(_handMc);
    _handMc->setVisible(true);
    startGlide();
    if (!stage) return;
    _subs.add(stage, eng::MouseEvent::MOUSE_DOWN, eng::on(this, &GuideHand::onStageClick));
    if (_spec.dismiss == GuideHandSpec::Dismiss::StagePressOrReleaseLater)
        _subs.add(stage, eng::MouseEvent::MOUSE_UP, eng::on(this, &GuideHand::onStageClick));
}

void GuideHand::startGlide() {
    if (!_handMc) return;
    _glideEnd = _pointB;
    std::uint64_t glide = ++_glide;
    eng::TweenOptions o;
    // The delay precedes each glide but not the return: with 1 second, a round takes 1 + 3 + 0.7 =
    // 4.7 seconds.
    o.delay = _spec.startDelaySeconds;
    o.onComplete = eng::guarded(this, [this, glide] { againHandler(glide); });
    _tween = eng::TweenManager::instance().to(_handMc, GLIDE_SECONDS, {{"x", _glideEnd.x}, {"y", _glideEnd.y}}, o);
}

void GuideHand::againHandler(std::uint64_t glide) {
    auto hand = _handMc;
    if (!hand || glide != _glide) return;
    hand->setAlpha(0);
    eng::TweenOptions o;
    o.onComplete = eng::guarded(this, [this, glide] { restTween(glide); });
    // This tween is not stored. _tween keeps naming the finished glide, so guiding() stays true
    // during the return, and endGlide cannot kill the return itself; the glide number alone keeps
    // it from restarting the loop.
    eng::TweenManager::instance().to(hand, RETURN_SECONDS, {{"x", _pointA.x}, {"y", _pointA.y}, {"alpha", 1}}, o);
}

void GuideHand::restTween(std::uint64_t glide) {
    // A return that belongs to a glide stopped since restarts nothing, also when a new glide runs.
    if (!_tween || glide != _glide || !_handMc) return;
    eng::TweenOptions o;
    o.delay = _spec.startDelaySeconds;
    o.onComplete = eng::guarded(this, [this, glide] { againHandler(glide); });
    _tween = eng::TweenManager::instance().to(_handMc, GLIDE_SECONDS, {{"x", _glideEnd.x}, {"y", _glideEnd.y}}, o);
}

void GuideHand::endGlide() {
    if (!_tween) return;
    eng::TweenManager::instance().kill(_tween);
    _tween.reset();
    ++_glide;
}

// Unlike stopTween, this keeps _handMc, so the next showGuideHand reuses the same picture and,
// with _tween empty, starts a fresh glide.
void GuideHand::onContainerPress(eng::MouseEvent& e) {
    auto keep = pin();
    if (auto heard = dynamic_cast<eng::Container*>(e.currentTarget()))
        _subs.remove(*heard, eng::MouseEvent::MOUSE_DOWN, eng::on(this, &GuideHand::onContainerPress));
    if (parent()) {
        removeFromParent();
        endGlide();
    }
}

void GuideHand::onStageClick(eng::MouseEvent&) {
    if (!_handMc) return;
    auto keep = pin();
    // The listeners go on the first event, so the release that follows a press does not queue a
    // second stop.
    _subs.clear();
    if (_spec.dismiss == GuideHandSpec::Dismiss::StagePressAtOnce) {
        stopTween();
        return;
    }
    // Not tied to this glide: it ends whatever guide is showing when it fires.
    eng::FrameLoop::instance().callLater(STOP_LATER_MS, eng::guarded(this, [this] { stopTween(); }));
}

void GuideHand::stopTween() {
    auto keep = pin();
    _subs.clear();
    endGlide();
    // The hand leaves the member before it leaves its parent, so hand() is already null during the
    // removal and the next show makes a new picture.
    if (auto hand = std::move(_handMc)) {
        _handMc.reset();
        hand->removeFromParent();
    }
    removeFromParent();
}

}  // namespace tc

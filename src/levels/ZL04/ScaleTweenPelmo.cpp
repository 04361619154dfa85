/*
 * Offers a short nudge in two forms and an endless squash loop, all run by TweenManager. The
 * nudges keep no state here, so several items can be nudged at once, whereas the loop remembers
 * one target with its size. `_loop` numbers the squash runs: each start or stop raises it, and a
 * step that finishes under an old number does not go on.
 */
#include "levels/ZL04/ScaleTweenPelmo.h"

#include <cmath>

#include "engine/anim/TweenManager.h"
#include "engine/core/Random.h"

namespace tc {

ScaleTweenPelmo& ScaleTweenPelmo::instance() {
    static ScaleTweenPelmo pelmo;
    return pelmo;
}

// Starts both tweens at once, the return with a delay. With repeatCount 3 the move runs 3 x 0.18 =
// 0.54 s, and the return starts at (3 + 1) x 0.1 = 0.4 s and ends at 0.6 s. With 100 the moves
// would need 18 s, but the return ends at 10.3 s and its callback stops them.
void ScaleTweenPelmo::nudge(const eng::DisplayObjectPtr& item, int repeatCount, double delay, double toX, double toY, bool moveY) {
    if (!item || repeatCount < 1) return;
    auto& tweens = eng::TweenManager::instance();
    const double homeX = item->x(), homeY = item->y();
    eng::TweenOptions move;
    move.delay = delay;
    move.ease = eng::Ease::expoInOut;
    move.repeat = repeatCount - 1;
    eng::TweenProps props{{"x", toX}};
    if (moveY) props.push_back({"y", toY});
    tweens.to(item, MOVE_SECONDS, props, move);

    std::weak_ptr<eng::DisplayObject> weak = item;
    eng::TweenOptions back;
    back.delay = (repeatCount + 1) * 0.1;
    back.ease = eng::Ease::expoInOut;
    // The callback holds the item weakly, so it does not itself keep a removed item alive.
    back.onComplete = [weak] {
        if (auto target = weak.lock()) eng::TweenManager::instance().killTweensOf(target.get());
    };
    tweens.to(item, RETURN_SECONDS, {{"x", homeX}, {"y", homeY}}, back);
}

void ScaleTweenPelmo::lineTween(const eng::DisplayObjectPtr& item, int repeatCount) {
    if (!item) return;
    nudge(item, repeatCount, 0, item->x() + item->width() / 10, item->y(), false);
}

void ScaleTweenPelmo::shakeTween(const eng::DisplayObjectPtr& item, int repeatCount) {
    if (!item) return;
    auto& random = eng::Random::instance();
    // The target is drawn anew for each call: when next() gives 0.5 the item goes 20 to the right
    // and 3.5 up.
    double toX = item->x() + 10 + random.next() * 20;
    double toY = item->y() - (1 + random.next() * 5);
    nudge(item, repeatCount, 0.1, toX, toY, true);
}

void ScaleTweenPelmo::onScaleY(const eng::DisplayObjectPtr& target) {
    if (!target) return;
    eng::TweenManager::instance().killTweensOf(target.get());
    _target = target;
    // Measured once per loop, and every step is worked out from these values, so the size does not
    // drift as the loop repeats.
    _width = std::trunc(target->width());
    _height = std::trunc(target->height());
    ++_loop;
    squashStep(false);
}

void ScaleTweenPelmo::squashStep(bool wide) {
    auto target = _target.lock();
    if (!target) return;
    auto& tweens = eng::TweenManager::instance();
    tweens.killTweensOf(target.get());
    unsigned loop = _loop;
    eng::TweenOptions o;
    // Each step starts its opposite when it ends. For a 100 by 100 target the size alternates
    // between 95 by 105 and 105 by 95.
    o.onComplete = [this, loop, wide] {
        if (loop == _loop) squashStep(!wide);
    };
    double w = wide ? 1.05 : 0.95, h = wide ? 0.95 : 1.05;
    tweens.to(target, SQUASH_SECONDS, {{"width", _width * w}, {"height", _height * h}}, o);
}

void ScaleTweenPelmo::removeScaleTween() {
    // Raised even when the target is gone, so that no pending step can restart the loop.
    ++_loop;
    auto target = _target.lock();
    if (!target) return;
    eng::TweenManager::instance().killTweensOf(target.get());
    target->setHeight(_height);
    target->setWidth(_width);
}

}  // namespace tc

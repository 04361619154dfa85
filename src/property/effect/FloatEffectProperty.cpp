/*
 * Bobs the target with two tweens that start each other, up and down. They share moveSize, and a
 * cycle number ends the chain after a disposal or a new set-up.
 */
#include "property/effect/FloatEffectProperty.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/Random.h"

namespace tc {

void FloatEffectProperty::init() {
    PropertyBase::init();
    up(++_cycle);
}

void FloatEffectProperty::up(unsigned cycle) {
    auto target = ui();
    if (!target || cycle != _cycle) return;
    eng::TweenOptions o;
    o.delay = eng::Random::instance().next() * 0.5;
    // Drawn anew for each rise: a random 0.37 gives 5 + 3 = 8. down adds the same amount, so the
    // target returns to its starting height.
    moveSize = 5 + static_cast<int>(eng::Random::instance().next() * 10);
    o.ease = eng::Ease::quadInOut;
    o.onComplete = eng::guarded(this, [this, cycle] { down(cycle); });
    eng::TweenManager::instance().to(target, 1.2, {{"y", target->y() - moveSize}}, o);
}

void FloatEffectProperty::down(unsigned cycle) {
    auto target = ui();
    if (!target || cycle != _cycle) return;
    eng::TweenOptions o;
    o.ease = eng::Ease::quadInOut;
    o.onComplete = eng::guarded(this, [this, cycle] { up(cycle); });
    eng::TweenManager::instance().to(target, 1.5, {{"y", target->y() + moveSize}}, o);
}

void FloatEffectProperty::dispose() {
    auto target = ui();
    if (!target) return;
    // Raised before the tweens are killed, so a late callback finds its cycle outdated.
    ++_cycle;
    eng::TweenManager::instance().killTweensOf(target.get());
    PropertyBase::dispose();
}

}  // namespace tc

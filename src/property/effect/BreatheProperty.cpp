/*
 * Runs an endless pulse as two tweens that start each other: shrink ends in grow, and grow ends in
 * shrink. Both carry the cycle number they were started with and stop when it is no longer the
 * current one.
 */
#include "property/effect/BreatheProperty.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/Random.h"

namespace tc {

void BreatheProperty::init() {
    PropertyBase::init();
    shrink(++_cycle);
}

void BreatheProperty::shrink(unsigned cycle) {
    auto target = ui();
    if (!target || cycle != _cycle) return;
    eng::TweenOptions o;
    o.delay = eng::Random::instance().next() * 0.5;
    o.ease = eng::Ease::quadInOut;
    o.onComplete = eng::guarded(this, [this, cycle] { grow(cycle); });
    // With scaleFactor 1.1 a scale of 1 dips to about 0.909, and grow multiplies it back to 1.
    eng::TweenManager::instance().to(target, 1.2, {{"scaleX", target->scaleX() / scaleFactor}, {"scaleY", target->scaleY() / scaleFactor}}, o);
}

void BreatheProperty::grow(unsigned cycle) {
    auto target = ui();
    if (!target || cycle != _cycle) return;
    eng::TweenOptions o;
    o.ease = eng::Ease::quadInOut;
    o.onComplete = eng::guarded(this, [this, cycle] { shrink(cycle); });
    eng::TweenManager::instance().to(target, 1.5, {{"scaleX", target->scaleX() * scaleFactor}, {"scaleY", target->scaleY() * scaleFactor}}, o);
}

void BreatheProperty::dispose() {
    auto target = ui();
    if (!target) return;
    ++_cycle;
    // The scale stays wherever the pulse had brought it; nothing here restores the starting size.
    eng::TweenManager::instance().killTweensOf(target.get());
    PropertyBase::dispose();
}

}  // namespace tc

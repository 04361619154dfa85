/*
 * Keeps a clip breathing by tweens that each start the next through onScaleY, with _phase choosing
 * between the resting and the grown size. catMcW and catMcH must hold the resting size before the
 * first call.
 */
#include "levels/ZL02/ZL031_heart_4_SneezeBreathing.h"

namespace tc {

void ZL031_heart_4_SneezeBreathing::onScaleY(const eng::DisplayObjectPtr& clip) {
    if (!clip) return;
    if (_tween) eng::TweenManager::instance().kill(_tween);
    eng::TweenOptions o;
    o.delay = PAUSE_SECONDS;
    // If the clip has gone when a beat ends, the loop stops here with _tween null.
    std::weak_ptr<eng::DisplayObject> weak = clip;
    o.onComplete = [weak] {
        auto target = weak.lock();
        _tween = nullptr;
        if (!target) return;
        eng::TweenManager::instance().killTweensOf(target.get());
        onScaleY(target);
    };
    eng::TweenProps to = _phase ? eng::TweenProps{{"width", catMcW}, {"height", catMcH}}
                                : eng::TweenProps{{"width", catMcW * GROW_X}, {"height", catMcH * GROW_Y}};
    // Flipped at the start, so growsNext() already speaks of the following beat.
    _phase = !_phase;
    _tween = eng::TweenManager::instance().to(clip, BREATH_SECONDS, to, o);
}

void ZL031_heart_4_SneezeBreathing::RemoveScaleY() {
    if (_tween) eng::TweenManager::instance().kill(_tween);
    _tween = nullptr;
}

void ZL031_heart_4_SneezeBreathing::resetForTests() {
    RemoveScaleY();
    _phase = false;
    catMcW = catMcH = 0;
}

}  // namespace tc

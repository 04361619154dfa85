#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweenable.h"
#include "engine/core/Object.h"
#include "engine/time/Scope.h"

namespace eng {

struct TweenOptions {
    double delay = 0;  // seconds
    EaseFn ease = Ease::defaultEase;
    int repeat = 0;  // extra runs after the first; -1 forever
    bool yoyo = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

using TweenProps = std::vector<std::pair<std::string, double>>;

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

// Advances every tween once per frame. End values are fixed when a tween is made; start values
// are read when it starts (after its delay). A starting tween takes its properties away from the
// running tweens of the same target; tweens still in their delay are untouched. Tweens of a
// destroyed target, or of a cancelled scope, are dropped. Safe to add or kill during update:
// added tweens start next frame, killed ones are skipped at once.
class TweenManager {
public:
    static TweenManager& instance();

    // target must be an Object that is Tweenable (display objects are). A property name the
    // target does not have is a GameError naming the property and the object.
    template <class T>
    TweenPtr to(const std::shared_ptr<T>& target, double seconds, TweenProps props, TweenOptions opts = {}) {
        return add(std::static_pointer_cast<Object>(target), dynamic_cast<Tweenable*>(target.get()), seconds,
                   std::move(props), std::move(opts), false);
    }
    // Runs from the given values to the present ones.
    template <class T>
    TweenPtr from(const std::shared_ptr<T>& target, double seconds, TweenProps props, TweenOptions opts = {}) {
        return add(std::static_pointer_cast<Object>(target), dynamic_cast<Tweenable*>(target.get()), seconds,
                   std::move(props), std::move(opts), true);
    }
    // A pure delay: onComplete after the given seconds (no target).
    TweenPtr delayedCall(double seconds, std::function<void()> fn);

    // Stops every tween of the target where it is, or (complete) jumps to end values without
    // calling onComplete.
    void killTweensOf(const Object* target, bool complete = false);
    void kill(const TweenPtr& tween);
    bool isTweening(const Object* target) const;
    std::size_t activeCount() const;

    void update(double nowMs);
    void reset();

private:
    TweenManager() = default;
    TweenPtr add(std::shared_ptr<Object> target, Tweenable* tw, double seconds, TweenProps props, TweenOptions opts,
                 bool fromValues);
    static bool live(const Tween& t);
    void forgetRunning(const Tween* t);
    // A starting tween takes its properties away from the running tweens of its target.
    void takeProperties(Tween& starting);
    std::vector<TweenPtr> _tweens;
    std::vector<TweenPtr> _added;
    // Started tweens by target, so a starting tween finds the ones it takes properties from.
    std::unordered_multimap<const Object*, Tween*> _running;
    friend class Tween;
};

}  // namespace eng

/*
 * Runs tweens from creation to completion. New tweens wait in _added until the next update moves
 * them to _tweens, where each one waits out its delay, takes over its properties, reads its start
 * values and is then advanced once per update. Stopping a tween just marks it dead; the sweep at
 * the end of update removes it. _running holds raw pointers to started tweens, so an entry must go
 * before its tween is released.
 */
#include "engine/anim/TweenManager.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/GameError.h"
#include "engine/time/ErrorBoundary.h"
#include "engine/time/FrameLoop.h"

namespace eng {

TweenManager& TweenManager::instance() {
    // Never destroyed, for the same reason as the frame loop.
    static TweenManager* m = new TweenManager();
    return *m;
}

TweenPtr TweenManager::add(std::shared_ptr<Object> target, Tweenable* tw, double seconds, TweenProps props, TweenOptions opts,
                           bool fromValues) {
    auto t = std::make_shared<Tween>();
    // An expired weak pointer looks the same as one that was never set, so this flag tells a
    // destroyed target from a tween made without one.
    t->_hasTarget = target != nullptr;
    t->_target = target;
    t->_targetRaw = target.get();
    t->_tw = tw;
    // Times arrive in seconds and are kept in milliseconds, with negative ones raised to 0.
    t->_duration = std::max(0.0, seconds) * 1000.0;
    t->_delay = std::max(0.0, opts.delay) * 1000.0;
    t->_created = FrameLoop::instance().now();
    t->_opts = std::move(opts);
    t->_from = fromValues;
    for (auto& [name, v] : props) {
        int property = -1;
        if (target) {
            // A misspelt name would otherwise be a tween that quietly does nothing.
            if (!tw) throw GameError("Cannot tween \"" + name + "\": the target is not tweenable");
            property = tw->tweenProperty(name);
            if (property < 0)
                throw GameError("The tweened property \"" + name + "\" does not exist in " + tw->describe());
        }
        t->_props.push_back({name, property, 0, v, true});
    }
    ScopePtr s = Scope::current();
    // The root scope is not tracked, so live() skips the scope check for tweens made in it.
    t->_hasScope = s != Scope::root();
    t->_scope = s;
    if (fromValues && tw) {
        // A from-tween shows its start values at once and runs back to the present ones.
        for (auto& p : t->_props) {
            // The given value was stored as the end, so the two are swapped here: with the
            // property at 100 and 20 given, it runs from 20 to 100. start() leaves these values
            // alone because _from is set.
            p.start = p.end;
            p.end = tw->tweenValue(p.property);
            tw->setTweenValue(p.property, p.start);
        }
    }
    _added.push_back(t);
    return t;
}

// Built as a tween with no target and zero duration: the first update past the delay gets k = 1 in
// advance(), which finishes it and hands back fn.
TweenPtr TweenManager::delayedCall(double seconds, std::function<void()> fn) {
    TweenOptions o;
    o.delay = seconds;
    o.onComplete = std::move(fn);
    return add(nullptr, nullptr, 0, {}, std::move(o), false);
}

void TweenManager::killTweensOf(const Object* target, bool complete) {
    auto killIn = [&](std::vector<TweenPtr>& list) {
        for (auto& t : list) {
            if (t->_dead || t->_targetRaw != target || !t->_hasTarget) continue;
            t->stop(complete);
        }
    };
    // Both lists are searched, since a tween made after the last update is still in _added.
    killIn(_tweens);
    killIn(_added);
}

void TweenManager::kill(const TweenPtr& tween) {
    if (tween) tween->stop(false);
}

// A tween of a cancelled scope or a destroyed target is gone, even before the next update drops it.
bool TweenManager::live(const Tween& t) {
    if (t._dead) return false;
    if (t._hasTarget && t._target.expired()) return false;
    if (t._hasScope) {
        auto s = t._scope.lock();
        if (!s || s->cancelled()) return false;
    }
    return true;
}

bool TweenManager::isTweening(const Object* target) const {
    auto in = [&](const std::vector<TweenPtr>& list) {
        return std::any_of(list.begin(), list.end(), [&](const TweenPtr& t) { return t->_targetRaw == target && live(*t); });
    };
    return in(_tweens) || in(_added);
}

std::size_t TweenManager::activeCount() const {
    std::size_t n = 0;
    for (auto& t : _tweens) n += live(*t);
    for (auto& t : _added) n += live(*t);
    return n;
}

void TweenManager::reset() {
    _running.clear();
    _tweens.clear();
    _added.clear();
}

// Several tweens can share one target key, so the entry is matched by tween pointer. Tweens that
// never started have no entry.
void TweenManager::forgetRunning(const Tween* t) {
    if (!t->_started || !t->_hasTarget) return;
    auto range = _running.equal_range(t->_targetRaw);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == t) {
            _running.erase(it);
            return;
        }
    }
}

void TweenManager::update(double now) {
    // Tweens made since the last update join now; they start counting from their creation time.
    for (auto& t : _added) _tweens.push_back(std::move(t));
    _added.clear();
    // Completions are collected and called after the sweep, so a callback that adds, kills or
    // resets cannot disturb the loop, and finished tweens are already out of the lists.
    std::vector<std::function<void()>> completions;
    // Indexing rechecks the size on each pass, so the loop simply ends if an onUpdate clears the
    // list.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        TweenPtr hold = _tweens[i];  // an onUpdate may reset the manager
        Tween* t = hold.get();
        if (t->_dead) continue;
        if (!live(*t)) {
            t->_dead = true;
            continue;
        }
        if (!t->_started) {
            if (!t->due(now)) continue;
            takeProperties(*t);
            t->start();
        }
        if (auto completion = t->advance(now)) completions.push_back(std::move(completion));
    }
    std::erase_if(_tweens, [this](const TweenPtr& t) {
        if (!t->_dead) return false;
        // Must happen while the shared pointer still holds the tween, or _running would keep a
        // dangling pointer.
        forgetRunning(t.get());
        return true;
    });
    for (auto& c : completions) c();
}

void TweenManager::takeProperties(Tween& starting) {
    if (!starting._hasTarget) return;
    auto range = _running.equal_range(starting._targetRaw);
    for (auto it = range.first; it != range.second; ++it) {
        Tween* other = it->second;
        // A tween that has lost its last property ends here without its onComplete being called.
        if (!other->_dead && !other->yieldTo(starting)) other->_dead = true;
    }
    // Added after the loop, so the tween does not yield to itself and the insertion cannot
    // invalidate the iterators in use.
    _running.emplace(starting._targetRaw, &starting);
}

void Tween::start() {
    _started = true;
    // Counted from the due time, not from the current frame, so a late frame does not lengthen the
    // tween.
    _startTime = _created + _delay;
    if (_tw && !_from)
        for (auto& p : _props) p.start = _tw->tweenValue(p.property);
}

// Giving up a property is permanent. If this tween moves x and y and the newer one moves x, only y
// goes on; if the newer one moves both, the result is false. A tween with no properties has
// nothing to lose and keeps running for its callbacks.
bool Tween::yieldTo(const Tween& newer) {
    bool any = false;
    for (auto& p : _props) {
        for (auto& q : newer._props)
            if (p.active && p.property == q.property) p.active = false;
        any |= p.active;
    }
    return any || _props.empty();
}

void Tween::set(const Prop& p, double v) {
    if (_tw && p.active && !_target.expired()) _tw->setTweenValue(p.property, v);
}

void Tween::stop(bool complete) {
    // Writing through set() leaves alone properties already yielded to another tween.
    if (complete)
        for (auto& p : _props) set(p, p.end);
    _dead = true;
}

std::function<void()> Tween::inScope(std::function<void()> fn) const {
    // The lock is captured in the returned function, which keeps the scope alive until the
    // callback has run.
    auto scope = _hasScope ? _scope.lock() : nullptr;
    return [scope, fn = std::move(fn)] {
        ErrorBoundary::run("a tween's complete callback", [&] {
            ScopeGuard g(scope);
            fn();
        });
    };
}

std::function<void()> Tween::advance(double now) {
    double elapsed = now - _startTime;
    // A zero duration counts as complete at once, which also avoids dividing by zero.
    double k = _duration <= 0 ? 1 : std::min(1.0, elapsed / _duration);
    // With yoyo, odd runs retrace the same curve backwards: a quarter into run 1 evaluates the
    // ease at 0.75. A null ease means linear.
    bool forward = !(_opts.yoyo && (_runs % 2 == 1));
    double e = _opts.ease ? _opts.ease(forward ? k : 1 - k) : (forward ? k : 1 - k);
    for (auto& p : _props) set(p, p.start + (p.end - p.start) * e);
    if (_opts.onUpdate) {
        auto scope = _hasScope ? _scope.lock() : nullptr;
        ErrorBoundary::run("a tween's update callback", [&] {
            ScopeGuard g(scope);
            _opts.onUpdate();
        });
    }
    if (k < 1) return {};
    if (_opts.repeat < 0 || _runs < _opts.repeat) {
        ++_runs;
        // Moving the start by one duration keeps the overshoot: a 1000 ms run noticed at 1016 ms
        // leaves the next run 16 ms in. One call ends at most one run.
        _startTime += std::max(_duration, 1.0);
        return {};
    }
    _dead = true;
    return _opts.onComplete ? inScope(_opts.onComplete) : std::function<void()>();
}

}  // namespace eng

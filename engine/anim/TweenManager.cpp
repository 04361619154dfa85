#include "engine/anim/TweenManager.h"

#include <algorithm>

#include "engine/anim/Tween.h"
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
    t->_hasTarget = target != nullptr;
    t->_target = target;
    t->_targetRaw = target.get();
    t->_tw = tw;
    t->_duration = std::max(0.0, seconds) * 1000.0;
    t->_delay = std::max(0.0, opts.delay) * 1000.0;
    t->_created = FrameLoop::instance().now();
    t->_opts = std::move(opts);
    t->_from = fromValues;
    for (auto& [name, v] : props) t->_props.push_back({name, 0, v, true});
    ScopePtr s = Scope::current();
    t->_hasScope = s != Scope::root();
    t->_scope = s;
    if (fromValues && tw) {
        // A from-tween shows its start values at once and runs back to the present ones.
        for (auto& p : t->_props) {
            double cur = 0;
            tw->getProperty(p.name, cur);
            std::swap(p.end, cur);
            p.start = cur;
            tw->setProperty(p.name, p.start);
        }
    }
    _added.push_back(t);
    return t;
}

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
            if (complete && t->_tw && !t->_target.expired())
                for (auto& p : t->_props)
                    if (p.active) t->_tw->setProperty(p.name, p.end);
            t->_dead = true;
        }
    };
    killIn(_tweens);
    killIn(_added);
}

void TweenManager::kill(const TweenPtr& tween) {
    if (tween) tween->_dead = true;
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
    std::vector<std::function<void()>> completions;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        TweenPtr hold = _tweens[i];  // an onUpdate may reset the manager
        Tween* t = hold.get();
        if (t->_dead) continue;
        if (!live(*t)) {
            t->_dead = true;
            continue;
        }
        if (!t->_started) {
            if (now < t->_created + t->_delay) continue;
            t->_started = true;
            t->_startTime = t->_created + t->_delay;
            // Take these properties away from other running tweens of the same target.
            if (t->_hasTarget) {
                auto range = _running.equal_range(t->_targetRaw);
                for (auto it = range.first; it != range.second; ++it) {
                    Tween* other = it->second;
                    if (other->_dead) continue;
                    bool any = false;
                    for (auto& op : other->_props) {
                        for (auto& p : t->_props)
                            if (op.active && op.name == p.name) op.active = false;
                        any |= op.active;
                    }
                    if (!any && !other->_props.empty()) other->_dead = true;
                }
                _running.emplace(t->_targetRaw, t);
            }
            if (t->_tw && !t->_from)
                for (auto& p : t->_props) t->_tw->getProperty(p.name, p.start);
        }
        double elapsed = now - t->_startTime;
        double k = t->_duration <= 0 ? 1 : std::min(1.0, elapsed / t->_duration);
        bool forward = !(t->_opts.yoyo && (t->_runs % 2 == 1));
        double e = t->_opts.ease ? t->_opts.ease(forward ? k : 1 - k) : (forward ? k : 1 - k);
        if (t->_tw && !t->_target.expired())
            for (auto& p : t->_props)
                if (p.active) t->_tw->setProperty(p.name, p.start + (p.end - p.start) * e);
        if (t->_opts.onUpdate) {
            auto scope = t->_hasScope ? t->_scope.lock() : nullptr;
            ErrorBoundary::run("a tween's update callback", [&] {
                ScopeGuard g(scope);
                t->_opts.onUpdate();
            });
        }
        if (k >= 1) {
            if (t->_opts.repeat < 0 || t->_runs < t->_opts.repeat) {
                ++t->_runs;
                t->_startTime += std::max(t->_duration, 1.0);
                continue;
            }
            t->_dead = true;
            if (t->_opts.onComplete) {
                auto scope = t->_hasScope ? t->_scope.lock() : nullptr;
                auto fn = t->_opts.onComplete;
                completions.push_back([scope, fn] {
                    ErrorBoundary::run("a tween's complete callback", [&] {
                        ScopeGuard g(scope);
                        fn();
                    });
                });
            }
        }
    }
    std::erase_if(_tweens, [this](const TweenPtr& t) {
        if (!t->_dead) return false;
        forgetRunning(t.get());
        return true;
    });
    for (auto& c : completions) c();
}

}  // namespace eng

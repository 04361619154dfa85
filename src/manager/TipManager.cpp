/*
 * Shows, times and removes named hints, each a shared record in one static list. showTip and
 * jumpTip add a record and toShowTip puts it on screen, at once or after a delay. removeTip,
 * reached by name, by picture, by the show time or by a clip's last frame, takes the record out
 * first and then undoes what was shown. Run-long marks, fading pictures and watched scopes have
 * lists of their own, which endCancelledScopes prunes together with the hints when a scope is
 * cancelled.
 */
#include "manager/TipManager.h"

#include <algorithm>

#include "data/IO.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/GameError.h"
#include "engine/display/Container.h"
#include "engine/display/Stage.h"
#include "engine/display/TimelineClip.h"
#include "engine/store/StoreError.h"
#include "layout/LayoutUtils.h"

namespace tc {

namespace {
constexpr double FADE_SECONDS = 0.5;
constexpr double FADE_SCALE = 1.5;
// Ten hops start 2.3 seconds apart, so the last one starts at 20.7 seconds and lands at 21.5,
// after 0.3 up and 0.5 down.
constexpr int JUMPS = 10;
constexpr double JUMP_PERIOD = 2.3;
constexpr double JUMP_HEIGHT = 50;
constexpr double RISE_SECONDS = 0.3;
constexpr double FALL_SECONDS = 0.5;

// A scope that no longer exists counts as ended, just like a cancelled one.
bool scopeEnded(const std::weak_ptr<eng::Scope>& w) {
    auto s = w.lock();
    return !s || s->cancelled();
}
}  // namespace

TipManager::TipDataPtr TipManager::find(const std::string& name) {
    for (const auto& d : _nameToTipMap)
        if (d->name == name) return d;
    return nullptr;
}

// Keeps names unique by replacing a record in its place. The replaced record gets no clean-up
// here, so callers end the old hint first.
void TipManager::put(const TipDataPtr& data) {
    auto it = std::find_if(_nameToTipMap.begin(), _nameToTipMap.end(), [&](const TipDataPtr& d) { return d->name == data->name; });
    if (it != _nameToTipMap.end()) *it = data;
    else _nameToTipMap.push_back(data);
}

bool TipManager::markedForRun(const std::string& name) {
    return std::any_of(_doNotShowAgainTipMap.begin(), _doNotShowAgainTipMap.end(), [&](const Marked& m) { return m.name == name; });
}

// Asks for one cancel callback per scope, however many hints start in it. The root scope is not
// watched, and endCancelledScopes spares its records too.
void TipManager::watchScope(const eng::ScopePtr& scope) {
    if (!scope || scope == eng::Scope::root()) return;
    std::erase_if(_watchedScopes, [](const std::weak_ptr<eng::Scope>& w) { return w.expired(); });
    for (const auto& w : _watchedScopes)
        if (w.lock() == scope) return;
    _watchedScopes.push_back(scope);
    scope->onCancel([] { endCancelledScopes(); });
}

void TipManager::endCancelledScopes() {
    // A module that ends takes its hints with it, fading or not, and its run-long marks.
    auto live = _nameToTipMap;
    for (const auto& d : live)
        if (d->scope.lock() != eng::Scope::root() && scopeEnded(d->scope)) removeTip(d->name, false, false);
    // The list is moved out and rebuilt from the pictures that still exist and whose scope goes
    // on.
    auto fading = std::move(_fading);
    _fading.clear();
    for (auto& f : fading) {
        auto tip = f.tip.lock();
        if (!tip) continue;
        if (scopeEnded(f.scope)) {
            tip->removeFromParent();
        } else {
            _fading.push_back(std::move(f));
        }
    }
    std::erase_if(_doNotShowAgainTipMap, [](const Marked& m) { return m.scope.lock() != eng::Scope::root() && scopeEnded(m.scope); });
    std::erase_if(_watchedScopes, [](const std::weak_ptr<eng::Scope>& w) { return scopeEnded(w); });
}

void TipManager::showTip(const std::string& name, const eng::DisplayObjectPtr& target, const eng::DisplayObjectPtr& tip, int showTime,
                         bool doNotShowAgain, int delay, bool autoRemove) {
    eng::Value saved;
    try {
        saved = IO::readData(SAVED_KEY_PREFIX + name);
    } catch (const eng::StoreError&) {
        // An unreadable store means no flag.
    }
    // Only a stored boolean true blocks the hint; a value of another kind lets it show.
    if (saved.isBool() && saved.asBool()) return;
    if (markedForRun(name)) return;
    if (find(name)) removeTip(name);

    auto data = std::make_shared<TipData>();
    data->name = name;
    data->type = UI_TIP;
    data->target = target;
    data->tip = tip;
    data->showTime = showTime;
    data->autoRemove = autoRemove;
    eng::ScopePtr scope = eng::Scope::current();
    data->scope = scope;
    watchScope(scope);

    put(data);
    if (delay <= 0) {
        toShowTip(data);
    } else {
        // The waiting call holds the record weakly, so a hint removed meanwhile is not kept alive
        // by it.
        std::weak_ptr<TipData> weak = data;
        data->delayTimer = eng::FrameLoop::instance().callLater(delay, [weak] { delayTimerEventHandler(weak); });
    }
    // The mark is tested only on entry, so setting it now leaves the hint just started alone. It
    // is stored with the scope and goes when that scope is cancelled.
    if (doNotShowAgain && !markedForRun(name)) _doNotShowAgainTipMap.push_back({name, scope});
}

// Compares the record and not just the name, since a newer hint may have taken the name by now.
// The id is zeroed because the call has run and there is nothing left to cancel.
void TipManager::delayTimerEventHandler(const std::weak_ptr<TipData>& weak) {
    auto data = weak.lock();
    if (!data || find(data->name) != data) return;
    data->delayTimer = 0;
    toShowTip(data);
}

void TipManager::jumpTip(const std::string& name, const eng::DisplayObjectPtr& target, int showTime, bool doNotShowAgain) {
    // The record takes the name's place; a marker left behind by the old one could never be removed.
    if (auto old = find(name)) dropQuietly(old);
    auto data = std::make_shared<TipData>();
    data->name = name;
    data->type = JUMP_TIP;
    data->target = target;
    data->showTime = showTime;
    eng::ScopePtr scope = eng::Scope::current();
    data->scope = scope;
    watchScope(scope);
    put(data);
    toShowTip(data);
    if (doNotShowAgain && !markedForRun(name)) _doNotShowAgainTipMap.push_back({name, scope});
}

// Ends a hint at once, with no fade and nothing saved. Pass a pointer of your own, not an element
// of the list: the erase shifts the elements under such a reference.
void TipManager::dropQuietly(const TipDataPtr& data) {
    std::erase(_nameToTipMap, data);
    if (data->delayTimer) eng::FrameLoop::instance().cancelCall(data->delayTimer);
    data->delayTimer = 0;
    if (data->frameWatch) eng::FrameLoop::instance().removeFrameCallback(data->frameWatch);
    data->frameWatch = 0;
    if (data->tip)
        data->tip->removeFromParent();
    if (data->type == JUMP_TIP)
        if (auto target = data->target.lock()) {
            // The tweens go before y is put back, or a running hop would move the target again.
            eng::TweenManager::instance().killTweensOf(target.get());
            target->setY(data->keptY);
        }
}

void TipManager::toShowTip(const TipDataPtr& data) {
    if (data->delayTimer) {
        eng::FrameLoop::instance().cancelCall(data->delayTimer);
        data->delayTimer = 0;
    }
    auto target = data->target.lock();
    if (data->type == UI_TIP) {
        const auto& tip = data->tip;
        auto targetParent = target ? target->parent() : nullptr;
        auto tipParent = tip ? tip->parent() : nullptr;
        eng::Stage* stage = target ? target->stage() : nullptr;
        // A hint with nowhere to stand ends quietly rather than showing at a meaningless place.
        if (!tip || !targetParent || (!tipParent && !stage)) {
            std::erase(_nameToTipMap, data);
            return;
        }
        // The centre is taken in the space of the target's parent: x 100 and width 40 give 120.
        // From there it goes to global and, if the marker already has a parent, into that parent's
        // space; a marker without one is added to the stage at the global point.
        eng::Rect b = target->getBounds(targetParent.get());
        eng::Point centre = targetParent->localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
        if (tipParent) centre = tipParent->globalToLocal(centre);
        if (std::dynamic_pointer_cast<eng::Container>(tip)) tip->setInputEnabled(false);
        tip->setWidth(tip->height());
        tip->setX(centre.x);
        tip->setY(centre.y);
        if (!tipParent) {
            stage->addChild(tip);
            LayoutUtils::adjustSize(*tip);
        }
        // Takes effect only for a timeline clip, the kind of marker whose last frame can be
        // watched for.
        if (data->autoRemove)
            if (auto clip = std::dynamic_pointer_cast<eng::TimelineClip>(tip)) {
                std::weak_ptr<eng::TimelineClip> weakClip = clip;
                std::weak_ptr<TipData> weakData = data;
                data->frameWatch = eng::FrameLoop::instance().addFrameCallback([weakClip, weakData] {
                    auto c = weakClip.lock();
                    auto d = weakData.lock();
                    if (!c || !d) return;
                    if (c->currentFrame() != c->totalFrames()) return;
                    // The watch removes itself and zeroes its id first, so removeTip finds no
                    // watch left to take off.
                    if (d->frameWatch) eng::FrameLoop::instance().removeFrameCallback(d->frameWatch);
                    d->frameWatch = 0;
                    removeTipByUI(c.get());
                });
            }
    } else if (target) {
        data->keptX = target->x();
        // The resting height, which removal puts back if a hop is cut short.
        data->keptY = target->y();
        double y0 = data->keptY;
        auto& tweens = eng::TweenManager::instance();
        // The whole run is queued now and spaced by delays: hop 0 rises at 0 and falls at 0.3, hop
        // 1 rises at 2.3 and falls at 2.6. Heights are worked out from y0, so hops do not add up.
        for (int i = 0; i < JUMPS; ++i) {
            eng::TweenOptions rise;
            rise.delay = JUMP_PERIOD * i;
            tweens.to(target, RISE_SECONDS, {{"y", y0 - JUMP_HEIGHT}}, rise);
            eng::TweenOptions fall;
            fall.delay = JUMP_PERIOD * i + RISE_SECONDS;
            fall.ease = eng::Ease::bounceOut;
            tweens.to(target, FALL_SECONDS, {{"y", y0}}, fall);
        }
    }
    // Counted from the showing, not from the request: a delay of 500 and a show time of 3000 end
    // the hint 3500 after showTip. Zero or less sets no end.
    if (data->showTime > 0) {
        std::string name = data->name;
        eng::FrameLoop::instance().callLater(data->showTime, [name] { removeTip(name); });
    }
}

// An empty or unknown name returns early, before anything is saved. Otherwise the local pointer
// keeps the record usable after it has left the list.
void TipManager::removeTip(const std::string& name, bool neverShowAgain, bool removeEffect) {
    if (name.empty()) return;
    TipDataPtr data = find(name);
    if (!data) return;
    if (data->delayTimer) {
        eng::FrameLoop::instance().cancelCall(data->delayTimer);
        data->delayTimer = 0;
    }
    std::erase(_nameToTipMap, data);
    try {
        if (neverShowAgain) IO::writeData(SAVED_KEY_PREFIX + name, true);
        if (data->type == UI_TIP) {
            if (data->frameWatch) eng::FrameLoop::instance().removeFrameCallback(data->frameWatch);
            data->frameWatch = 0;
            auto tip = data->tip;
            if (tip && tip->parent()) {
                if (removeEffect) {
                    // The fade always runs out, whichever module's handler started it; a module
                    // that ends first takes its fading markers off itself.
                    _fading.push_back({tip, data->scope});
                    eng::ScopeGuard app(eng::Scope::root());
                    eng::TweenOptions o;
                    // Holds the picture itself, so it lives until the fade is over.
                    o.onComplete = [tip] {
                        std::erase_if(_fading, [&](const Fading& f) { return f.tip.expired() || f.tip.lock() == tip; });
                        tip->removeFromParent();
                    };
                    // Grows by half while fading: a scale of 0.8 ends at 1.2.
                    eng::TweenManager::instance().to(
                        tip, FADE_SECONDS, {{"alpha", 0}, {"scaleX", tip->scaleX() * FADE_SCALE}, {"scaleY", tip->scaleY() * FADE_SCALE}}, o);
                } else {
                    tip->removeFromParent();
                }
            }
        } else if (auto target = data->target.lock()) {
            eng::TweenManager::instance().killTweensOf(target.get());
            target->setY(data->keptY);
        }
    } catch (const eng::StoreError&) {
        // The hint has left the map already; a failing store or marker must not stop the caller.
    } catch (const eng::GameError&) {
    }
}

void TipManager::removeTipByUI(const eng::DisplayObject* tip) {
    for (const auto& d : _nameToTipMap)
        if (d->tip.get() == tip) {
            // The name is copied because removeTip drops the record that owns it, and the return
            // ends a walk over a list that has just changed.
            std::string name = d->name;
            removeTip(name);
            return;
        }
}

void TipManager::removeAllTip() {
    // Names are gathered first, since each removal changes the list.
    std::vector<std::string> names;
    for (const auto& d : _nameToTipMap) names.push_back(d->name);
    for (const auto& n : names) removeTip(n, false, false);
}

void TipManager::resetForTests() {
    auto all = _nameToTipMap;
    // Clearing the list alone would leave frame watches registered and targets hopping.
    for (const auto& d : all) dropQuietly(d);
    _nameToTipMap.clear();
    _doNotShowAgainTipMap.clear();
    _fading.clear();
    _watchedScopes.clear();
}

}  // namespace tc

/*
 * Keeps a dispatcher's listeners in one list and carries an event along its route, calling them in
 * priority order. Each entry is shared and has a removed flag, so an invoke working through its
 * own copy of the list notices a removal made meanwhile. dispatchEvent fixes the route and runs
 * invoke on its nodes; invoke decides entry by entry whether the listener may still run, then
 * prunes dead ones. Adding, removing and pruning tell listenerCountChanged when a type gains its
 * first listener or loses its last.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <atomic>

namespace eng {

// All anonymous listeners share one owner address, and the counter makes their keys differ: "a:1",
// then "a:2". A copy of the returned value still matches its entry. No life token is set, so such
// a listener ends only by removal or with its scope.
Listener anonymous(std::function<void(Event&)> fn) {
    static std::atomic<unsigned long long> counter{0};
    Listener l;
    static const char anonOwner = 0;
    l.owner = &anonOwner;
    l.key = "a:" + std::to_string(++counter);
    l.fn = std::move(fn);
    return l;
}

EventDispatcher::~EventDispatcher() = default;

// A scope that can no longer be locked counts as cancelled. Entries added in the root scope have
// hasScope false and depend on their owner alone.
bool EventDispatcher::entryDead(const Entry& e) const {
    if (e.removed || !e.listener.alive()) return true;
    if (e.hasScope) {
        auto s = e.scope.lock();
        if (!s || s->cancelled()) return true;
    }
    return false;
}

void EventDispatcher::addOnceListener(const std::string& type, Listener listener, int priority, bool useCapture) {
    addListenerEntry(type, std::move(listener), priority, useCapture, true);
}

void EventDispatcher::addEventListener(const std::string& type, Listener listener, int priority, bool useCapture) {
    addListenerEntry(type, std::move(listener), priority, useCapture, false);
}

void EventDispatcher::addListenerEntry(const std::string& type, Listener listener, int priority, bool useCapture, bool once) {
    if (!listener.fn) return;
    for (auto& e : _entries) {
        if (!e->removed && e->type == type && e->capture == useCapture && e->listener.sameAs(listener)) {
            // A live twin wins: the second add is dropped even when its priority or once flag
            // differs. A dead twin is flagged and gives way to the new entry, which records the
            // present scope.
            if (!entryDead(*e)) return;
            e->removed = true;
        }
    }
    // Asked before the insert, so the hook below hears only of a change from none to some.
    bool wasListening = hasEventListener(type);
    auto entry = std::make_shared<Entry>();
    entry->type = type;
    entry->listener = std::move(listener);
    entry->priority = priority;
    entry->capture = useCapture;
    entry->once = once;
    ScopePtr scope = Scope::current();
    entry->hasScope = scope != Scope::root();
    entry->scope = scope;
    // Insert after every entry of equal or higher priority.
    auto pos = std::find_if(_entries.begin(), _entries.end(), [&](const std::shared_ptr<Entry>& e) {
        // The list mixes types, so entries of other types are passed over. With priorities 5, 0, 0
        // for this type, a new 3 goes before the first 0 and a new 0 after the last.
        return e->type == type && e->priority < priority;
    });
    _entries.insert(pos, std::move(entry));
    std::erase_if(_entries, [](const std::shared_ptr<Entry>& e) { return e->removed; });
    if (!wasListening) listenerCountChanged(type, true);
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener, bool useCapture) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        auto& e = *it;
        if (!e->removed && e->type == type && e->capture == useCapture && e->listener.sameAs(listener)) {
            // The flag outlives the erase in the copy a running invoke holds, which is how that
            // invoke knows to skip the entry.
            e->removed = true;
            _entries.erase(it);
            if (!hasEventListener(type)) listenerCountChanged(type, false);
            return;
        }
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    for (const auto& e : _entries)
        if (e->type == type && !entryDead(*e)) return true;
    return false;
}

void EventDispatcher::removeAllEventListeners() {
    // Types are gathered first and reported after the list is empty, so a hook that asks
    // hasEventListener gets false.
    std::vector<std::string> types;
    for (auto& e : _entries) {
        e->removed = true;
        if (std::find(types.begin(), types.end(), e->type) == types.end()) types.push_back(e->type);
    }
    _entries.clear();
    for (const auto& t : types) listenerCountChanged(t, false);
}

void EventDispatcher::invoke(Event& event, bool capturePhase) {
    // The list is copied when the event reaches this node: listeners added now wait for the next
    // event, listeners removed now are skipped.
    std::vector<std::shared_ptr<Entry>> copy;
    for (const auto& e : _entries)
        if (e->type == event.type() && e->capture == capturePhase) copy.push_back(e);
    if (copy.empty()) return;
    bool pruned = false;
    for (const auto& e : copy) {
        // Ends the calls on this node at once; the gentler _stopped is tested by dispatchEvent
        // between nodes.
        if (event._stoppedNow) break;
        if (entryDead(*e)) {
            pruned = true;
            continue;
        }
        Object* owner = e->listener.ownerObject;
        // Holds the owner through the call, since the listener may drop the last other reference
        // to it.
        std::shared_ptr<Object> keep = owner ? owner->pinIfOwned() : nullptr;
        // An owner in the middle of its destruction is as good as gone.
        if (owner && !keep && owner->dying()) continue;
        if (e->once) {
            // Flagged before the call, so a nested dispatch of the same type from inside the
            // listener cannot run it again.
            e->removed = true;
            pruned = true;
        }
        // Set per listener: a nested dispatch of a clone may run inside a listener.
        event._currentTarget = this;
        // The listener runs in the scope it was added in, not the one the dispatching code happens
        // to be in.
        if (e->hasScope || !Scope::rootIsCurrent()) {
            ScopeGuard guard(e->hasScope ? e->scope.lock() : nullptr);
            e->listener.fn(event);
        } else {
            e->listener.fn(event);
        }
    }
    if (pruned) {
        std::size_t before = _entries.size();
        std::erase_if(_entries, [this](const std::shared_ptr<Entry>& e) {
            if (!entryDead(*e)) return false;
            e->removed = true;
            return true;
        });
        // A nested dispatch may already have pruned and reported; an unchanged size then prevents
        // a second report.
        if (_entries.size() != before && !hasEventListener(event.type())) listenerCountChanged(event.type(), false);
    }
}

bool EventDispatcher::dispatchEvent(Event& incoming) {
    std::shared_ptr<Event> fresh;
    Event* ev = &incoming;
    // A listener may pass on the event it is handling. The clone keeps the outer dispatch's target
    // and phase intact, and the result returned is the clone's.
    if (incoming._dispatched) {
        fresh = incoming.clone();
        ev = fresh.get();
        ev->_stopped = ev->_stoppedNow = ev->_defaultPrevented = false;
    }
    Event& event = *ev;
    event._dispatched = true;
    event._target = this;
    // Kept alive through the dispatch when shared-owned; a dispatcher on the stack, or one that
    // dispatches from its own constructor or destructor, is dispatched on as it is.
    std::shared_ptr<Object> self = pinIfOwned();
    std::vector<std::shared_ptr<EventDispatcher>> route;
    // The route is fixed and held before any listener runs, so moving nodes meanwhile does not
    // change it. For root > panel > button: capture visits root and panel, then button is the
    // target, then bubbling visits panel and root.
    collectAncestors(route);  // root first

    event._phase = Event::Phase::Capturing;
    for (auto& node : route) {
        if (event._stopped) break;
        node->invoke(event, true);
    }
    if (!event._stopped) {
        event._phase = Event::Phase::AtTarget;
        invoke(event, false);
    }
    if (event._bubbles) {
        event._phase = Event::Phase::Bubbling;
        for (auto it = route.rbegin(); it != route.rend(); ++it) {
            if (event._stopped) break;
            (*it)->invoke(event, false);
        }
    }
    event._phase = Event::Phase::None;
    event._currentTarget = nullptr;
    return !event._defaultPrevented;
}

bool EventDispatcher::dispatch(const std::string& type, bool bubbles) {
    Event e(type, bubbles);
    return dispatchEvent(e);
}

}  // namespace eng

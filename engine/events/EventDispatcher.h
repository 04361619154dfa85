#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/time/Scope.h"

namespace eng {

// Listeners per type, higher priority first and equal priority in order added. Each listener
// records the scope current when it was added; a cancelled scope's listeners are skipped and
// dropped. Display objects extend dispatch to a target-then-ancestors route.
class EventDispatcher : public Object {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override;

    void addEventListener(const std::string& type, Listener listener, int priority = 0, bool useCapture = false);
    // A one-shot listener: it is removed just before its first call, so it runs at most once.
    // It is still found and removed by the same identity as any other listener.
    void addOnceListener(const std::string& type, Listener listener, int priority = 0, bool useCapture = false);
    void removeEventListener(const std::string& type, const Listener& listener, bool useCapture = false);
    bool hasEventListener(const std::string& type) const;
    // True when this object or, for display objects, an ancestor listens for the type.
    virtual bool willTrigger(const std::string& type) const { return hasEventListener(type); }
    void removeAllEventListeners();

    // Dispatches to this object (and, for display objects, along the route). An event that was
    // dispatched before is cloned first. Returns false when the default was prevented.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(const std::shared_ptr<Event>& event) { return dispatchEvent(*event); }
    bool dispatchEvent(Event&& event) { return dispatchEvent(static_cast<Event&>(event)); }
    // Shorthand for a plain event of the given type.
    bool dispatch(const std::string& type, bool bubbles = false);

protected:
    // Route for display objects: ancestors from the root down, excluding this.
    virtual void collectAncestors(std::vector<std::shared_ptr<EventDispatcher>>& out) { (void)out; }
    // Hook so display objects can track enterFrame listeners.
    virtual void listenerCountChanged(const std::string& type, bool nowListening) {
        (void)type;
        (void)nowListening;
    }
    void invoke(Event& event, bool capturePhase);

private:
    struct Entry {
        std::string type;
        Listener listener;
        int priority;
        bool capture;
        std::weak_ptr<Scope> scope;
        bool hasScope;
        bool once = false;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    void addListenerEntry(const std::string& type, Listener listener, int priority, bool useCapture, bool once);
    bool entryDead(const Entry& e) const;
};

}  // namespace eng

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"

namespace eng {

// The listeners one owner added to other dispatchers, taken off together: by clear() or when
// the Subscriptions goes with its owner. A member of the owner, so a teardown reads
// `_subs.clear();` instead of listing each listener again:
//
//     _subs.add(_homeBtn, MouseEvent::CLICK, on(this, &Level::onHomeClick));
//     _subs.add(stage, "dianji", on(this, &Level::onDianji));
//     ...
//     _subs.clear();  // or nothing: the destructor does it
//
// A listener that must stop before its owner goes is taken off alone with remove(). A dispatcher
// that has gone first is skipped (its listeners went with it). Adding the same (dispatcher,
// type, listener) twice records it once, as the dispatcher itself keeps it once.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { clear(); }

    void add(EventDispatcher& target, const std::string& type, Listener listener, int priority = 0, bool useCapture = false);
    // A one-shot listener: it comes off by itself after its call, or with the others.
    void addOnce(EventDispatcher& target, const std::string& type, Listener listener, int priority = 0, bool useCapture = false);
    // A null target adds nothing (for parts that a piece of art may lack).
    template <class D>
    void add(const std::shared_ptr<D>& target, const std::string& type, Listener listener, int priority = 0, bool useCapture = false) {
        if (target) add(static_cast<EventDispatcher&>(*target), type, std::move(listener), priority, useCapture);
    }
    template <class D>
    void addOnce(const std::shared_ptr<D>& target, const std::string& type, Listener listener, int priority = 0,
                 bool useCapture = false) {
        if (target) addOnce(static_cast<EventDispatcher&>(*target), type, std::move(listener), priority, useCapture);
    }

    // Takes one listener off now; the others stay.
    void remove(EventDispatcher& target, const std::string& type, const Listener& listener, bool useCapture = false);
    template <class D>
    void remove(const std::shared_ptr<D>& target, const std::string& type, const Listener& listener, bool useCapture = false) {
        if (target) remove(static_cast<EventDispatcher&>(*target), type, listener, useCapture);
    }
    // Takes every listener still recorded off, each once; the record is empty after.
    void clear();
    // How many are recorded (one-shot listeners that have run included until the next clear).
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

private:
    struct Entry {
        EventDispatcher* target;
        std::weak_ptr<void> life;
        std::string type;
        Listener listener;
        bool capture;
    };
    void record(EventDispatcher& target, const std::string& type, const Listener& listener, bool useCapture);
    static bool gone(const Entry& e);
    std::vector<Entry> _entries;
};

}  // namespace eng

/*
 * Remembers which listeners an owner put on which dispatchers, so that clear() can take them off
 * together. Adding records first and then registers with the dispatcher, and a life token in each
 * entry tells whether its dispatcher still exists.
 */
#include "engine/events/Subscriptions.h"

#include <algorithm>

namespace eng {

// The token is tested first: target is a raw pointer and may be read only while the token lives.
bool Subscriptions::gone(const Entry& e) { return e.life.expired() || e.target->dying(); }

void Subscriptions::record(EventDispatcher& target, const std::string& type, const Listener& listener, bool useCapture) {
    // Entries of a gone dispatcher do not count as twins, as a new dispatcher may have the same
    // address.
    for (const auto& e : _entries)
        if (e.target == &target && !gone(e) && e.type == type && e.capture == useCapture && e.listener.sameAs(listener)) return;
    _entries.push_back({&target, target.lifeToken(), type, listener, useCapture});
}

void Subscriptions::add(EventDispatcher& target, const std::string& type, Listener listener, int priority, bool useCapture) {
    record(target, type, listener, useCapture);
    target.addEventListener(type, std::move(listener), priority, useCapture);
}

void Subscriptions::addOnce(EventDispatcher& target, const std::string& type, Listener listener, int priority, bool useCapture) {
    record(target, type, listener, useCapture);
    target.addOnceListener(type, std::move(listener), priority, useCapture);
}

void Subscriptions::remove(EventDispatcher& target, const std::string& type, const Listener& listener, bool useCapture) {
    std::erase_if(_entries, [&](const Entry& e) {
        return e.target == &target && e.type == type && e.capture == useCapture && e.listener.sameAs(listener);
    });
    // The record is dropped in either case; a dispatcher already in destruction is not called.
    if (!target.dying()) target.removeEventListener(type, listener, useCapture);
}

void Subscriptions::clear() {
    // Taken out first: a removal may reach code that adds or clears again.
    std::vector<Entry> entries;
    entries.swap(_entries);
    for (const auto& e : entries)
        if (!gone(e)) e.target->removeEventListener(e.type, e.listener, e.capture);
}

}  // namespace eng

#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace eng {

// A listener is identified by (owner, key): adding the same pair twice has no effect and removal
// finds it again. A listener whose owner has died is never called.
struct Listener {
    const void* owner = nullptr;
    std::string key;
    std::weak_ptr<void> life;
    bool hasLife = false;
    Object* ownerObject = nullptr;
    std::function<void(Event&)> fn;

    bool sameAs(const Listener& o) const { return owner == o.owner && key == o.key; }
    bool alive() const { return !hasLife || !life.expired(); }
};

namespace detail {
template <class M>
std::string methodKey(M m) {
    std::string k(sizeof(M), '\0');
    std::memcpy(k.data(), &m, sizeof(M));
    return "m:" + k;
}
}  // namespace detail

// A member function of a live object, e.g. on(this, &Button::onClick). The event is cast to the
// method's parameter type; an event of another type is not delivered.
template <class T, class E>
Listener on(T* self, void (T::*method)(E&)) {
    Listener l;
    l.owner = self;
    l.key = detail::methodKey(method);
    if constexpr (std::is_base_of_v<Object, T>) {
        l.life = self->lifeToken();
        l.hasLife = true;
        l.ownerObject = self;
    }
    l.fn = [self, method](Event& e) {
        if constexpr (std::is_same_v<E, Event>) {
            (self->*method)(e);
        } else if (auto* typed = dynamic_cast<E*>(&e)) {
            (self->*method)(*typed);
        }
    };
    return l;
}

// A function keyed by (owner, tag), e.g. on(this, "close", [..](Event&){..}).
template <class F>
Listener on(const Object* owner, std::string tag, F fn) {
    Listener l;
    l.owner = owner;
    l.key = "t:" + tag;
    l.life = owner->lifeToken();
    l.hasLife = true;
    l.ownerObject = const_cast<Object*>(owner);
    l.fn = [fn = std::move(fn)](Event& e) { fn(e); };
    return l;
}

// An anonymous listener with a fresh identity; keep the returned value to remove it.
Listener anonymous(std::function<void(Event&)> fn);

}  // namespace eng

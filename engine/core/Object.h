#pragma once
#include <memory>
#include <string>

#include "engine/core/GameError.h"
#include "engine/core/TypeName.h"

namespace eng {

// Base of everything that listeners, timers and tweens may point back to. The life token is made
// in the constructor, so a weak link to it is valid even before a shared_ptr owns the object;
// callbacks check it and are skipped once the object is gone.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) : std::enable_shared_from_this<Object>(), _life(std::make_shared<char>(0)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    std::weak_ptr<void> lifeToken() const { return _life; }
    // Whether token is this object's own life token (one taken from it earlier).
    bool hasLifeToken(const std::weak_ptr<void>& token) const { return !token.owner_before(_life) && !_life.owner_before(token); }
    // A strong link to this object. Throws GameError naming the object when nothing shares it:
    // still inside its constructor, never given to a shared_ptr, or already being destroyed.
    std::shared_ptr<Object> pin() {
        if (auto self = weak_from_this().lock()) return self;
        throw GameError("Cannot take a shared link to " + describe() + ": " +
                        (dying() ? "it is being destroyed" : "nothing owns it yet (it is still being made, or it is not held by a shared_ptr)"));
    }
    // As pin(), but empty instead of throwing. Only for code that may legitimately run while the
    // owner is gone or not there (teardown in destructors, guards that skip a dead object).
    std::shared_ptr<Object> pinIfOwned() { return weak_from_this().lock(); }
    // How messages name this object, class first.
    virtual std::string describe() const { return "an object of class " + typeName(*this); }
    // True while a shared-owned object is being destroyed (its last owner let go, its destructors
    // run): callbacks must not reach it any more, although its life token still stands.
    bool dying() const {
        std::weak_ptr<const Object> w = weak_from_this();
        std::weak_ptr<const Object> never;
        bool wasShared = w.owner_before(never) || never.owner_before(w);
        return wasShared && w.expired();
    }

private:
    std::shared_ptr<char> _life = std::make_shared<char>(0);
};

// A callable that runs only while its owner lives, and keeps a shared-owned owner alive while it
// runs (so the callback may drop the owner's last other link). Use it instead of a hand-written
// weak_ptr + lock or raw pointer + life-token pair.
template <class F>
auto guarded(const Object* owner, F fn) {
    return [owner, life = owner->lifeToken(), fn = std::move(fn)](auto&&... args) {
        if (life.expired() || owner->dying()) return;
        std::shared_ptr<Object> keep = const_cast<Object*>(owner)->pinIfOwned();
        fn(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace eng

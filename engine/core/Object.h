#pragma once
#include <memory>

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
    // A strong link while the object is shared-owned, else empty.
    std::shared_ptr<Object> pin() { return weak_from_this().lock(); }

private:
    std::shared_ptr<char> _life = std::make_shared<char>(0);
};

// A callable that runs only while its owner lives.
template <class F>
auto guarded(const Object* owner, F fn) {
    return [life = owner->lifeToken(), fn = std::move(fn)](auto&&... args) {
        if (life.expired()) return;
        fn(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace eng

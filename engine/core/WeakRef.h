#pragma once
#include <memory>

namespace eng {

// A link to an Object that does not own it: get() is null once the object is gone. Works for
// objects that no shared_ptr owns (yet), unlike weak_ptr.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : _object(object) {
        if (object) _life = object->lifeToken();
    }

    T* get() const { return _life.expired() ? nullptr : _object; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* _object = nullptr;
    std::weak_ptr<void> _life;
};

}  // namespace eng

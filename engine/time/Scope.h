#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Scope;
using ScopePtr = std::shared_ptr<Scope>;

// A lifetime that owns what a module made: timers, delayed calls, frame listeners, tweens, sound
// channels and listeners on long-lived objects record the scope that was current when they were
// made. Cancelling the scope makes all of them inert at once; callbacks run with their scope current.
class Scope : public std::enable_shared_from_this<Scope> {
public:
    explicit Scope(std::string name = {}, ScopePtr parent = nullptr);
    ~Scope();

    static ScopePtr root();
    static ScopePtr current();
    // Cheap test for hot paths: no module scope is current.
    static bool rootIsCurrent();
    static ScopePtr create(std::string name, ScopePtr parent = current());

    const std::string& name() const { return _name; }
    ScopePtr parent() const { return _parent.lock(); }
    bool cancelled() const;  // this or any ancestor cancelled

    // Runs once when the scope is cancelled (registration on a cancelled scope runs at once).
    void onCancel(std::function<void()> fn);
    void cancel();

    // Per-scope services, such as the behaviour registry of a module.
    template <class T>
    std::shared_ptr<T> service() const {
        for (const auto& s : _services)
            if (auto p = std::dynamic_pointer_cast<T>(s)) return p;
        return nullptr;
    }
    template <class T>
    void setService(std::shared_ptr<T> s) {
        _services.push_back(std::static_pointer_cast<ServiceBase>(s));
    }
    // Looks a service up here, then in the ancestors.
    template <class T>
    std::shared_ptr<T> findService() const {
        for (const Scope* s = this; s; s = s->_parent.lock().get())
            if (auto p = s->service<T>()) return p;
        return nullptr;
    }

    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };

private:
    friend class ScopeGuard;
    std::string _name;
    std::weak_ptr<Scope> _parent;
    bool _cancelled = false;
    std::vector<std::function<void()>> _onCancel;
    std::vector<std::weak_ptr<Scope>> _children;
    std::vector<std::shared_ptr<ServiceBase>> _services;
};

// Makes a scope current for the guard's lifetime.
class ScopeGuard {
public:
    explicit ScopeGuard(ScopePtr s);
    ~ScopeGuard();
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    ScopePtr _prev;
    int _uncaught;
};

}  // namespace eng

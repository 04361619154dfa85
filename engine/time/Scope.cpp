/*
 * Keeps one current scope in a static slot, which ScopeGuard swaps and restores, and passes
 * cancellation down the tree of scopes. Parents and children hold each other weakly, so whoever
 * uses a scope must keep it alive.
 */
#include "engine/time/Scope.h"

#include <exception>

#include "engine/time/ErrorBoundary.h"

namespace eng {

namespace {
// Empty means that the root is current; a guard given a null scope relies on this.
ScopePtr& currentSlot() {
    static ScopePtr cur;
    return cur;
}
}  // namespace

Scope::Scope(std::string name, ScopePtr parent) : _name(std::move(name)), _parent(parent) {}
Scope::~Scope() = default;

namespace {
const ScopePtr& rootSlot() {
    static ScopePtr r = std::make_shared<Scope>("root");
    return r;
}
}  // namespace

ScopePtr Scope::root() { return rootSlot(); }

ScopePtr Scope::current() {
    auto& c = currentSlot();
    return c ? c : root();
}

bool Scope::rootIsCurrent() {
    const auto& c = currentSlot();
    return !c || c == rootSlot();
}

ScopePtr Scope::create(std::string name, ScopePtr parent) {
    auto s = std::make_shared<Scope>(std::move(name), parent);
    if (parent) {
        // Children are kept weakly and pruned here, so making many short scopes does not pile up.
        std::erase_if(parent->_children, [](const std::weak_ptr<Scope>& c) { return c.expired(); });
        parent->_children.push_back(s);
        // A child made under a cancelled parent missed that parent's pass over its children, so it
        // is cancelled here.
        if (parent->cancelled()) s->cancel();
    }
    return s;
}

bool Scope::cancelled() const {
    for (const Scope* s = this; s; s = s->_parent.lock().get())
        if (s->_cancelled) return true;
    return false;
}

void Scope::onCancel(std::function<void()> fn) {
    if (_cancelled) {
        fn();
        return;
    }
    _onCancel.push_back(std::move(fn));
}

void Scope::cancel() {
    if (_cancelled) return;
    // Set before the callbacks, so a nested cancel() returns at once and a late onCancel runs
    // immediately. Own callbacks run before the children are cancelled.
    _cancelled = true;
    // A callback may release the last reference to this scope.
    auto keep = weak_from_this().lock();
    auto fns = std::move(_onCancel);
    _onCancel.clear();
    for (auto& f : fns) f();
    auto kids = std::move(_children);
    _children.clear();
    for (auto& k : kids)
        if (auto c = k.lock()) c->cancel();
}

ScopeGuard::ScopeGuard(ScopePtr s) : _prev(currentSlot()), _uncaught(std::uncaught_exceptions()) {
    currentSlot() = std::move(s);
}

ScopeGuard::~ScopeGuard() {
    // Comparing counts ignores an error that was already unwinding when the guard was made. This
    // must come before the slot is restored, while current() is still the guard's scope.
    if (std::uncaught_exceptions() > _uncaught && ErrorBoundary::active()) ErrorBoundary::noteUnwinding(Scope::current());
    currentSlot() = std::move(_prev);
}

}  // namespace eng

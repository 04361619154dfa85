/*
 * Keeps the behaviours attached to display objects, one entry for each, and starts and ends them.
 * addProperty() sets id and target and then calls init; the removals dispose the behaviour and
 * then forget() its entry. A DISPOSED event also leads to forget(), by way of onDisposed(), so
 * entries can vanish while a disposal is still running. Lookups by id or target prune() first, so
 * behaviours with a lost target or a cancelled scope are not found.
 */
#include "property/PropertyRegistry.h"

#include <algorithm>

#include "engine/core/GameError.h"
#include "property/PropertyManager.h"

namespace tc {

void PropertyRegistry::addProperty(const eng::DisplayObjectPtr& target, const PropertyPtr& property, const std::string& key) {
    if (!target) throw eng::GameError("The target ui should not be null!");
    if (!property) return;
    prune();
    std::string id = key;
    if (id.empty()) id = PropertyManager::nextGeneratedId();
    else removeProperty(id);

    if (!holds(property.get())) {
        Entry e;
        e.property = property;
        eng::ScopePtr scope = eng::Scope::current();
        // Entries added under the root scope or the registry's own scope are not tied to a scope;
        // those from another scope are pruned once it is cancelled or gone.
        e.hasScope = scope != eng::Scope::root() && scope != _ownScope.lock();
        e.scope = scope;
        _entries.push_back(std::move(e));
    }
    {
        // The registry's own listener must outlive the scope of whichever module made the call.
        eng::ScopeGuard guard(_ownScope.lock());
        property->addEventListener(PropertyBase::DISPOSED, eng::on(this, &PropertyRegistry::onDisposed));
    }
    // init comes last because behaviours read ui() there to attach their listeners; with no target
    // set they would attach none.
    property_internal::setId(*property, id);
    property_internal::setUi(*property, target);
    property_internal::init(*property);
}

void PropertyRegistry::removeProperty(const std::string& key) {
    if (key.empty()) return;
    prune();
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [&](const Entry& e) { return property_internal::id(*e.property) == key; });
    if (it == _entries.end()) return;
    // A copy, since the disposal may erase the entry and invalidate the iterator.
    PropertyPtr p = it->property;
    disposeQuietly(*p);
    forget(p.get());
}

void PropertyRegistry::removeProperty(const eng::DisplayObject* target) {
    if (!target) return;
    prune();
    // Collected first, because disposals erase from _entries, which would break a loop running
    // over it.
    std::vector<PropertyPtr> on;
    for (const auto& e : _entries)
        if (e.property->ui().get() == target) on.push_back(e.property);
    for (const auto& p : on) {
        // One that ended during an earlier disposal of this loop is not disposed twice.
        if (!holds(p.get())) continue;
        disposeQuietly(*p);
        forget(p.get());
    }
}

void PropertyRegistry::removeProperty(const PropertyPtr& property) {
    if (!property) return;
    disposeQuietly(*property);
    forget(property.get());
}

PropertyPtr PropertyRegistry::getProperty(const std::string& id) {
    prune();
    for (const auto& e : _entries)
        if (property_internal::id(*e.property) == id) return e.property;
    return nullptr;
}

void PropertyRegistry::dispose() {
    prune();
    std::vector<PropertyPtr> all;
    for (const auto& e : _entries) all.push_back(e.property);
    for (const auto& p : all) {
        // An exception here leaves the loop, so the behaviours not yet reached stay registered.
        property_internal::dispose(*p);
        forget(p.get());
    }
    _entries.clear();
}

void PropertyRegistry::dropAll() {
    auto entries = std::move(_entries);
    _entries.clear();
    for (auto& e : entries) e.property->removeEventListener(PropertyBase::DISPOSED, eng::on(this, &PropertyRegistry::onDisposed));
}

std::size_t PropertyRegistry::size() {
    prune();
    return _entries.size();
}

bool PropertyRegistry::holds(const PropertyBase* property) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.property.get() == property; });
}

void PropertyRegistry::onDisposed(eng::Event& e) {
    auto* p = dynamic_cast<PropertyBase*>(e.target());
    if (p) forget(p);
}

void PropertyRegistry::forget(const PropertyBase* property) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.property.get() == property; });
    if (it == _entries.end()) return;
    // The entry may hold the last reference, and the behaviour is still needed after the erase.
    PropertyPtr keep = it->property;
    _entries.erase(it);
    keep->removeEventListener(PropertyBase::DISPOSED, eng::on(this, &PropertyRegistry::onDisposed));
}

void PropertyRegistry::prune() {
    // Keeps the pruned behaviours alive until erase_if has finished, so none is destroyed while
    // the list is being changed.
    std::vector<PropertyPtr> gone;
    std::erase_if(_entries, [&](const Entry& e) {
        bool lost = property_internal::targetLost(*e.property);
        if (!lost && e.hasScope) {
            auto s = e.scope.lock();
            lost = !s || s->cancelled();
        }
        if (lost) gone.push_back(e.property);
        return lost;
    });
    for (auto& p : gone) p->removeEventListener(PropertyBase::DISPOSED, eng::on(this, &PropertyRegistry::onDisposed));
}

// Catches eng::GameError only; an exception of another type passes on to the caller.
void PropertyRegistry::disposeQuietly(PropertyBase& p) {
    try {
        property_internal::dispose(p);
    } catch (const eng::GameError&) {
        // A failing disposal still ends the entry; the caller only asked for it to be gone.
    }
}

}  // namespace tc

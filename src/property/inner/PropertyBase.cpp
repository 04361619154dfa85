/*
 * Holds a behaviour's weak link to its target and opens the protected set-up and disposal calls to
 * property_internal.
 */
#include "property/inner/PropertyBase.h"

namespace tc {

PropertyBase::PropertyBase() = default;
PropertyBase::~PropertyBase() = default;

void PropertyBase::init() {}

void PropertyBase::dispose() {
    // Cleared before the dispatch, so the target no longer gets this event and only the
    // behaviour's own listeners hear it.
    _ui.reset();
    _hasUi = false;
    dispatch(DISPOSED);
}

const std::string& property_internal::id(const PropertyBase& p) { return p._id; }
void property_internal::setId(PropertyBase& p, std::string id) { p._id = std::move(id); }
void property_internal::setUi(PropertyBase& p, const eng::DisplayObjectPtr& ui) {
    p._ui = ui;
    p._hasUi = ui != nullptr;
}
void property_internal::init(PropertyBase& p) { p.init(); }
bool property_internal::weak(const PropertyBase& p) { return p.weak(); }
void property_internal::dispose(PropertyBase& p) { p.dispose(); }
// The flag tells a destroyed target from one never set, as the weak pointer looks expired in both
// cases.
bool property_internal::targetLost(const PropertyBase& p) { return p._hasUi && p._ui.expired(); }

}  // namespace tc

/*
 * One map, built at first use, holds the values for the whole process; set() replaces an earlier
 * value, and get() looks up without creating an entry.
 */
#include "engine/device/HostSlot.h"

#include <map>

namespace eng {

namespace {
std::map<std::string, Value>& slots() {
    static std::map<std::string, Value> s;
    return s;
}
}  // namespace

void HostSlot::set(const std::string& name, Value value) { slots()[name] = std::move(value); }

Value HostSlot::get(const std::string& name) {
    auto it = slots().find(name);
    return it == slots().end() ? Value() : it->second;
}

void HostSlot::remove(const std::string& name) { slots().erase(name); }

void HostSlot::clear() { slots().clear(); }

}  // namespace eng

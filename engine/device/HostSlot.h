#pragma once
#include <string>

#include "engine/core/Value.h"

namespace eng {

// The process-wide slot a host fills by name and the game reads at any time. A host's service
// function stands there as a callback value taking (request name, data) and returning its answer.
class HostSlot {
public:
    static void set(const std::string& name, Value value);
    // None when nothing stands under the name.
    static Value get(const std::string& name);
    static void remove(const std::string& name);
    static void clear();
};

}  // namespace eng

#pragma once
#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace tc {

// How the services layer reads loosely typed host answers.
struct HostValues {
    // None, false, 0, NaN and the empty text are false; anything else is true.
    static bool truthy(const eng::Value& v);
    // None stays none; a text as it is; a number in its shortest decimal form; others as text.
    static std::optional<std::string> text(const eng::Value& v);
};

}  // namespace tc

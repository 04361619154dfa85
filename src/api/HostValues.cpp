/*
 * Turns loosely typed host answers into a yes or no, or into optional text.
 */
#include "api/HostValues.h"

#include <charconv>
#include <cmath>

namespace tc {

bool HostValues::truthy(const eng::Value& v) {
    using T = eng::Value::Type;
    switch (v.type()) {
        case T::None: return false;
        case T::Bool:
        case T::Int:
        case T::Double: return v.asBool();
        case T::Text: return !v.asText().empty();
        // A record counts as true even when it has no fields.
        default: return true;
    }
}

std::optional<std::string> HostValues::text(const eng::Value& v) {
    if (v.isNone()) return std::nullopt;
    if (v.isText()) return v.asText();
    if (v.type() == eng::Value::Type::Double) {
        double d = v.asNumber();
        // std::to_chars would write "nan" and "inf", so these values get their spelling here.
        if (std::isnan(d)) return std::string("NaN");
        if (std::isinf(d)) return std::string(d > 0 ? "Infinity" : "-Infinity");
        char buf[64];
        // Gives the shortest text that reads back as the same number: 3.0 becomes "3", 0.1 becomes
        // "0.1".
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
        if (ec == std::errc()) return std::string(buf, end);
    }
    return v.toText();
}

}  // namespace tc

#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// Programming and art errors: carries the fixed message the game defines, byte for byte.
class GameError : public std::runtime_error {
public:
    explicit GameError(const std::string& message) : std::runtime_error(message) {}
};

// A name in double quotes, as error messages show names.
inline std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

}  // namespace eng

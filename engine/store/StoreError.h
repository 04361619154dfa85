#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// A store or codec could not do what was asked (bad bytes, no key, a refused write).
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace eng

#pragma once
#include <string>

namespace eng {

// Something whose numeric properties tweens can read and write by name.
class Tweenable {
public:
    virtual ~Tweenable() = default;
    virtual bool getProperty(const std::string& prop, double& out) const = 0;
    virtual bool setProperty(const std::string& prop, double v) = 0;
};

}  // namespace eng

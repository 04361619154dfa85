#pragma once
#include <string>

namespace eng {

// Something whose numeric properties tweens can read and write. A tween resolves each property
// name once, when it is made, into the index it then reads and writes by.
class Tweenable {
public:
    virtual ~Tweenable() = default;
    // The property's index, or -1 when the object has no property of that name.
    virtual int tweenProperty(const std::string& name) const = 0;
    virtual double tweenValue(int property) const = 0;
    virtual void setTweenValue(int property, double v) = 0;
    // How errors name the object.
    virtual std::string describe() const = 0;

    // By name; false for a name the object does not have.
    bool getProperty(const std::string& name, double& out) const {
        int p = tweenProperty(name);
        if (p < 0) return false;
        out = tweenValue(p);
        return true;
    }
    bool setProperty(const std::string& name, double v) {
        int p = tweenProperty(name);
        if (p < 0) return false;
        setTweenValue(p, v);
        return true;
    }
};

}  // namespace eng

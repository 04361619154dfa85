#pragma once
#include <chrono>

namespace eng {

// The one source of time, in milliseconds. Tests use ManualClock and move it by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

class ManualClock : public Clock {
public:
    double now() const override { return _now; }
    void set(double ms) { _now = ms; }
    void advance(double ms) { _now += ms; }

private:
    double _now = 0;
};

class SystemClock : public Clock {
public:
    double now() const override {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

}  // namespace eng

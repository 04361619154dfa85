#pragma once
#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/TimerEvent.h"

namespace eng {

// A repeating timer: "timer" every delay ms, "timerComplete" after repeatCount ticks
// (0: forever). Made in a module scope, it falls silent when the scope is cancelled.
class Timer : public EventDispatcher {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    double delay() const { return _delay; }
    void setDelay(double ms);
    int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int n) { _repeatCount = n; }
    int currentCount() const { return _count; }
    // A timer of a cancelled scope has stopped for good.
    bool running() const { return _running && !(_scope && _scope->cancelled()); }

    void start();
    void stop();
    void reset();  // stop and set the count back to 0

private:
    void schedule();
    void tick();
    double _delay;
    int _repeatCount;
    int _count = 0;
    bool _running = false;
    FrameLoop::CallId _pending = 0;
    ScopePtr _scope;
};

}  // namespace eng

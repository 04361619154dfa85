/*
 * Repeats by booking one delayed call at a time, each tick booking the next. _pending holds that
 * call's id, or 0 when none is booked.
 */
#include "engine/time/Timer.h"

#include <algorithm>

namespace eng {

Timer::Timer(double delayMs, int repeatCount) : _delay(std::max(1.0, delayMs)), _repeatCount(repeatCount), _scope(Scope::current()) {}

Timer::~Timer() {
    if (_pending) FrameLoop::instance().cancelCall(_pending);
}

void Timer::setDelay(double ms) {
    _delay = std::max(1.0, ms);
    if (_running) {
        FrameLoop::instance().cancelCall(_pending);
        schedule();
    }
}

void Timer::start() {
    if (_running) return;
    if (_scope && _scope->cancelled()) return;
    _running = true;
    schedule();
}

void Timer::stop() {
    _running = false;
    if (_pending) FrameLoop::instance().cancelCall(_pending);
    _pending = 0;
}

void Timer::reset() {
    stop();
    _count = 0;
}

void Timer::schedule() {
    ScopeGuard g(_scope);
    std::weak_ptr<void> life = lifeToken();
    _pending = FrameLoop::instance().callLater(_delay, [this, life] {
        if (life.expired()) return;
        _pending = 0;
        tick();
    });
}

void Timer::tick() {
    if (!_running) return;
    auto keep = pinIfOwned();
    ++_count;
    bool done = _repeatCount > 0 && _count >= _repeatCount;
    // Settled before the listeners hear of the tick: stop() or setDelay() from a listener acts on
    // the call just booked, and on the last tick a listener may start() again. The count is kept,
    // so without reset() such a restart ends after one more tick.
    if (done) _running = false;
    else schedule();
    TimerEvent t(TimerEvent::TIMER);
    dispatchEvent(t);
    if (done) {
        TimerEvent c(TimerEvent::TIMER_COMPLETE);
        dispatchEvent(c);
    }
}

}  // namespace eng

#pragma once
#include "engine/events/Event.h"

namespace eng {

// What a Timer dispatches: "timer" at every tick, "timerComplete" after the last one.
class TimerEvent : public EventOf<TimerEvent> {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";
    using EventOf::EventOf;
};

}  // namespace eng

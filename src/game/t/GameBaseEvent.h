#pragma once
#include <string>

#include "engine/events/Event.h"

namespace tc {

// The scene event between the scenes and the main flow; the shell sends it without bubbling.
class GameBaseEvent : public eng::EventOf<GameBaseEvent> {
public:
    // Sent by the main flow to its own scenes only.
    static constexpr const char* ALL_INITIALIZED = "t_allInitialized";
    static constexpr const char* START_GAME = "t_startGame";
    static constexpr const char* GO_BACK = "t_goBack";
    static constexpr const char* LEVEL_SELECTED = "t_levelSelected";

    explicit GameBaseEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : EventOf(std::move(type), bubbles, cancelable) {}
};

}  // namespace tc

/*
 * Names the kinds of pointer event and carries one event's data to its listeners. Positions are
 * given at construction, while buttonDown starts false and is filled in by Stage::sendMouse before
 * dispatch.
 */
#pragma once
#include "engine/events/Event.h"

namespace eng {

// Pointer event: bubbles, carries the stage position and the position in the target's space.
class MouseEvent : public EventOf<MouseEvent> {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* RELEASE_OUTSIDE = "releaseOutside";

    MouseEvent(std::string type, double stageX, double stageY, double localX = 0, double localY = 0, bool bubbles = true)
        : EventOf(std::move(type), bubbles), stageX(stageX), stageY(stageY), localX(localX), localY(localY) {}

    double stageX, stageY;
    // Left at 0 unless the sender passes them; Stage::sendMouse first converts the stage point
    // into the target's own space.
    double localX, localY;
    bool buttonDown = false;
};

}  // namespace eng

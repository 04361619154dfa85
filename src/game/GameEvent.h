/*
 * Defines an event that pairs a type name with an optional value, both set at construction. The
 * sender picks one of the constants as the type, and listeners registered for that text read the
 * value through data().
 */
#pragma once
#include <string>

#include "engine/core/Value.h"
#include "engine/events/Event.h"

namespace tc {

// The life-cycle event between a loaded module's document and the shell; it bubbles up the
// display tree to the loader module that holds the document.
class GameEvent : public eng::EventOf<GameEvent> {
public:
    // Senders and listeners meet by this text alone, so a changed value breaks whoever still uses
    // the old one as a literal.
    static constexpr const char* LEVEL_GO_HOME = "ge_levelGoHome";
    static constexpr const char* LEVEL_QUIT = "ge_levelQuit";
    static constexpr const char* LEVEL_RESET = "ge_levelReset";
    static constexpr const char* NEXT_LEVEL = "ge_nextLevel";
    static constexpr const char* LEVEL_START = "ge_levelStart";
    static constexpr const char* LEVEL_COMPLETE = "ge_levelComplete";
    static constexpr const char* LEVEL_PRE_COMPLETE = "ge_levelPreComplete";
    static constexpr const char* SMART_GAME_START = "ge_smartGameStart";
    static constexpr const char* SMART_GAME_EXIT = "ge_smartGameExit";
    static constexpr const char* SMART_GAME_SUCCESS = "ge_smartGameSuccess";
    static constexpr const char* SMART_GAME_FAIL = "ge_smartGameFail";
    // These four begin with "gobrix_" rather than "ge_", so a test on the "ge_" prefix does not
    // cover the whole set.
    static constexpr const char* GOBRIX_VIDEO_AD_SHOW = "gobrix_videoAdShow";
    static constexpr const char* GOBRIX_VIDEO_AD_CLOSE = "gobrix_videoAdClose";
    static constexpr const char* GOBRIX_INTERSITIAL_AD_SHOW = "gobrix_intersitialAdShow";
    static constexpr const char* GOBRIX_INTERSITIAL_AD_CLOSE = "gobrix_intersitialAdClose";

    // Bubbling is on by default because the listener sits above the sender in the display tree;
    // with false, the loader module would not hear an event sent from the document.
    explicit GameEvent(std::string type, eng::Value data = {}, bool bubbles = true, bool cancelable = true)
        : EventOf(std::move(type), bubbles, cancelable), _data(std::move(data)) {}

    // The reference lives only as long as the event, so a listener that needs the value later must
    // copy it.
    const eng::Value& data() const { return _data; }

private:
    eng::Value _data;
};

}  // namespace tc

#pragma once
#include <memory>

#include "engine/events/EventDispatcher.h"

namespace tc {

// The app-wide event channel: one instance for the main program and every module.
class GlobalEventDispacher : public eng::EventDispatcher {
public:
    static constexpr const char* START_STAGE_SNAPSHOT = "startStageSnapshot";
    static constexpr const char* END_STAGE_SNAPSHOT = "endStageSnapshot";

    // Only this class's own source can make a Token, so no second channel can be made.
    struct Token;
    explicit GlobalEventDispacher(const Token&);

    static const std::shared_ptr<GlobalEventDispacher>& instance();
};

}  // namespace tc

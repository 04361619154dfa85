#pragma once
#include <memory>

#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"

namespace tc {

// The well-done popup's drawn clip, bound by the names of its four optional buttons.
class WellDoneUI : public eng::Sprite {
public:
    static constexpr const char* REPLAY = "replay_mc";
    static constexpr const char* HOME = "home_mc";
    static constexpr const char* NEXT = "next_mc";
    static constexpr const char* CLOSE = "close_mc";

    explicit WellDoneUI(eng::ContainerPtr clip);

    const eng::ContainerPtr& clip() const { return ui; }

protected:
    eng::ContainerPtr ui;
    eng::TimelineClipPtr replayMC;
    eng::TimelineClipPtr homeMC;
    eng::TimelineClipPtr nextMC;
    eng::TimelineClipPtr closeMC;
};

}  // namespace tc

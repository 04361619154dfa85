#pragma once
#include <memory>

#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"

namespace tc {

// The start scene's drawn clip, bound by the names of its children; every child is optional.
class StartSceneUI : public eng::Sprite {
public:
    static constexpr const char* REN = "ren_mc";
    static constexpr const char* TITLE = "title_mc";
    static constexpr const char* START = "start_mc";
    static constexpr const char* MUTE = "mute_mc";
    static constexpr const char* RATE_ME = "rateMe_mc";

    explicit StartSceneUI(eng::ContainerPtr clip);

    const eng::ContainerPtr& clip() const { return ui; }
    const eng::TimelineClipPtr& startButton() const { return startMC; }

protected:
    eng::ContainerPtr ui;
    eng::ContainerPtr renMC;
    eng::ContainerPtr titleMC;
    eng::TimelineClipPtr startMC;
    eng::TimelineClipPtr muteMC;
    eng::TimelineClipPtr rateMeMC;
    eng::DisplayObjectPtr miniGame;
    eng::DisplayObjectPtr appStore;
};

}  // namespace tc

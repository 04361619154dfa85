#pragma once
#include <memory>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"

namespace tc {

// The level select's drawn clip, bound by the names of its children: level buttons "level_N"
// on the clip or on its pages "page_N", the home and mute buttons and the widget placeholders.
class LevelsSceneUI : public eng::Sprite {
public:
    static constexpr const char* LEVEL_PREFIX = "level_";
    static constexpr const char* PAGE_PREFIX = "page_";
    static constexpr const char* MUTE = "mute_mc";
    static constexpr const char* HOME = "home_mc";

    // Throws "关卡元素(level_N)设置错误!" for the first number without a button.
    explicit LevelsSceneUI(eng::ContainerPtr clip);

    const eng::ContainerPtr& clip() const { return ui; }
    const std::vector<eng::TimelineClipPtr>& levelButtons() const { return levelsUI; }

protected:
    eng::ContainerPtr ui;
    // The button numbered N stands at N - 1.
    std::vector<eng::TimelineClipPtr> levelsUI;
    std::vector<eng::TimelineClipPtr> pagesUI;
    eng::TimelineClipPtr muteMC;
    eng::TimelineClipPtr homeMC;
    eng::DisplayObjectPtr miniGame;
    eng::DisplayObjectPtr appStore;

private:
    void collectLevels(const eng::Container& from);
};

}  // namespace tc

/*
 * Finds the parts of the level select by name inside a scene clip. Level buttons may lie on the
 * scene itself or on its numbered pages, and all go into one list where level N sits at index N -
 * 1. The list is checked for gaps only after the last page, since numbers may be spread over
 * several pages.
 */
#include "game/t/LevelsSceneUI.h"

#include <cctype>
#include <string>

#include "engine/core/GameError.h"
#include "game/t/PromoWidgets.h"

namespace tc {

namespace {
// The number of a "level_N" name; 0 for any other name.
std::size_t levelNumber(const std::string& name) {
    const std::string prefix = LevelsSceneUI::LEVEL_PREFIX;
    // A bare prefix has no number and gives 0, as does a name with other characters after the
    // digits.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    std::size_t n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        n = n * 10 + static_cast<std::size_t>(name[i] - '0');
        if (n > 100000) return 0;  // no drawing holds that many buttons
    }
    return n;
}
}  // namespace

LevelsSceneUI::LevelsSceneUI(eng::ContainerPtr clip) : ui(std::move(clip)) {
    if (!ui) throw eng::GameError("LevelsSceneUI: no scene clip");
    addChild(ui);
    collectLevels(*ui);
    for (int k = 1;; ++k) {
        auto page = ui->child<eng::TimelineClip>(PAGE_PREFIX + std::to_string(k));
        // Pages must be numbered without a gap: with pages 1, 2 and 4, the search ends at 3 and
        // page 4 is not read.
        if (!page) break;
        pagesUI.push_back(page);
        collectLevels(*page);
    }
    // Buttons 1 and 3 alone leave an empty place at index 1, and the error names level_2. A scene
    // with no level buttons passes.
    for (std::size_t i = 0; i < levelsUI.size(); ++i)
        if (!levelsUI[i]) throw eng::GameError("关卡元素(level_" + std::to_string(i + 1) + ")设置错误!");
    muteMC = ui->child<eng::TimelineClip>(MUTE);
    homeMC = ui->child<eng::TimelineClip>(HOME);
    miniGame = PromoWidgets::replaceMiniGame(*ui);
    appStore = PromoWidgets::replaceAppStore(*ui);
}

void LevelsSceneUI::collectLevels(const eng::Container& from) {
    for (const auto& child : from.children()) {
        std::size_t n = levelNumber(child->name());
        if (n == 0) continue;
        auto button = std::dynamic_pointer_cast<eng::TimelineClip>(child);
        // A child with a level name that is not a timeline clip is skipped and does not fill its
        // place.
        if (!button) continue;
        // Growing the list leaves empty places for lower numbers, so buttons can be met in any
        // order.
        if (levelsUI.size() < n) levelsUI.resize(n);
        // A number drawn twice: the later button takes the place.
        levelsUI[n - 1] = button;
    }
}

}  // namespace tc

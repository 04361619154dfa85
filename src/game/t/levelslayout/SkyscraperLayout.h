#pragma once
#include "engine/core/Object.h"
#include "engine/display/MouseEvent.h"
#include "game/t/levelslayout/LayoutBase.h"
#include "game/t/levelslayout/LayoutTypes.h"

namespace tc {

// One tall page holding every level button, centred across the stage and standing on its bottom
// edge; a page taller than the stage is dragged up and down, and a refresh glides the first level
// not completed towards the stage's vertical middle.
class SkyscraperLayout : public LayoutBase {
public:
    static constexpr double GLIDE_SECONDS = 0.8;
    static constexpr double GLIDE_DELAY = 0.5;

    std::int32_t type() const override { return LayoutTypes::SKYSCRAPER; }
    void layout(const std::vector<PageItemPtr>& pages, const std::vector<LevelItemPtr>& levels) override;
    void refreshUI(const LevelItemPtr& item) override;

private:
    void onPagePress(eng::MouseEvent& e);
    void onStageRelease(eng::MouseEvent& e);
    eng::Object _life;
};

}  // namespace tc

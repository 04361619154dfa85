#pragma once
#include "game/t/levelslayout/LayoutBase.h"
#include "game/t/levelslayout/LayoutTypes.h"

namespace tc {

// Shows the first page fitted to the stage's width (less a margin) and centred on both axes.
class CenterLayout : public LayoutBase {
public:
    static constexpr double MARGIN_PX = 20;

    std::int32_t type() const override { return LayoutTypes::CENTER; }
    void layout(const std::vector<PageItemPtr>& pages, const std::vector<LevelItemPtr>& levels) override;
};

}  // namespace tc

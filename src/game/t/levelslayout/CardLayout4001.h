#pragma once
#include "game/t/levelslayout/LayoutBase.h"
#include "game/t/levelslayout/LayoutTypes.h"

namespace tc {

// Sizes every level button as a card of a grid and centres the grid on the first page; no motion
// and no input of its own.
class CardLayout4001 : public LayoutBase {
public:
    static constexpr double PAGE_TOP_PX = 10;
    static constexpr double HEIGHT_MARGIN_PX = 80;
    static constexpr double WIDTH_MARGIN_PX = 40;
    static constexpr double CARD_MARGIN_PX = 10;
    static constexpr double GAP_PX = 10;

    // The grid's shape and limits for n cards on the present stage.
    struct Grid {
        int rows = 0, columns = 0;
        double usableHeight = 0, rowHeight = 0, cardHeightLimit = 0;
        double usableWidth = 0, columnWidth = 0, cardWidthLimit = 0;
        double gapAcross = 0, gapDown = 0;
    };
    static Grid gridFor(int n);

    std::int32_t type() const override { return LayoutTypes::CARD4001; }
    void layout(const std::vector<PageItemPtr>& pages, const std::vector<LevelItemPtr>& levels) override;
};

}  // namespace tc

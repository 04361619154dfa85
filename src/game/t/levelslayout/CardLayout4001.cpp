/*
 * Arranges all the level cards at once in a centred grid on the first page. gridFor turns the
 * number of cards and the stage size into rows, columns and size limits for a card. layout then
 * fits and places the cards row by row from (0, 0), measuring the grid as it goes, and last shifts
 * them all to the middle of the stage.
 */
#include "game/t/levelslayout/CardLayout4001.h"

#include <algorithm>
#include <cmath>

#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"

namespace tc {

CardLayout4001::Grid CardLayout4001::gridFor(int n) {
    const double W = GameInfo::stageOriginalWidth, H = GameInfo::stageOriginalHeight, d = GameInfo::dpiScaleFactor;
    Grid g;
    if (n <= 0) return g;
    // A stage that is not wider than high gets at most two columns: five cards make rows of 2, 2
    // and 1 there, and of 3 and 2 on a wide stage.
    g.rows = H < W ? (n <= 3 ? 1 : 2) : (n + 1) / 2;
    g.columns = (n + g.rows - 1) / g.rows;
    g.usableHeight = std::trunc(H - LayoutUtils::screenHeightToFlashHeight(HEIGHT_MARGIN_PX * d));
    g.rowHeight = std::trunc(g.usableHeight / g.rows);
    g.cardHeightLimit = std::trunc(g.rowHeight - LayoutUtils::screenHeightToFlashHeight(CARD_MARGIN_PX * d));
    g.usableWidth = std::trunc(W - LayoutUtils::screenWidthToFlashWidth(WIDTH_MARGIN_PX * d));
    g.columnWidth = std::trunc(g.usableWidth / g.columns);
    g.cardWidthLimit = std::trunc(g.columnWidth - LayoutUtils::screenWidthToFlashWidth(CARD_MARGIN_PX * d));
    g.gapAcross = LayoutUtils::screenWidthToFlashWidth(GAP_PX * d);
    g.gapDown = LayoutUtils::screenHeightToFlashHeight(GAP_PX * d);
    return g;
}

void CardLayout4001::layout(const std::vector<PageItemPtr>& p, const std::vector<LevelItemPtr>& l) {
    startOnFirstPage(p, l, PAGE_TOP_PX);
    const double W = GameInfo::stageOriginalWidth, H = GameInfo::stageOriginalHeight;

    const int n = static_cast<int>(levels->size());
    if (n == 0) return;
    const Grid g = gridFor(n);
    double rowTop = 0, gridWidth = 0;
    for (int first = 0; first < n; first += g.columns) {
        double cursor = 0, rowHeight = 0;
        for (int k = first; k < std::min(n, first + g.columns); ++k) {
            const auto& level = (*levels)[k];
            if (!level || !level->ui()) continue;
            auto& card = *level->ui();
            if (H > W) LayoutUtils::adjustWidthTo(card, g.cardWidthLimit);
            else LayoutUtils::adjustHeightTo(card, g.cardHeightLimit);
            // Each shrink keeps the proportions and only makes the card smaller, so the second
            // cannot undo the first: a card 300 by 240 against limits of 200 and 240 becomes 200
            // by 160.
            if (card.height() > g.cardHeightLimit) {
                double s = g.cardHeightLimit / card.height();
                card.setScaleX(card.scaleX() * s);
                card.setScaleY(card.scaleY() * s);
            }
            if (card.width() > g.cardWidthLimit) {
                double s = g.cardWidthLimit / card.width();
                card.setScaleX(card.scaleX() * s);
                card.setScaleY(card.scaleY() * s);
            }
            card.setX(cursor + card.width() / 2);
            card.setY(rowTop + card.height() / 2);
            rowHeight = std::max(rowHeight, std::trunc(card.height()));
            cursor += card.width() + g.gapAcross;
        }
        // The cursor carries a gap after the last card: two cards 200 wide with a gap of 10 leave
        // it at 420, for a row of 410.
        gridWidth = std::max(gridWidth, cursor - g.gapAcross);
        rowTop += rowHeight + g.gapDown;
    }
    const double gridHeight = rowTop - g.gapDown;
    // One shift serves all the cards, so a shorter last row stays aligned to the left.
    const double dx = W / 2 - gridWidth / 2, dy = H / 2 - gridHeight / 2;
    for (const auto& level : *levels) {
        if (!level || !level->ui()) continue;
        level->ui()->setX(level->ui()->x() + dx);
        level->ui()->setY(level->ui()->y() + dy);
    }
}

}  // namespace tc

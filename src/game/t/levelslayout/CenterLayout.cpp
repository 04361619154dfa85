/*
 * Scales the first page before centring it, because both offsets are worked out from its fitted
 * width and height.
 */
#include "game/t/levelslayout/CenterLayout.h"

#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"

namespace tc {

void CenterLayout::layout(const std::vector<PageItemPtr>& p, const std::vector<LevelItemPtr>& l) {
    LayoutBase::layout(p, l);
    _currentPage = firstPage();
    const auto& page = _currentPage->ui();
    double w = GameInfo::stageOriginalWidth, h = GameInfo::stageOriginalHeight;
    // The margin is the total for both sides: 20 px leaves 10 px at each edge.
    LayoutUtils::adjustWidthTo(*page, w - LayoutUtils::screenWidthToFlashWidth(MARGIN_PX * GameInfo::dpiScaleFactor));
    page->setX(w / 2 - page->width() / 2);
    page->setY(h / 2 - page->height() / 2);
    removeFurtherPages();
}

}  // namespace tc

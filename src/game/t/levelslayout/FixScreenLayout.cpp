/*
 * Puts the first page at its parent's origin without scaling it, and throws through firstPage()
 * when there is none.
 */
#include "game/t/levelslayout/FixScreenLayout.h"

namespace tc {

void FixScreenLayout::layout(const std::vector<PageItemPtr>& p, const std::vector<LevelItemPtr>& l) {
    LayoutBase::layout(p, l);
    _currentPage = firstPage();
    const auto& page = _currentPage->ui();
    page->setVisible(true);
    page->setX(0);
    page->setY(0);
    removeFurtherPages();
}

}  // namespace tc

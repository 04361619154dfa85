/*
 * Holds the steps the layouts share: storing the lists, finding the first page, detaching the
 * others and fitting cards. firstPage() reads the stored list, so the lists must be stored before
 * it is called.
 */
#include "game/t/levelslayout/LayoutBase.h"

#include <cmath>

#include "engine/core/GameError.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"

namespace tc {

void LayoutBase::layout(const std::vector<PageItemPtr>& p, const std::vector<LevelItemPtr>& l) {
    pages = p;
    levels = l;
}

PageItemPtr LayoutBase::firstPage() const {
    if (!pages || pages->empty() || !pages->front() || !pages->front()->ui()) throw eng::GameError(NO_FIRST_PAGE);
    return pages->front();
}

void LayoutBase::removeFurtherPages() const {
    if (!pages) return;
    // Detached pages stay in the stored list; only the display tree loses them.
    for (std::size_t i = 1; i < pages->size(); ++i) {
        const auto& page = (*pages)[i];
        if (!page || !page->ui()) continue;
        page->ui()->removeFromParent();
    }
}

void LayoutBase::startOnFirstPage(const std::vector<PageItemPtr>& p, const std::vector<LevelItemPtr>& l, double pageTopPx) {
    // The qualified call runs the base version; a virtual call would re-enter the derived layout()
    // that called this.
    LayoutBase::layout(p, l);
    _currentPage = firstPage();
    const auto& page = _currentPage->ui();
    page->setX(0);
    page->setY(LayoutUtils::screenHeightToFlashHeight(pageTopPx * GameInfo::dpiScaleFactor));
    removeFurtherPages();
}

LayoutBase::CardBox LayoutBase::cardBox(double sideMarginPx, double heightMarginPx) {
    const double W = GameInfo::stageOriginalWidth, H = GameInfo::stageOriginalHeight, d = GameInfo::dpiScaleFactor;
    // The side margin is taken off twice, once per edge, but the height margin is the total for
    // top and bottom.
    return {W - 2 * LayoutUtils::screenWidthToFlashWidth(sideMarginPx * d),
            std::trunc(H - LayoutUtils::screenHeightToFlashHeight(heightMarginPx * d))};
}

void LayoutBase::fitCard(eng::DisplayObject& card, const CardBox& box) {
    // Drops the scale left by an earlier fit.
    card.setScaleX(1);
    card.setScaleY(1);
    LayoutUtils::adjustWidthTo(card, box.width);
    if (card.height() > box.heightLimit) {
        // A limit of 300 and a height of 400 give k = 0.75, which also narrows the card to three
        // quarters of its width.
        double k = box.heightLimit / card.height();
        card.setScaleX(card.scaleX() * k);
        card.setScaleY(card.scaleY() * k);
    }
}

// Compares pointers, so an equal but separate item is not found.
int LayoutBase::indexOf(const LevelItemPtr& item) const {
    if (!levels || !item) return -1;
    for (std::size_t i = 0; i < levels->size(); ++i)
        if ((*levels)[i] == item) return static_cast<int>(i);
    return -1;
}

}  // namespace tc

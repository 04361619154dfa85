#include "game/t/levelslayout/LayoutBase.h"

#include "engine/core/GameError.h"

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
    for (std::size_t i = 1; i < pages->size(); ++i) {
        const auto& page = (*pages)[i];
        if (!page || !page->ui()) continue;
        page->ui()->removeFromParent();
    }
}

int LayoutBase::indexOf(const LevelItemPtr& item) const {
    if (!levels || !item) return -1;
    for (std::size_t i = 0; i < levels->size(); ++i)
        if ((*levels)[i] == item) return static_cast<int>(i);
    return -1;
}

}  // namespace tc

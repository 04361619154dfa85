/*
 * Keeps the pages in the display tree, with only the current one visible at rest, and slides
 * between neighbours. An arrow click runs slide(), which records the coming page in _nextPage or
 * _previousPage and starts two tweens. When the leaving page's tween ends, slideDone() changes the
 * current page and clears both pointers, which lets the next slide begin.
 */
#include "game/t/levelslayout/MultipleScenesLayout.h"

#include "engine/anim/TweenManager.h"
#include "engine/assets/ClassSpace.h"
#include "engine/core/GameError.h"
#include "engine/display/MouseEvent.h"
#include "engine/events/Listener.h"
#include "game/t/GameConfigBase.h"
#include "game/t/levelslayout/PageArrow.h"
#include "layout/GameInfo.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

void MultipleScenesLayout::layout(const std::vector<PageItemPtr>& p, const std::vector<LevelItemPtr>& l) {
    // Checked before anything is stored or hidden, so a refused list changes nothing.
    if (p.size() < 2) throw eng::GameError(TOO_FEW_PAGES);
    LayoutBase::layout(p, l);
    for (const auto& page : p)
        if (page && page->ui()) page->ui()->setVisible(false);
    _currentPage = firstPage();
    const auto& first = _currentPage->ui();
    first->setVisible(true);
    first->setX(0);
    first->setY(0);

    _nextBtn = makeArrow(true);
    _previousBtn = makeArrow(false);
    if (eng::Container* holder = first->parentRaw()) {
        holder->addChild(_nextBtn);
        holder->addChild(_previousBtn);
    }
    refreshButtons();
}

std::shared_ptr<eng::Container> MultipleScenesLayout::makeArrow(bool next) const {
    const std::string& configured = next ? GameConfigBase::NEXT_PAGE_ARROW : GameConfigBase::PREVIOUS_PAGE_ARROW;
    // The built-in picture points right, so it is turned for the previous arrow. A configured
    // class is used as it comes, without turning.
    std::shared_ptr<eng::Container> arrow = configured.empty() ? PageArrow::makeBuiltIn(!next)
                                                               : eng::ClassSpace::current()->create<eng::Container>(configured);
    PageArrow::setSize(*arrow);
    PageArrow::placeAtEdge(*arrow, next);
    PropertyManager::addProperty(arrow, std::make_shared<ButtonProperty>());
    // makeArrow() is const, but the click handler must change the page.
    auto* self = const_cast<MultipleScenesLayout*>(this);
    arrow->addEventListener(eng::MouseEvent::CLICK, eng::on(&_life, next ? "next" : "previous", [self, next](eng::Event&) {
                                if (next) self->nextPage();
                                else self->previousPage();
                            }));
    return arrow;
}

// Finds the current page by pointer; -1 when there is no list or no match.
int MultipleScenesLayout::currentIndex() const {
    if (!pages) return -1;
    for (std::size_t i = 0; i < pages->size(); ++i)
        if ((*pages)[i] == _currentPage) return static_cast<int>(i);
    return -1;
}

void MultipleScenesLayout::refreshButtons() {
    if (!pages || !_nextBtn || !_previousBtn) return;
    int i = currentIndex();
    PageArrow::setEnabled(*_nextBtn, i != static_cast<int>(pages->size()) - 1);
    PageArrow::setEnabled(*_previousBtn, i != 0);
}

void MultipleScenesLayout::nextPage() { slide(+1); }

void MultipleScenesLayout::previousPage() { slide(-1); }

void MultipleScenesLayout::slide(int step) {
    if (!pages) return;
    // One slide at a time: a press on either arrow while a page moves is ignored.
    if (_nextPage || _previousPage) return;
    int to = currentIndex() + step;
    // No wrapping round: a step past either end does nothing.
    if (to < 0 || to >= static_cast<int>(pages->size())) return;
    PageItemPtr leaving = _currentPage, coming = (*pages)[to];
    if (!leaving || !coming || !coming->ui()) return;
    (step > 0 ? _nextPage : _previousPage) = coming;
    double w = GameInfo::stageOriginalWidth;
    // On a stage 800 wide, a step of +1 starts the coming page at x = 800 and moves it to 0 while
    // the leaving page goes from 0 to -800.
    coming->ui()->setX(step > 0 ? w : -w);
    coming->ui()->setY(0);
    coming->ui()->setVisible(true);
    auto& tweens = eng::TweenManager::instance();
    tweens.to(coming->ui(), SLIDE_SECONDS, {{"x", 0}, {"y", 0}});
    eng::TweenOptions done;
    // The callback holds both page items, so they stay alive until the slide ends. One callback is
    // enough, as both tweens last equally long.
    done.onComplete = eng::guarded(&_life, [this, leaving, coming] { slideDone(leaving, coming); });
    tweens.to(leaving->ui(), SLIDE_SECONDS, {{"x", step > 0 ? -w : w}}, done);
}

void MultipleScenesLayout::slideDone(const PageItemPtr& leaving, const PageItemPtr& coming) {
    leaving->ui()->setVisible(false);
    // Must precede refreshButtons(), which finds the index through _currentPage.
    _currentPage = coming;
    _nextPage.reset();
    _previousPage.reset();
    refreshButtons();
}

}  // namespace tc

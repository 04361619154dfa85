/*
 * Keeps the level cards stacked at the middle of the stage and shows one of them at a time.
 * layout() fits and hides the cards, builds the arrows and makes the first turn. After that both
 * arrow clicks and refreshUI() go through setCurrentLevelIndex(), the one place that changes the
 * index, and it ignores requests while a card is turning in. The listeners, the delayed refresh
 * and the end of the turn are tied to _life.
 */
#include "game/t/levelslayout/CardLayout4002.h"

#include <cmath>

#include "engine/anim/TweenManager.h"
#include "engine/display/MouseEvent.h"
#include "engine/events/Listener.h"
#include "game/t/levelslayout/PageArrow.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

void CardLayout4002::layout(const std::vector<PageItemPtr>& p, const std::vector<LevelItemPtr>& l) {
    startOnFirstPage(p, l, PAGE_TOP_PX);
    const double W = GameInfo::stageOriginalWidth, H = GameInfo::stageOriginalHeight;
    const CardBox box = cardBox(SIDE_MARGIN_PX, HEIGHT_MARGIN_PX);
    for (const auto& level : *levels) {
        if (!level || !level->ui()) continue;
        auto& card = *level->ui();
        fitCard(card, box);
        card.setX(W / 2);
        card.setY(H / 2);
        // A card is made visible again only when setCurrentLevelIndex() turns it in.
        card.setVisible(false);
    }
    setUpArrows();
    // The index starts at -1, so this first call counts as a forward turn with no card leaving. It
    // comes after setUpArrows() because it refreshes the arrows.
    setCurrentLevelIndex(0);
}

void CardLayout4002::setUpArrows() {
    // The engine projects every turned card about its own origin, which rests on the stage's
    // middle, so the page needs no projection centre of its own.
    _nextBtn = makeArrow(true);
    _previousBtn = makeArrow(false);
    if (eng::Container* holder = _currentPage->ui()->parentRaw()) {
        holder->addChild(_nextBtn);
        holder->addChild(_previousBtn);
    }
    refreshButtons();
}

std::shared_ptr<eng::Container> CardLayout4002::makeArrow(bool next) {
    auto arrow = PageArrow::makeBuiltIn(!next);
    PageArrow::setSize(*arrow);
    PageArrow::placeAtEdge(*arrow, next);
    PropertyManager::addProperty(arrow, std::make_shared<ButtonProperty>());
    arrow->addEventListener(eng::MouseEvent::CLICK, eng::on(&_life, next ? "next" : "previous", [this, next](eng::Event&) {
                                // The neighbour may lie outside the list; setCurrentLevelIndex()
                                // turns such an index down.
                                setCurrentLevelIndex(_currentLevelIndex + (next ? 1 : -1));
                            }));
    return arrow;
}

int CardLayout4002::levelCount() const { return levels ? static_cast<int>(levels->size()) : 0; }

void CardLayout4002::refreshButtons() {
    if (!_nextBtn || !_previousBtn) return;
    // With a single card, index 0 is both first and last, so both arrows go off.
    PageArrow::setEnabled(*_nextBtn, _currentLevelIndex != levelCount() - 1);
    PageArrow::setEnabled(*_previousBtn, _currentLevelIndex != 0);
}

void CardLayout4002::refreshUI(const LevelItemPtr& item) {
    // The index is looked up when the delay ends, not now. An item missing from the list gives -1,
    // which is refused there.
    eng::FrameLoop::instance().callLater(REFRESH_DELAY_MS,
                                         eng::guarded(&_life, [this, item] { setCurrentLevelIndex(indexOf(item)); }));
}

void CardLayout4002::setCurrentLevelIndex(int i) {
    if (_cardIsInEffect || i < 0 || i >= levelCount() || i == _currentLevelIndex) return;
    const auto& coming = (*levels)[i];
    if (!coming || !coming->ui()) return;
    const double W = GameInfo::stageOriginalWidth;
    // Going from card 1 to card 2 is forward: card 1 leaves to x = W at -60 degrees, while card 2
    // starts at x = 0 and 60 degrees. Going back mirrors both.
    const bool forward = i > _currentLevelIndex;
    auto& tweens = eng::TweenManager::instance();

    LevelItemPtr leaving = _currentLevelIndex >= 0 ? (*levels)[_currentLevelIndex] : nullptr;
    if (leaving && leaving->ui()) {
        eng::TweenOptions out;
        // Hidden once turned away, so the card takes no pointer input where it lay.
        out.onComplete = [card = std::weak_ptr<eng::TimelineClip>(leaving->ui())] {
            if (auto c = card.lock()) c->setVisible(false);
        };
        tweens.to(leaving->ui(), TURN_SECONDS,
                  {{"rotationY", forward ? -TURN_ANGLE : TURN_ANGLE}, {"x", forward ? W : 0}, {"z", TURN_DEPTH}, {"alpha", 0}},
                  out);
    }

    auto& card = *coming->ui();
    card.setVisible(true);
    card.setRotationY(forward ? TURN_ANGLE : -TURN_ANGLE);
    card.setX(forward ? 0 : W);
    card.setZ(TURN_DEPTH);
    card.setAlpha(0);
    eng::TweenOptions in;
    // With a card leaving, the turn in ends at 0.2 + 0.5 = 0.7 s, after the turn out at 0.5 s, so
    // _cardIsInEffect is cleared last.
    in.delay = leaving ? TURN_IN_DELAY : 0;
    in.onComplete = eng::guarded(&_life, [this] { _cardIsInEffect = false; });
    tweens.to(coming->ui(), TURN_SECONDS, {{"rotationY", 0}, {"x", W / 2}, {"z", 0}, {"alpha", 1}}, in);

    _cardIsInEffect = true;
    // Must be set before refreshButtons(), which reads it.
    _currentLevelIndex = i;
    refreshButtons();
}

}  // namespace tc

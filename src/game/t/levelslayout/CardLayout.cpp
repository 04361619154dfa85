/*
 * Lays the level cards in one row on the page and keeps one of them current. layout records each
 * card's full size and place in _cardsInfo, and setCurrentLevelIndex tweens from those records,
 * not from the live sizes, which may be in mid-tween. A press starts a drag and stage listeners
 * wait for its end; the release notes whether the finger really moved, for the click that follows,
 * and picks the current card. Drag, tap and refresh all end in setCurrentLevelIndex.
 */
#include "game/t/levelslayout/CardLayout.h"

#include <climits>
#include <cmath>

#include "engine/anim/TweenManager.h"
#include "engine/display/Stage.h"
#include "engine/events/Listener.h"
#include "engine/time/FrameLoop.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"

namespace tc {

namespace {
eng::Stage* stageOf(const eng::DisplayObject& page) {
    if (eng::Stage* s = page.stage()) return s;
    return GameInfo::stage.get();
}
}  // namespace

void CardLayout::layout(const std::vector<PageItemPtr>& p, const std::vector<LevelItemPtr>& l) {
    startOnFirstPage(p, l, PAGE_TOP_PX);
    const auto& page = _currentPage->ui();
    const double H = GameInfo::stageOriginalHeight;
    const CardBox box = cardBox(SIDE_MARGIN_PX, HEIGHT_MARGIN_PX);
    const double gap = LayoutUtils::screenWidthToFlashWidth(GAP_PX * GameInfo::dpiScaleFactor);
    double cursor = 0;
    _cardsInfo.clear();
    for (std::size_t i = 0; i < levels->size(); ++i) {
        const auto& level = (*levels)[i];
        if (!level || !level->ui()) {
            // An empty record keeps _cardsInfo in step with levels, so that one index serves both;
            // the row itself shows no hole.
            _cardsInfo.push_back({});
            continue;
        }
        auto& card = *level->ui();
        fitCard(card, box);
        card.setY(H / 2);
        // cursor is the left edge of the next card. With cards 300 wide and a gap of 4, the first
        // stands at 150, the cursor moves to 304 and the second stands at 454.
        card.setX(cursor + card.width() / 2);
        cursor = card.x() + card.width() / 2 + gap;
        _cardsInfo.push_back({card.width(), card.height(), card.x(), card.y()});
        // Ahead of the level button's own click handling, which a tap on a side card must not reach.
        card.addEventListener(eng::MouseEvent::CLICK, eng::on(&_life, "card", [this, i](eng::Event& e) {
                                  if (auto* m = dynamic_cast<eng::MouseEvent*>(&e)) levelUIClickHandler(*m, i);
                              }),
                              INT_MAX);
    }
    setCurrentLevelIndex(0);
    page->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(&_life, "press", [this](eng::Event& e) {
                               if (auto* m = dynamic_cast<eng::MouseEvent*>(&e)) onPagePress(*m);
                           }));
}

void CardLayout::refreshUI(const LevelItemPtr& item) {
    // The index is looked up when the delayed call runs; one outside the list changes nothing.
    eng::FrameLoop::instance().callLater(REFRESH_DELAY_MS,
                                         eng::guarded(&_life, [this, item] { setCurrentLevelIndex(indexOf(item)); }));
}

void CardLayout::setCurrentLevelIndex(int i) {
    if (!levels || i < 0 || i >= static_cast<int>(levels->size())) return;
    _currentLevelIndex = i;
    auto& tweens = eng::TweenManager::instance();
    const double W = GameInfo::stageOriginalWidth;
    const CardInfo& mid = _cardsInfo[i];
    // Brings the card's recorded centre to the stage's: W 800 and mid.x 454 give a page x of -54.
    tweens.to(_currentPage->ui(), PAGE_SECONDS, {{"x", W / 2 - mid.x}});
    if (const auto& card = (*levels)[i]; card && card->ui())
        tweens.to(card->ui(), CARD_SECONDS, {{"width", mid.w}, {"height", mid.h}, {"y", mid.y}, {"alpha", 1}});
    for (int n : {i + 1, i - 1}) {
        if (n < 0 || n >= static_cast<int>(levels->size())) continue;
        const auto& side = (*levels)[n];
        if (!side || !side->ui()) continue;
        const CardInfo& info = _cardsInfo[n];
        // A side card 400 high shrinks to 360 and moves down by 20, so its bottom edge stays where
        // it was.
        tweens.to(side->ui(), CARD_SECONDS,
                  {{"width", info.w * SIDE_SCALE}, {"height", info.h * SIDE_SCALE}, {"y", info.y + 0.05 * info.h}, {"alpha", SIDE_ALPHA}});
    }
}

void CardLayout::onPagePress(eng::MouseEvent& e) {
    const auto& page = _currentPage->ui();
    _startDragPoint = {e.stageX, e.stageY};
    // A running page tween would fight the drag over x.
    eng::TweenManager::instance().killTweensOf(page.get());
    const double W = GameInfo::stageOriginalWidth;
    // With W 800 and a page 2000 wide, x may run from -1800 to 600; the rectangle's zero height
    // holds y still.
    double left = W / 4 - page->width(), right = 3 * W / 4;
    page->startDrag(false, eng::Rect{left, page->y(), right - left, 0});
    listenToStage(true);
}

void CardLayout::listenToStage(bool on) {
    eng::Stage* stage = stageOf(*_currentPage->ui());
    if (!stage) return;
    // Adding and removing both build this listener anew, so its owner and its key "dragEnd" must
    // stay the same for the removal to find it.
    auto end = eng::on(&_life, "dragEnd", [this](eng::Event& e) {
        if (auto* m = dynamic_cast<eng::MouseEvent*>(&e)) onDragEnd(*m);
    });
    if (on) {
        stage->addEventListener(eng::MouseEvent::MOUSE_UP, end);
        stage->addEventListener(eng::MouseEvent::MOUSE_OUT, end);
    } else {
        stage->removeEventListener(eng::MouseEvent::MOUSE_UP, end);
        stage->removeEventListener(eng::MouseEvent::MOUSE_OUT, end);
    }
}

void CardLayout::onDragEnd(eng::MouseEvent& e) {
    _currentPage->ui()->stopDrag();
    listenToStage(false);
    double dx = e.stageX - _startDragPoint.x, dy = e.stageY - _startDragPoint.y;
    // A move of 6 by 8 is exactly 10 and still counts as a tap.
    _isDragged = std::sqrt(dx * dx + dy * dy) > DRAG_DISTANCE;
    checkDragResult();
}

void CardLayout::checkDragResult() {
    if (!levels || _currentLevelIndex < 0 || _currentLevelIndex >= static_cast<int>(levels->size())) return;
    const auto& card = (*levels)[_currentLevelIndex];
    if (!card || !card->ui()) return;
    const double W = GameInfo::stageOriginalWidth;
    eng::Point p = card->ui()->localToGlobal({0, 0});
    int last = static_cast<int>(levels->size()) - 1;
    // With W 800 the next card is taken below 360 and the previous one above 440; in between, or
    // at the ends of the row, the current card slides back.
    if (p.x < W / 2 - SNAP_DISTANCE && _currentLevelIndex < last) setCurrentLevelIndex(_currentLevelIndex + 1);
    else if (p.x > W / 2 + SNAP_DISTANCE && _currentLevelIndex > 0) setCurrentLevelIndex(_currentLevelIndex - 1);
    else setCurrentLevelIndex(_currentLevelIndex);
}

void CardLayout::levelUIClickHandler(eng::MouseEvent& e, std::size_t index) {
    if (_isDragged) return;
    if (static_cast<int>(index) == _currentLevelIndex) return;
    // Also holds back the card's later listeners; a tap on the middle card has returned above and
    // reaches them.
    e.stopImmediatePropagation();
    setCurrentLevelIndex(static_cast<int>(index));
}

}  // namespace tc

/*
 * Stands the page on the stage's bottom edge and moves it only vertically, by drag or by glide. A
 * press starts the drag and listens for the release on the stage; the release stops the drag and
 * removes that listener. Both ways keep a tall page between H - height and 0, so it covers the
 * stage from top to bottom.
 */
#include "game/t/levelslayout/SkyscraperLayout.h"

#include "engine/anim/TweenManager.h"
#include "engine/display/Stage.h"
#include "engine/events/Listener.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"

namespace tc {

namespace {
eng::Stage* stageOf(const eng::DisplayObject& page) {
    if (GameInfo::stage) return GameInfo::stage.get();
    return page.stage();
}
}  // namespace

void SkyscraperLayout::layout(const std::vector<PageItemPtr>& p, const std::vector<LevelItemPtr>& l) {
    LayoutBase::layout(p, l);
    _currentPage = firstPage();
    const auto& page = _currentPage->ui();
    LayoutUtils::adjustSize(*page);
    page->setX(GameInfo::stageOriginalWidth / 2 - page->width() / 2);
    page->setY(GameInfo::stageOriginalHeight - page->height());
    // Only a page taller than the stage starts above 0: a height of 1000 on a stage of 600 gives y
    // = -400. Other pages get no drag.
    if (page->y() < 0)
        page->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(&_life, "press", [this](eng::Event& e) {
                                   if (auto* m = dynamic_cast<eng::MouseEvent*>(&e)) onPagePress(*m);
                               }));
    removeFurtherPages();
}

void SkyscraperLayout::onPagePress(eng::MouseEvent&) {
    const auto& page = _currentPage->ui();
    // A press during a glide takes the page over from it, so the finger alone moves the page.
    eng::TweenManager::instance().killTweensOf(page.get());
    const double H = GameInfo::stageOriginalHeight;
    double top = H - page->height();
    // The zero width locks x. For that page y may run from -400 to 0.
    page->startDrag(false, eng::Rect{page->x(), top, 0, -top});
    // Listening on the stage catches a release outside the page too.
    if (eng::Stage* stage = stageOf(*page))
        stage->addEventListener(eng::MouseEvent::MOUSE_UP, eng::on(&_life, "release", [this](eng::Event& e) {
                                    if (auto* m = dynamic_cast<eng::MouseEvent*>(&e)) onStageRelease(*m);
                                }));
}

void SkyscraperLayout::onStageRelease(eng::MouseEvent&) {
    const auto& page = _currentPage->ui();
    page->stopDrag();
    if (eng::Stage* stage = stageOf(*page)) stage->removeEventListener(eng::MouseEvent::MOUSE_UP, eng::on(&_life, "release", [](eng::Event&) {}));
}

void SkyscraperLayout::refreshUI(const LevelItemPtr& item) {
    if (!_currentPage || !item || !item->ui()) return;
    const auto& page = _currentPage->ui();
    const double H = GameInfo::stageOriginalHeight;
    eng::Point p = item->ui()->localToGlobal({0, 0});
    // page->y() is measured in the parent's space, so the level's origin is brought into it before
    // the two are combined.
    if (eng::Container* holder = page->parentRaw()) p = holder->globalToLocal(p);
    // With H = 600, page y = -400 and the level at 100, the target is -200, which moves the level
    // down to 300.
    double target = page->y() + H / 2 - p.y;
    if (target > 0) target = 0;
    // This limit comes last so a page shorter than the stage keeps its place: at height 500 the
    // target ends at 100, on the bottom edge.
    if (target < H - page->height()) target = H - page->height();
    eng::TweenOptions glide;
    glide.delay = GLIDE_DELAY;
    glide.ease = eng::Ease::quadOut;
    eng::TweenManager::instance().to(page, GLIDE_SECONDS, {{"y", target}}, glide);
}

}  // namespace tc

/*
 * Moves a wide strip of tool pages by two independent means: x selects the page, while y parks the
 * strip below the stage or raises it to the bottom edge. Finishing a tool goes through advance(),
 * which parks, waits, shifts one page and rises. The plate has its own tween, driven by tool
 * statuses through toolHideDisplay(). Pending waits and tweens are shared state that release()
 * clears.
 */
#include "levels/common/PagedToolStrip.h"

#include <cmath>

#include "engine/anim/TweenManager.h"
#include "engine/time/FrameLoop.h"
#include "layout/LayoutUtils.h"
#include "levels/common/LevelSkeleton.h"
#include "modules/cure/ToolItem.h"
#include "modules/cure/ToolItemStatus.h"

namespace tc {

// The layout is kept by reference, so the row must outlive the strip, as the constexpr rows do.
// The height is read after the width adjustment and before park(), which needs it to work out the
// parked y.
PagedToolStrip::PagedToolStrip(const StripLayout& layout, eng::ContainerPtr strip) : _layout(layout), _strip(std::move(strip)) {
    LayoutUtils::adjustWidthTo(*_strip, _layout.pages * LevelSkeleton::W());
    _toolMcH = _strip->height();
    _originX = _layout.centred ? LevelSkeleton::W() / 2 : 0;
    _strip->setX(_originX);
    park();
    _plate = _strip->getChildByName(_layout.plateName);
    if (_plate) _toolPlateY = _plate->y();
}

PagedToolStrip::~PagedToolStrip() = default;

double PagedToolStrip::raisedY() const { return LevelSkeleton::H(); }
double PagedToolStrip::parkedY() const { return LevelSkeleton::H() + _toolMcH; }
double PagedToolStrip::pageWidth() const { return _strip->width() / _layout.pages; }

// Measured from the origin so that both layouts count from 1: with origin 0 and x = -2W the result
// is page 3; a centred strip at x = W / 2 is on page 1. Rounding absorbs small errors in x.
int PagedToolStrip::page() const { return 1 + static_cast<int>(std::lround((_originX - _strip->x()) / LevelSkeleton::W())); }

void PagedToolStrip::park() {
    // A waiting page move stays: parking only stops a rise.
    if (_riseTween) eng::TweenManager::instance().kill(_riseTween);
    _riseTween = nullptr;
    _strip->setY(parkedY());
}

void PagedToolStrip::rise(double delay, eng::EaseFn ease, std::function<void()> onUp) {
    eng::TweenOptions o;
    o.delay = delay;
    o.ease = ease;
    if (onUp) o.onComplete = eng::guarded(this, [onUp = std::move(onUp)] { onUp(); });
    _riseTween = eng::TweenManager::instance().to(_strip, RISE_SECONDS, {{"y", raisedY()}}, o);
}

// Both targets come from the y stored at construction, so an interrupted move adds no drift: a
// plate at y 100 and 80 high goes to 180 and back to 100.
void PagedToolStrip::toolHideDisplay(bool show) {
    if (!_plate) return;
    _plateDown = !show;
    double to = show ? _toolPlateY : _toolPlateY + _plate->height();
    eng::TweenManager::instance().killTweensOf(_plate.get());
    eng::TweenManager::instance().to(_plate, PLATE_SECONDS, {{"y", to}});
}

void PagedToolStrip::NextToTool() { _strip->setX(_strip->x() - pageWidth()); }

void PagedToolStrip::advance(bool movePage, std::function<void()> onUp) {
    // Every advance keeps its own wait, so page moves add up even when they overlap.
    park();
    auto& loop = eng::FrameLoop::instance();
    // The callback has to know its own call id, which exists only once callLater returns, so both
    // share this holder. The wait is (0.5 + 0.5) * 1000 = 1000 ms.
    auto id = std::make_shared<eng::FrameLoop::CallId>(0);
    *id = loop.callLater((WAIT_DELAY_SECONDS + WAIT_SECONDS) * 1000, eng::guarded(this, [this, id, movePage, onUp = std::move(onUp)] {
                             // Fired waits leave the list, so release() cancels only those still
                             // pending.
                             std::erase(_waits, *id);
                             if (movePage) NextToTool();
                             rise(0, eng::Ease::backOut, onUp);
                         }));
    _waits.push_back(*id);
}

void PagedToolStrip::back() {
    _strip->setX(_strip->x() + pageWidth());
    park();
    rise(0, eng::Ease::backOut);
}

void PagedToolStrip::toolStatusChangeHandler(CureEvent& e) {
    const auto& tool = e.toolItem();
    if (!tool) return;
    const std::string& status = tool->status();
    if (status == ToolItemStatus::DRAGGING) {
        toolHideDisplay(false);
        return;
    }
    if (status == ToolItemStatus::UNAVAILABLE) park();
    if (status == ToolItemStatus::NORMAL || status == ToolItemStatus::UNAVAILABLE) {
        bool always = raiseWhenHidden.count(tool->ui()->name()) > 0;
        if (always || tool->ui()->visible()) toolHideDisplay(true);
    }
}

void PagedToolStrip::toolAllDirtyCleanedHandler(CureEvent&) { advance(); }

void PagedToolStrip::release() {
    // Waits go first, since one that fired later would shift the page and start a new rise.
    for (auto id : _waits) eng::FrameLoop::instance().cancelCall(id);
    _waits.clear();
    _riseTween = nullptr;
    eng::TweenManager::instance().killTweensOf(_strip.get());
    if (_plate) eng::TweenManager::instance().killTweensOf(_plate.get());
}

}  // namespace tc

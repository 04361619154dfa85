#include "game/uistack/PushUIBySliding.h"

#include <cmath>

#include "engine/anim/TweenManager.h"
#include "engine/display/Stage.h"
#include "engine/time/Scope.h"
#include "layout/GameInfo.h"

namespace tc {

namespace {
// The design size; before the device facts are known, the size of the stage itself.
double designWidth() {
    if (std::isfinite(GameInfo::stageOriginalWidth)) return GameInfo::stageOriginalWidth;
    auto s = eng::Stage::current();
    return s ? s->stageWidth() : 0;
}
double designHeight() {
    if (std::isfinite(GameInfo::stageOriginalHeight)) return GameInfo::stageOriginalHeight;
    auto s = eng::Stage::current();
    return s ? s->stageHeight() : 0;
}
}  // namespace

PushUIBySliding::PushUIBySliding(eng::DisplayObjectPtr screen, bool uiToBitmap)
    : PushUIBase(std::move(screen)), _uiToBitmap(uiToBitmap) {}

PushUIBySliding::~PushUIBySliding() { freeSnapshot(); }

void PushUIBySliding::freeSnapshot() {
    if (!_snapshot) return;
    if (auto data = _snapshot->bitmapData()) data->dispose();
    removeChild(_snapshot.get());
    _snapshot.reset();
}

void PushUIBySliding::takeSnapshot() {
    freeSnapshot();
    if (!_ui) return;
    _ui->setVisible(true);
    int w = static_cast<int>(std::ceil(designWidth()));
    int h = static_cast<int>(std::ceil(designHeight()));
    auto pixels = std::make_shared<eng::BitmapData>(std::max(w, 1), std::max(h, 1), true, 0x00000000);
    pixels->draw(*_ui);  // in the screen's own space: its own placement plays no part
    _snapshot = std::make_shared<eng::Bitmap>(pixels, true);
    addChild(_snapshot);
    _ui->setVisible(false);
}

void PushUIBySliding::slide(double from, double to, StackCallback callback) {
    _callback = std::move(callback);
    setX(from);
    // A slide belongs to the shell, whichever module's handler started it.
    eng::ScopeGuard app(eng::Scope::root());
    eng::TweenOptions opts;
    opts.onComplete = eng::guarded(this, [this] { slideEnded(); });
    eng::TweenManager::instance().to(self(), SLIDE_SECONDS, {{"x", to}}, std::move(opts));
}

void PushUIBySliding::slideEnded() {
    auto keep = pin();  // leaving the root may drop the last owner
    freeSnapshot();
    if (_ui) _ui->setVisible(true);
    if (toRemove) removeFromParent();
    setVisible(!toUnvisible);
    if (_callback) {
        StackCallback once = std::move(_callback);
        _callback = nullptr;
        once();
    }
}

void PushUIBySliding::pushFromRight(StackCallback callback) {
    if (_uiToBitmap) {
        takeSnapshot();
    } else {
        // A live slide: a picture left over from an interrupted slide must not cover the screen.
        freeSnapshot();
        if (_ui) _ui->setVisible(true);
    }
    toRemove = false;
    toUnvisible = false;
    setVisible(true);
    slide(designWidth(), 0, std::move(callback));
}

void PushUIBySliding::pushFromLeft(StackCallback callback) {
    takeSnapshot();
    toRemove = false;
    toUnvisible = false;
    setVisible(true);
    slide(-designWidth(), 0, std::move(callback));
}

void PushUIBySliding::popToRight(StackCallback callback) {
    takeSnapshot();
    toRemove = true;
    slide(0, designWidth(), std::move(callback));
}

void PushUIBySliding::popToLeft(StackCallback callback) {
    takeSnapshot();
    toRemove = false;
    toUnvisible = true;
    slide(0, -designWidth(), std::move(callback));
}

}  // namespace tc

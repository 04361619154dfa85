#include "property/core/PopupProperty.h"

#include <cmath>

#include "api/AdAPI.h"
#include "engine/anim/TweenManager.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"

namespace tc {

PopupProperty::PopupProperty(bool removeWhenClickOutside, eng::SoundPtr sound, double scaleNum)
    : removeWhenClickOutside(removeWhenClickOutside), sound(std::move(sound)), scaleNum(scaleNum) {}

void PopupProperty::init() {
    PropertyBase::init();
    auto target = ui();
    auto stage = GameInfo::stage ? GameInfo::stage : eng::Stage::current();
    if (!target || !stage) return;
    // Before the design size is known the stage's own size stands in for it.
    auto usable = [](double v) { return std::isfinite(v) && v > 0; };
    const double designW = usable(GameInfo::stageOriginalWidth) ? GameInfo::stageOriginalWidth : stage->stageWidth();
    const double designH = usable(GameInfo::stageOriginalHeight) ? GameInfo::stageOriginalHeight : stage->stageHeight();

    mask = std::make_shared<eng::Sprite>();
    auto dim = std::make_shared<eng::Shape>();
    dim->graphics().beginFill(0x000000, 0.6);
    dim->graphics().drawRect(0, 0, 100, 100);
    dim->graphics().endFill();
    mask->addChild(dim);
    stage->addChild(mask);
    mask->setWidth(designW);
    mask->setHeight(designH);
    if (removeWhenClickOutside) mask->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &PopupProperty::onOverlayClick));

    uiContainer = std::make_shared<eng::Sprite>();
    uiContainer->addChild(target);
    eng::Rect box = target->getBounds(uiContainer.get());
    target->setX(target->x() - (box.width / 2 + box.x));
    target->setY(target->y() - (box.height / 2 + box.y));

    target->addEventListener(eng::Event::CLOSE, eng::on(this, &PopupProperty::onClose));

    // Fitted by its longer side, then corrected for the screen's shape: on a screen much wider or
    // taller than the art that correction can push the other side (and a close button on it) off
    // the stage, so the whole popup then shrinks until that side fits too.
    const bool byWidth = uiContainer->width() / designW > uiContainer->height() / designH;
    if (byWidth) LayoutUtils::adjustWidthTo(*uiContainer, designW * scaleNum);
    else LayoutUtils::adjustHeightTo(*uiContainer, designH * scaleNum);
    const double other = byWidth ? uiContainer->height() / designH : uiContainer->width() / designW;
    if (other > FIT_SHARE) {
        uiContainer->setScaleX(uiContainer->scaleX() * FIT_SHARE / other);
        uiContainer->setScaleY(uiContainer->scaleY() * FIT_SHARE / other);
    }

    stage->addChild(uiContainer);
    uiContainer->setX(designW / 2);
    uiContainer->setY(designH / 2);

    double w = std::trunc(uiContainer->width());
    double h = std::trunc(uiContainer->height());
    uiContainer->setAlpha(0);
    uiContainer->setWidth(0);
    uiContainer->setHeight(0);
    eng::TweenManager::instance().to(uiContainer, 0.6, {{"width", w}, {"height", h}, {"alpha", 1}});

    if (sound) sound->play(0);

    bannerAdVisible = AdAPI::bannerAdIsVisible();
    if (bannerAdVisible) AdAPI::hideBannerAd();

    // A module that ends with its popup still open must not leave the overlay on the stage,
    // where it would swallow every press.
    auto scope = eng::Scope::current();
    if (scope != eng::Scope::root()) {
        std::weak_ptr<eng::Sprite> weakContainer = uiContainer, weakOverlay = mask;
        scope->onCancel([weakContainer, weakOverlay] {
            for (auto& w : {weakContainer, weakOverlay})
                if (auto obj = w.lock())
                    obj->removeFromParent();
        });
    }
}

void PopupProperty::onClose(eng::Event&) { dispose(); }

void PopupProperty::onOverlayClick(eng::MouseEvent&) { dispose(); }

void PopupProperty::dispose() {
    if (!uiContainer) return;
    if (auto target = ui()) target->removeEventListener(eng::Event::CLOSE, eng::on(this, &PopupProperty::onClose));
    auto container = uiContainer;
    auto overlay = mask;
    if (overlay) overlay->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &PopupProperty::onOverlayClick));

    auto& tweens = eng::TweenManager::instance();
    // Closing may begin during the 0.6 s opening, whose tween would otherwise go on driving the
    // same width, height and alpha.
    tweens.killTweensOf(container.get());
    // The close runs to its end even when the module that closed it ends first.
    eng::ScopeGuard appScope(eng::Scope::root());
    // The close animation runs on after this behaviour may be gone, so it holds what it removes.
    std::weak_ptr<eng::Object> self = weak_from_this();
    eng::TweenOptions closing;
    closing.onComplete = [self, container, overlay] {
        container->removeFromParent();
        if (overlay)
            overlay->removeFromParent();
        if (auto alive = std::static_pointer_cast<PopupProperty>(self.lock())) {
            // If the behaviour was set up again during the 0.3 s close, the members already hold
            // new sprites and must stay.
            if (alive->uiContainer == container) alive->uiContainer.reset();
            if (alive->mask == overlay) alive->mask.reset();
        }
    };
    // The goal is 30 percent of the present size, so a popup closed when only 200 wide shrinks to
    // 60.
    tweens.to(container, 0.3, {{"width", container->width() * 0.3}, {"height", container->height() * 0.3}, {"alpha", 0}}, closing);
    if (overlay) {
        tweens.killTweensOf(overlay.get());
        tweens.to(overlay, 0.3, {{"alpha", 0}});
    }
    if (bannerAdVisible) AdAPI::showBannerAd();
    PropertyBase::dispose();
}

}  // namespace tc

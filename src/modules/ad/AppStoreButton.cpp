/*
 * Runs the app wall icon with two timers: one asks AppWallAPI for entries until a non-empty list
 * comes, the other changes the icon on show. Joining the stage starts the show timer at once but
 * puts setUp off through CallLater; setUp builds the mask and starts the asking. The answer fills
 * _icons, which both the show and the layout read, so showNext does nothing until then. Leaving
 * the stage stops the show timer but not the asking.
 */
#include "modules/ad/AppStoreButton.h"

#include "SoundAssets.h"
#include "api/AppWallAPI.h"
#include "api/UtilsAPI.h"
#include "engine/anim/TweenManager.h"
#include "engine/events/Listener.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "property/PropertyManager.h"
#include "property/core/ClickSoundProperty.h"
#include "property/effect/BreatheProperty.h"
#include "property/utils/ExcludeSnapshotProperty.h"
#include "utils/CallLater.h"

namespace tc {

AppStoreButton::AppStoreButton(int iconSize) : _iconSize(iconSize > 0 ? iconSize : (GameInfo::isPad ? PAD_ICON_SIZE : PHONE_ICON_SIZE)) {
    setVisible(false);
    addEventListener(eng::Event::ADDED_TO_STAGE, eng::on(this, &AppStoreButton::onAddedToStageEvent));
    addEventListener(eng::Event::REMOVED_FROM_STAGE, eng::on(this, &AppStoreButton::onRemovedFromStageEvent));
}

AppStoreButton::~AppStoreButton() {
    if (_detectAppStoreDataTimer) _detectAppStoreDataTimer->stop();
    if (_showIconTimer) _showIconTimer->stop();
}

// The box is _iconSize times the dpi factor in screen pixels, converted to stage units, so the
// result does not depend on which icons have loaded.
double AppStoreButton::width() const { return LayoutUtils::screenWidthToFlashWidth(_iconSize * GameInfo::dpiScaleFactor); }
double AppStoreButton::height() const { return LayoutUtils::screenHeightToFlashHeight(_iconSize * GameInfo::dpiScaleFactor); }

void AppStoreButton::setIconSize(int size) {
    if (size == _iconSize) return;
    _iconSize = size;
    // Before setUp there is no mask to resize; setUp ends with layoutIcons, which then picks up
    // the new size.
    if (_iconMasker && !GameInfo::debug()) layoutIcons();
}

void AppStoreButton::onAddedToStageEvent(eng::Event&) {
    // Made here rather than in the constructor, which has no shared owner yet to attach it to.
    if (!_snapshotGuarded) {
        _snapshotGuarded = true;
        PropertyManager::addProperty(self(), std::make_shared<ExcludeSnapshotProperty>());
    }
    // Several adds before the delayed call runs can queue setUp more than once; its own
    // _initialized check lets only the first through.
    if (!_initialized) CallLater::instance().callLater(this, &AppStoreButton::setUp);
    startShowing();
}

void AppStoreButton::onRemovedFromStageEvent(eng::Event&) { stopShowing(); }

void AppStoreButton::setUp() {
    if (_initialized) return;
    _initialized = true;
    // In debug mode a grey square centred on the origin is drawn instead, and the mask, data timer
    // and tap listener are not made.
    if (GameInfo::debug()) {
        graphics().clear();
        graphics().beginFill(0x999999, 0.8);
        graphics().drawRect(-_iconSize / 2.0, -_iconSize / 2.0, _iconSize, _iconSize);
        graphics().endFill();
        setVisible(true);
        return;
    }
    setScaleX(1);
    setScaleY(1);
    removeChildren();
    setVisible(true);
    UtilsAPI::track(INIT_KEY, {}, true);
    AppWallAPI::hideLogo();

    // Drawn at a fixed size and stretched to the box by layoutIcons, so a change of icon size
    // needs no redrawing and the rounded corners scale along.
    _iconMasker = std::make_shared<eng::Shape>();
    _iconMasker->graphics().beginFill(0x000000);
    _iconMasker->graphics().drawRoundRect(0, 0, MASK_SIDE, MASK_SIDE, MASK_CORNER, MASK_CORNER);
    _iconMasker->graphics().endFill();
    setMask(_iconMasker);
    addChild(_iconMasker);

    _icons.clear();
    // A repeat count of 0 keeps the timer ticking without end, so onDataTick has to stop it. The
    // first request goes out one interval after this, not at once.
    _detectAppStoreDataTimer = std::make_shared<eng::Timer>(DATA_INTERVAL_MS, 0);
    _detectAppStoreDataTimer->addEventListener(eng::TimerEvent::TIMER, eng::on(this, &AppStoreButton::onDataTick));
    _detectAppStoreDataTimer->start();

    addEventListener(eng::MouseEvent::CLICK, eng::on(this, &AppStoreButton::onTap));
    PropertyManager::addProperty(self(), std::make_shared<ClickSoundProperty>(SoundAssets::getClickSound(1)));
    PropertyManager::addProperty(self(), std::make_shared<BreatheProperty>());
    layoutIcons();
}

void AppStoreButton::onDataTick(eng::Event&) {
    eng::Value answer = AppWallAPI::getData();
    // Anything but a non-empty list leaves the timer running, and the next tick asks again.
    if (!answer.isList() || answer.asList().empty()) return;
    eng::ValueList entries = answer.asList();
    if (_detectAppStoreDataTimer) {
        _detectAppStoreDataTimer->stop();
        _detectAppStoreDataTimer->removeEventListener(eng::TimerEvent::TIMER, eng::on(this, &AppStoreButton::onDataTick));
        _detectAppStoreDataTimer.reset();
    }
    makeIcons(entries);
}

void AppStoreButton::makeIcons(const eng::ValueList& entries) {
    std::size_t n = std::min(MAX_ICONS, entries.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto loader = std::make_shared<eng::RemotePicture>();
        loader->addEventListener(eng::Event::COMPLETE, eng::on(this, &AppStoreButton::onIconLoaded));
        // The loader joins the list before its picture arrives, so _icons keeps the order of the
        // entries whichever picture loads first.
        _icons.push_back(loader);
        const eng::Value& icon = entries[i]["icon"];
        loader->load(icon.isText() ? icon.asText() : std::string());
    }
}

void AppStoreButton::onIconLoaded(eng::Event& e) {
    auto* loader = dynamic_cast<eng::RemotePicture*>(e.currentTarget());
    if (loader && loader->content()) loader->content()->setSmoothing(true);
    layoutIcons();
}

void AppStoreButton::layoutIcons() {
    if (!_iconMasker) return;
    double w = width(), h = height();
    _iconMasker->setWidth(w);
    _iconMasker->setHeight(h);
    // The origin is the centre of the box: at a width of 50 the mask runs from -25 to 25.
    _iconMasker->setX(-w / 2);
    _iconMasker->setY(-h / 2);
    for (const auto& icon : _icons) {
        // A loader without a picture has nothing to stretch yet; onIconLoaded runs the layout
        // again when one arrives.
        if (!icon->content()) continue;
        icon->setWidth(w);
        icon->setHeight(h);
        icon->setX(_iconMasker->x());
        icon->setY(_iconMasker->y());
    }
}

void AppStoreButton::startShowing() {
    // After a return to the stage _currentIcon may still be the icon from before, and this call
    // then starts changing it without waiting an interval.
    showNext();
    if (!_showIconTimer) {
        _showIconTimer = std::make_shared<eng::Timer>(SHOW_INTERVAL_MS, 0);
        _showIconTimer->addEventListener(eng::TimerEvent::TIMER, eng::on(this, &AppStoreButton::onShowTick));
    }
    _showIconTimer->reset();
    _showIconTimer->start();
}

void AppStoreButton::stopShowing() {
    if (!_showIconTimer) return;
    _showIconTimer->stop();
    _showIconTimer->removeEventListener(eng::TimerEvent::TIMER, eng::on(this, &AppStoreButton::onShowTick));
    _showIconTimer.reset();
}

void AppStoreButton::onShowTick(eng::Event&) { showNext(); }

// A change takes two passes. With an icon on show, the first pass fades it out; when that ends,
// the callback clears _currentIcon, moves the index on and calls back in, and the second pass
// fades the next icon in. With three icons, index 2 goes to (2 + 1) % 3 = 0; with one icon, the
// same picture fades out and in again.
void AppStoreButton::showNext() {
    if (_icons.empty()) return;
    auto& tweens = eng::TweenManager::instance();
    if (_currentIcon) {
        auto leaving = _currentIcon;
        // Ends a fade-in still running on this icon, so that the fade-out alone sets its alpha.
        tweens.killTweensOf(leaving.get());
        eng::TweenOptions out;
        out.onComplete = eng::guarded(this, [this, leaving] {
            if (leaving->parentRaw() == this) removeChild(leaving.get());
            if (_currentIcon != leaving) return;
            _currentIcon.reset();
            _currentIconIndex = (_currentIconIndex + 1) % static_cast<int>(_icons.size());
            showNext();
        });
        tweens.to(leaving, FADE_SECONDS, {{"alpha", 0}}, out);
        return;
    }
    if (_currentIconIndex >= static_cast<int>(_icons.size())) _currentIconIndex = 0;
    _currentIcon = _icons[_currentIconIndex];
    addChild(_currentIcon);
    _currentIcon->setAlpha(0);
    tweens.killTweensOf(_currentIcon.get());
    tweens.to(_currentIcon, FADE_SECONDS, {{"alpha", 1}});
}

void AppStoreButton::onTap(eng::MouseEvent&) {
    UtilsAPI::track(CLICK_KEY, {}, true);
    AppWallAPI::open();
}

}  // namespace tc

/*
 * Shows a tappable icon that opens the configured mini-game link, and stays hidden when there is
 * no link. The first time it joins the stage, setUp is queued, which goes on to contentStep now or
 * once GobrixConfig reports its remote data. contentStep puts up the built-in icon first and then
 * asks for the remote logo, so there is a picture while the logo loads and after a failed load.
 * Both pictures go through setContent, which swaps the child, centres it and adds the sound and
 * breathing effects once.
 */
#include "modules/ad/MiniGame.h"

#include <algorithm>
#include <cmath>

#include "SoundAssets.h"
#include "api/GobrixConfig.h"
#include "api/UtilsAPI.h"
#include "engine/core/GameError.h"
#include "engine/device/UrlOpener.h"
#include "engine/events/Listener.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "property/PropertyManager.h"
#include "property/core/ClickSoundProperty.h"
#include "property/effect/BreatheProperty.h"
#include "property/utils/ExcludeSnapshotProperty.h"
#include "utils/CallLater.h"

namespace tc {

namespace {

int defaultSize(int size, int phone, int pad) { return size > 0 ? size : (GameInfo::isPad ? pad : phone); }

// Treats an empty string like an absent one, so callers have a single case to test.
std::optional<std::string> nonEmpty(const std::optional<std::string>& s) {
    if (s && !s->empty()) return s;
    return std::nullopt;
}

// An orange rounded square with a white play sign, drawn once from 4 x 4 samples per pixel.
std::shared_ptr<eng::BitmapData> defaultIconPixels() {
    // Kept for the life of the program and shared by the bitmaps that MiniGame_C makes, so
    // painting on these pixels would change them all.
    static std::shared_ptr<eng::BitmapData> pixels;
    if (pixels) return pixels;
    const int n = MiniGame::DEFAULT_ICON_PIXELS;
    const double r = n * 0.22;
    pixels = std::make_shared<eng::BitmapData>(n, n, true, 0);
    // Clamps the point to the inner square that lies r in from the edges, then tests its distance
    // from there. With n = 100 and r = 22, (1, 50) clamps to (22, 50), and 21 squared is within 22
    // squared, so it is inside; the corner (0, 0) clamps to (22, 22) and falls outside.
    auto inSquare = [&](double x, double y) {
        double cx = std::clamp(x, r, n - r), cy = std::clamp(y, r, n - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
    // A triangle pointing right, in fractions of the side: its half-height is 0.22 at the left
    // edge u = 0.36, 0.11 at u = 0.54 and 0 at the tip u = 0.72.
    auto inPlay = [&](double x, double y) {
        double u = x / n, v = y / n;
        return u >= 0.36 && u <= 0.72 && std::abs(v - 0.5) <= (0.72 - u) / 0.36 * 0.22;
    };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            double sq = 0, play = 0, shade = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel each way. Each
                    // adds 1/16, so sq and play end up as covered shares from 0 to 1.
                    double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
                    if (inSquare(px, py)) sq += 1.0 / 16;
                    if (inPlay(px, py)) play += 1.0 / 16;
                }
            // Pixels wholly outside the square keep the transparent fill the bitmap was made with.
            if (sq <= 0) continue;
            shade = double(y) / n;  // darker towards the bottom
            double red = 0xFF, green = 0xA5 - 0x30 * shade, blue = 0x2A;
            // Moves each channel towards white by the share the play sign covers: on the top row,
            // half cover takes green from 165 to 210.
            red += (0xFF - red) * play;
            green += (0xFF - green) * play;
            blue += (0xFF - blue) * play;
            // Coverage becomes alpha, which smooths the rounded corners: 8 samples of 16 give
            // 127.5, rounded to 128.
            auto a = std::uint32_t(std::lround(255 * sq));
            pixels->setPixel32(x, y, (a << 24) | (std::uint32_t(std::lround(red)) << 16) | (std::uint32_t(std::lround(green)) << 8) |
                                         std::uint32_t(std::lround(blue)));
        }
    }
    pixels->markChanged();
    return pixels;
}

double boxWidth(int iconSize) { return LayoutUtils::screenWidthToFlashWidth(iconSize * GameInfo::dpiScaleFactor); }
double boxHeight(int iconSize) { return LayoutUtils::screenHeightToFlashHeight(iconSize * GameInfo::dpiScaleFactor); }

}  // namespace

MiniGame::MiniGame(int iconSize) : _iconSize(defaultSize(iconSize, PHONE_ICON_SIZE, PAD_ICON_SIZE)) {
    setVisible(false);
    // Listens once, so leaving and rejoining the stage does not repeat the set-up or add a second
    // snapshot property.
    addOnceListener(eng::Event::ADDED_TO_STAGE, eng::on(this, &MiniGame::onAddedToStageEvent));
}

MiniGame::~MiniGame() {
    if (_logoLoader) _logoLoader->close();
}

eng::BitmapPtr MiniGame::MiniGame_C() { return std::make_shared<eng::Bitmap>(defaultIconPixels()); }

double MiniGame::width() const { return boxWidth(_iconSize); }
double MiniGame::height() const { return boxHeight(_iconSize); }

void MiniGame::setIconSize(int size) {
    if (size == _iconSize) return;
    _iconSize = size;
    // With no content yet there is nothing to lay out; setContent reads the current size when it
    // comes.
    if (_content) layoutContent();
}

void MiniGame::onAddedToStageEvent(eng::Event&) {
    // Made here rather than in the constructor, which has no shared owner yet to attach it to.
    PropertyManager::addProperty(self(), std::make_shared<ExcludeSnapshotProperty>());
    CallLater::instance().callLater(this, &MiniGame::setUp);
}

void MiniGame::setUp() {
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
    auto& config = GobrixConfig::instance();
    if (config.isRemoteData()) contentStep();
    else config.addEventListener(eng::Event::COMPLETE, eng::on(this, &MiniGame::onConfigComplete));
}

void MiniGame::onConfigComplete(eng::Event&) {
    // Removed before going on, so that a later COMPLETE from the shared config does not run
    // contentStep and load the logo again.
    GobrixConfig::instance().removeEventListener(eng::Event::COMPLETE, eng::on(this, &MiniGame::onConfigComplete));
    contentStep();
}

void MiniGame::contentStep() {
    auto& config = GobrixConfig::instance();
    // Without a link the button stays invisible and gets no tap listener.
    if (!nonEmpty(config.miniGameLink)) return;
    setVisible(true);
    setContent(MiniGame_C());
    addEventListener(eng::MouseEvent::CLICK, eng::on(this, &MiniGame::onTap));
    if (auto logo = nonEmpty(config.miniGameLogo)) useRemoteAssets(*logo);
}

void MiniGame::setContent(const eng::DisplayObjectPtr& content) {
    if (!content) return;
    if (_content && _content->parentRaw() == this) removeChild(_content.get());
    _content = content;
    addChildAt(content, 0);
    layoutContent();
    // The properties belong to the button, not to its picture, so the flags keep a swap from the
    // built-in icon to the logo from adding them twice.
    if (!_hasClickSound) {
        _hasClickSound = true;
        PropertyManager::addProperty(self(), std::make_shared<ClickSoundProperty>(SoundAssets::getClickSound(1)));
    }
    if (auto bitmap = std::dynamic_pointer_cast<eng::Bitmap>(content)) {
        bitmap->setSmoothing(true);
        if (!_hasBreathe) {
            _hasBreathe = true;
            PropertyManager::addProperty(self(), std::make_shared<BreatheProperty>());
        }
    }
}

void MiniGame::layoutContent() {
    if (!_content) return;
    _content->setWidth(width());
    _content->setHeight(height());
    // Measured after the resize, because the bounds depend on it. Taking the middle of the bounds
    // off the position centres content wherever its own origin lies: at x = 10 with bounds from 10
    // to 60, the new x is 10 - 35 = -25.
    eng::Rect r = _content->getBounds(this);
    _content->setX(_content->x() - (r.x + r.width / 2));
    _content->setY(_content->y() - (r.y + r.height / 2));
}

void MiniGame::useRemoteAssets(const std::string& address) {
    if (address.empty()) return;
    // Lets go of an earlier load first, so its late result cannot replace the newer logo.
    stopListeningToLogo();
    _logoLoader = std::make_shared<eng::RemotePicture>();
    _logoLoader->addEventListener(eng::Event::COMPLETE, eng::on(this, &MiniGame::onLogoLoaded));
    _logoLoader->addEventListener(eng::RemotePicture::IO_ERROR, eng::on(this, &MiniGame::onLogoFailed));
    _logoLoader->load(address);
}

void MiniGame::stopListeningToLogo() {
    if (!_logoLoader) return;
    _logoLoader->removeEventListener(eng::Event::COMPLETE, eng::on(this, &MiniGame::onLogoLoaded));
    _logoLoader->removeEventListener(eng::RemotePicture::IO_ERROR, eng::on(this, &MiniGame::onLogoFailed));
    _logoLoader->close();
}

void MiniGame::onLogoLoaded(eng::Event&) {
    // This copy keeps the loader alive after the member is reset, since its picture is still to be
    // taken out.
    auto loader = _logoLoader;
    stopListeningToLogo();
    _logoLoader.reset();
    eng::BitmapPtr logo = loader ? loader->content() : nullptr;
    if (!logo) return;
    try {
        // The logo is a child of the loader and has to leave it before it becomes a child of the
        // button.
        loader->removeChild(logo.get());
        setContent(logo);
    } catch (const eng::GameError&) {
        // A logo that cannot be shown leaves the icon as it was.
    }
}

void MiniGame::onLogoFailed(eng::Event&) {
    stopListeningToLogo();
    _logoLoader.reset();
}

void MiniGame::onTap(eng::MouseEvent&) {
    // Read again at each tap, so the link opened is the one the config holds at that moment.
    auto link = nonEmpty(GobrixConfig::instance().miniGameLink);
    if (!link) return;
    UtilsAPI::track(CLICK_KEY, eng::Value::record({{"url", eng::Value(*link)}}), true);
    // Only web and store addresses are opened; the opener refuses anything else.
    eng::UrlOpener::open(*link);
}

}  // namespace tc

/*
 * Helper functions for display objects, pictures and a few small services. The clearing functions
 * walk a display tree and release what its leaves hold. The factories look names up in the current
 * class space. getStageSnapshot draws the stage at screen size while telling listeners when to
 * hide and when to return.
 */
#include "utils/GameUtils.h"

#include <algorithm>
#include <cmath>

#include "GlobalEventDispacher.h"
#include "api/UtilsAPI.h"
#include "engine/assets/ClassSpace.h"
#include "engine/device/CameraRoll.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "layout/GameInfo.h"

namespace tc {

void GameUtils::distorySprite(const std::shared_ptr<eng::Container>& container) {
    if (!container) return;
    // Works from the last child down; each round removes one, which is what ends the loop.
    while (container->numChildren() > 0) {
        auto child = container->getChildAt(container->numChildren() - 1);
        if (auto bitmap = std::dynamic_pointer_cast<eng::Bitmap>(child)) {
            // The pixel data itself is disposed of, so a container whose pictures are still in use
            // elsewhere must not be passed in.
            if (auto data = bitmap->bitmapData()) data->dispose();
            bitmap->setBitmapData(nullptr);
        } else if (auto box = std::dynamic_pointer_cast<eng::Container>(child)) {
            distorySprite(box);
        } else if (auto shape = std::dynamic_pointer_cast<eng::Shape>(child)) {
            shape->graphics().clear();
        }
        container->removeChild(child);
    }
}

void GameUtils::distoryMc(const std::shared_ptr<eng::TimelineClip>& clip) {
    if (!clip) return;
    // Stopped first, so the clip does not play on while its children are taken away.
    clip->stop();
    while (clip->numChildren() > 0) {
        auto child = clip->getChildAt(clip->numChildren() - 1);
        if (auto inner = std::dynamic_pointer_cast<eng::TimelineClip>(child)) {
            distoryMc(inner);
        } else if (auto bitmap = std::dynamic_pointer_cast<eng::Bitmap>(child)) {
            if (auto data = bitmap->bitmapData()) data->dispose();
        } else if (auto shape = std::dynamic_pointer_cast<eng::Shape>(child)) {
            shape->graphics().clear();
        }
        clip->removeChild(child);
    }
}

std::shared_ptr<eng::TimelineClip> GameUtils::clearMc(const std::shared_ptr<eng::TimelineClip>& clip) {
    distoryMc(clip);
    // The same clip comes back, emptied, so the call can be used inside an expression; null comes
    // back as null.
    return clip;
}

std::function<eng::DisplayObjectPtr()> GameUtils::getResClass(const std::string& name) {
    eng::ClassSpacePtr space = eng::ClassSpace::current();
    // An unknown name gives an empty function, which the caller must test before calling.
    if (!space || !space->hasClass(name)) return {};
    // Held weakly, so a stored factory does not keep the class space alive; once the space is gone
    // the factory returns null.
    std::weak_ptr<eng::ClassSpace> weak = space;
    return [weak, name]() -> eng::DisplayObjectPtr {
        auto s = weak.lock();
        return s ? s->create(name) : nullptr;
    };
}

eng::DisplayObjectPtr GameUtils::creatbitmap(const std::string& kind) {
    auto picture = eng::ClassSpace::current()->create(kind);
    // Puts the picture's centre on its parent's origin: one of 80 by 40 goes to -40, -20.
    picture->setX(-picture->width() / 2);
    picture->setY(-picture->height() / 2);
    return picture;
}

std::shared_ptr<eng::Sprite> GameUtils::creatBitmap(const std::string& kind) {
    // The wrapper's own position stays free, so moving or scaling the box acts on the picture's
    // centre.
    auto box = std::make_shared<eng::Sprite>();
    box->addChild(creatbitmap(kind));
    return box;
}

eng::BitmapDataPtr GameUtils::getStageSnapshot() {
    auto stage = GameInfo::stage ? GameInfo::stage : eng::Stage::current();
    auto usable = [](double v) { return std::isfinite(v) && v > 0; };
    double designW = usable(GameInfo::stageOriginalWidth) ? GameInfo::stageOriginalWidth : (stage ? stage->stageWidth() : 0);
    double designH = usable(GameInfo::stageOriginalHeight) ? GameInfo::stageOriginalHeight : (stage ? stage->stageHeight() : 0);
    // Each size falls back in turn, from the screen to the design size and from there to the
    // stage's own size.
    double screenW = usable(GameInfo::screenWidth) ? GameInfo::screenWidth : designW;
    double screenH = usable(GameInfo::screenHeight) ? GameInfo::screenHeight : designH;
    int w = static_cast<int>(std::trunc(screenW));
    int h = static_cast<int>(std::trunc(screenH));

    auto& channel = GlobalEventDispacher::instance();
    // Sent before the drawing, so listeners such as ExcludeSnapshotProperty have hidden their
    // targets by then.
    channel->dispatch(GlobalEventDispacher::START_STAGE_SNAPSHOT);
    // Without a stage or a usable size the caller still gets this bitmap, undrawn.
    auto photo = std::make_shared<eng::BitmapData>(std::max(w, 0), std::max(h, 0), true, 0x00000000);
    try {
        // The design sizes are divisors below, so they must be above zero. A design of 800 by 480
        // on a screen of 1600 by 960 is drawn at scale 2.
        if (stage && usable(designW) && usable(designH) && w > 0 && h > 0)
            photo->draw(*stage, eng::Matrix::scale(w / designW, h / designH));
    } catch (...) {
        // The hidden objects come back even when the drawing fails.
        channel->dispatch(GlobalEventDispacher::END_STAGE_SNAPSHOT);
        throw;
    }
    channel->dispatch(GlobalEventDispacher::END_STAGE_SNAPSHOT);
    return photo;
}

bool GameUtils::saveImage(const eng::BitmapData& picture) {
    // False covers both a device that cannot store pictures and a failed save.
    if (!eng::CameraRoll::supportsAddBitmapData()) return false;
    eng::CameraRoll roll;
    return roll.addBitmapData(picture);
}

void GameUtils::gotoRateMe() { UtilsAPI::rateMe(); }

std::string GameUtils::formatTrackTime(std::int32_t ms) {
    // Both units round up: 59001 gives 60s, 60000 gives 1m and 60001 already gives 2m.
    if (ms < 60000) return std::to_string(static_cast<long long>(std::ceil(ms / 1000.0))) + "s";
    return std::to_string(static_cast<long long>(std::ceil(ms / 60000.0))) + "m";
}

}  // namespace tc

/*
 * Ties the spray's sound and droplets to the callbacks of a ManualTool. A press makes a fresh
 * droplet layer and starts the loop, each frame adds a droplet to that layer, and putting the tool
 * back ends both; a finished spot is passed on as an event.
 */
#include "levels/ZL05/ZL032_ears_WaterSpray.h"

#include "engine/display/Stage.h"
#include "engine/media/SoundEffectManager.h"
#include "layout/GameInfo.h"
#include "levels/ZL05/ZL032_ears_WaterExample.h"
#include "levels/ZL05/ZL032_ears_Musics.h"

namespace tc {

ZL032_ears_WaterSpray::ZL032_ears_WaterSpray(std::shared_ptr<eng::TimelineClip> tool, std::shared_ptr<eng::TimelineClip> spot)
    : _tool(std::move(tool)) {
    // A tool without this child still works and sounds, but eachFrame() then adds no droplets.
    if (_tool) _nozzle = _tool->getChildByName("Nozzle");
    _manual = std::make_shared<ManualTool>(manual_tools::ZL05_SPRAY, std::vector<eng::TimelineClipPtr>{_tool},
                                           std::vector<eng::TimelineClipPtr>{std::move(spot)});
    _manual->onPress = eng::guarded(this, [this] { pressed(); });
    _manual->onEachFrame = eng::guarded(this, [this] { eachFrame(); });
    _manual->onPutBack = eng::guarded(this, [this] { putBack(); });
    _manual->onFinished = eng::guarded(this, [this] { finished(); });
}

ZL032_ears_WaterSpray::~ZL032_ears_WaterSpray() {
    // The stage holds the layer as well, so letting go of the pointer alone would leave the
    // droplets on screen.
    if (_layer) _layer->removeFromParent();
}

void ZL032_ears_WaterSpray::pressed() {
    auto stage = GameInfo::stage ? GameInfo::stage : eng::Stage::current();
    // A layer left from an earlier press is taken off first, or nothing would point to it any
    // more.
    if (_layer) _layer->removeFromParent();
    _layer = std::make_shared<eng::Sprite>();
    _layer->setInputEnabled(false);
    if (stage) stage->addChild(_layer);
    eng::SoundEffectManager::instance().playLooped(ZL032_ears_Musics::SOUND_WATER);
}

void ZL032_ears_WaterSpray::eachFrame() {
    if (!_layer || !_nozzle) return;
    // Going through global space keeps the droplets at the nozzle wherever the tool is held: a
    // nozzle at x 300 in the layer starts its droplet at 292.
    eng::Point at = _layer->globalToLocal(_nozzle->localToGlobal({0, 0}));
    auto drop = std::make_shared<ZL032_ears_WaterExample>();
    drop->setX(at.x - NOZZLE_SHIFT);
    drop->setY(at.y);
    _layer->addChild(drop);
}

void ZL032_ears_WaterSpray::putBack() {
    // Silences every playing effect, not just the water loop.
    eng::SoundEffectManager::instance().stopAll();
    if (_layer) {
        _layer->removeFromParent();
        _layer.reset();
    }
}

void ZL032_ears_WaterSpray::finished() {
    eng::Event over(REMOVE_WATER_OVER);
    dispatchEvent(over);
}

void ZL032_ears_WaterSpray::dispose() {
    if (!_manual) return;
    if (_manual->inUse()) _manual->putBack();
    _manual->release();
    // Reached with a layer only if the put-back above did not already clear it, so the clean-up is
    // not run twice.
    if (_layer) putBack();
}

}  // namespace tc

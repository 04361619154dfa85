#include "levels/ZL05/ZL032_ears_WaterSpray.h"

#include "UIAssets.h"
#include "engine/anim/TweenManager.h"
#include "engine/display/Stage.h"
#include "engine/media/SoundEffectManager.h"
#include "layout/GameInfo.h"
#include "levels/ZL05/ZL032_ears_WaterExample.h"
#include "levels/common/ZL032_ears_Musics.h"

namespace tc {

ZL032_ears_WaterSpray::ZL032_ears_WaterSpray(std::shared_ptr<eng::TimelineClip> tool, std::shared_ptr<eng::TimelineClip> spot, eng::Point target)
    : _tool(std::move(tool)), _spot(std::move(spot)), _target(target) {
    _circleTip = UIAssets::circleTip();
    _circleTip->setInputEnabled(false);
    if (!_tool) return;
    _slot = {_tool->x(), _tool->y()};
    _nozzle = _tool->getChildByName("Nozzle");
    _hitMc = _tool->getChildByName("hitMc");
    _tool->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ZL032_ears_WaterSpray::onToolDown));
}

ZL032_ears_WaterSpray::~ZL032_ears_WaterSpray() {
    if (_layer) _layer->removeFromParent();
}

void ZL032_ears_WaterSpray::onToolDown(eng::MouseEvent&) {
    if (_held) return;
    auto stage = GameInfo::stage ? GameInfo::stage : eng::Stage::current();
    if (!stage) return;
    _held = true;
    eng::TweenManager::instance().killTweensOf(_tool.get());
    _tool->gotoAndStop(2);
    if (_spot) {
        _spot->addChild(_circleTip);
        _circleTip->setX(0);
        _circleTip->setY(0);
    }
    _layer = std::make_shared<eng::Sprite>();
    _layer->setInputEnabled(false);
    stage->addChild(_layer);
    _tool->startDrag(true);
    addEventListener(eng::Event::ENTER_FRAME, eng::on(this, &ZL032_ears_WaterSpray::onFrame));
    _stage = stage;
    stage->addEventListener(eng::MouseEvent::MOUSE_UP, eng::on(this, &ZL032_ears_WaterSpray::onStageUp));
    eng::SoundEffectManager::instance().playLooped(ZL032_ears_Musics::SOUND_WATER);
}

void ZL032_ears_WaterSpray::onFrame(eng::Event&) {
    auto keep = pin();
    if (_layer && _nozzle) {
        eng::Point at = _layer->globalToLocal(_nozzle->localToGlobal({0, 0}));
        auto drop = std::make_shared<ZL032_ears_WaterExample>();
        drop->setX(at.x - NOZZLE_SHIFT);
        drop->setY(at.y);
        _layer->addChild(drop);
    }
    if (!_spot) return;
    if (_hitMc && _hitMc->hitTestPoint(_target.x, _target.y)) {
        _spot->play();
        if (_spot->currentFrame() >= _spot->totalFrames()) {
            _spot->stop();
            releaseStep();
            eng::Event over(REMOVE_WATER_OVER);
            dispatchEvent(over);
        }
    } else {
        _spot->stop();
    }
}

void ZL032_ears_WaterSpray::onStageUp(eng::MouseEvent&) {
    auto keep = pin();
    releaseStep();
}

void ZL032_ears_WaterSpray::releaseStep() {
    if (!_held) return;
    _held = false;
    if (_spot) _spot->stop();
    _tool->gotoAndStop(1);
    _circleTip->removeFromParent();
    _tool->stopDrag();
    eng::SoundEffectManager::instance().stopAll();
    removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &ZL032_ears_WaterSpray::onFrame));
    if (_layer) {
        _layer->removeFromParent();
        _layer.reset();
    }
    if (auto stage = _stage.lock()) stage->removeEventListener(eng::MouseEvent::MOUSE_UP, eng::on(this, &ZL032_ears_WaterSpray::onStageUp));
    _stage.reset();
    eng::TweenManager::instance().to(_tool, BACK_SECONDS, {{"x", _slot.x}, {"y", _slot.y}});
}

void ZL032_ears_WaterSpray::dispose() {
    if (_held) {
        releaseStep();
        eng::TweenManager::instance().killTweensOf(_tool.get(), true);
    }
    if (_tool) _tool->removeEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ZL032_ears_WaterSpray::onToolDown));
}

}  // namespace tc

/*
 * Plays a clip once over the target and then disposes of itself. init places, scales and starts
 * the clip, and the frame listener watches for its last frame.
 */
#include "property/effect/FlashEffectProperty.h"

#include <algorithm>
#include <cmath>

#include "UIAssets.h"
#include "engine/display/Stage.h"
#include "layout/LayoutUtils.h"

namespace tc {

void FlashEffectProperty::init() {
    PropertyBase::init();
    auto target = ui();
    if (!target) return;
    eng::Stage* stage = target->stage();
    if (!stage) return;
    // A repeated init drops the sparkle still playing, so at most one is on the stage.
    removeEffect();
    auto clip = UIAssets::flashEffect();
    if (!clip) return;
    clip->setInputEnabled(false);

    // Measured in stage coordinates because the clip becomes a child of the stage, not of the
    // target.
    eng::Rect box = target->getBounds(stage);
    clip->setX(box.x + box.width / 2);
    clip->setY(box.y + box.height / 2);
    double scale = effectScale;
    if (std::isnan(scale)) {
        double w = clip->width(), h = clip->height();
        // The tighter side decides: a 120 by 60 target and a 100 by 100 clip give 1.2 * 0.6 =
        // 0.72. A clip without size keeps scale 1, which avoids dividing by zero.
        scale = (w > 0 && h > 0) ? 1.2 * std::min(box.width / w, box.height / h) : 1;
    }
    clip->setScaleX(scale);
    clip->setScaleY(scale);
    LayoutUtils::adjustSize(*clip);

    effect = clip;
    stage->addChild(clip);
    clip->addEventListener(eng::Event::ENTER_FRAME, eng::on(this, &FlashEffectProperty::onEffectFrame));
    clip->gotoAndPlay(1);
    if (effectSound) effectSound->play(0);
}

void FlashEffectProperty::onEffectFrame(eng::Event&) {
    if (effect && effect->currentFrame() >= effect->totalFrames()) dispose();
}

void FlashEffectProperty::removeEffect() {
    if (!effect) return;
    auto clip = std::move(effect);
    effect.reset();
    clip->removeEventListener(eng::Event::ENTER_FRAME, eng::on(this, &FlashEffectProperty::onEffectFrame));
    clip->stop();
    clip->removeFromParent();
}

void FlashEffectProperty::dispose() {
    removeEffect();
    PropertyBase::dispose();
}

}  // namespace tc

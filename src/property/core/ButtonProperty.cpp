/*
 * Shrinks the target on a press and, at the next release on the stage, plays the click and grows
 * it back. init() listens for presses on the target; onPress() adds a stage listener for the
 * release, which onStageRelease() and dispose() take off again through stopListeningToStage().
 */
#include "property/core/ButtonProperty.h"

#include <cmath>

#include "SoundAssets.h"
#include "engine/anim/TweenManager.h"

namespace tc {

namespace {
eng::StagePtr stageOf(const eng::DisplayObject& obj) {
    if (eng::Stage* s = obj.stage()) return std::static_pointer_cast<eng::Stage>(std::static_pointer_cast<eng::Object>(s->pin()));
    return eng::Stage::current();
}
}  // namespace

ButtonProperty::ButtonProperty(eng::SoundPtr sound) : clickSound(sound ? std::move(sound) : SoundAssets::getClickSound()) {}

void ButtonProperty::init() {
    PropertyBase::init();
    if (auto target = ui()) target->addEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ButtonProperty::onPress));
}

void ButtonProperty::onPress(eng::MouseEvent&) {
    auto target = ui();
    if (!target) return;
    // Measured at the first press only, as a later one can come while the target is still growing
    // back: pressed again at 90 of 100, it still shrinks to 80, not 72.
    if (std::isnan(originalWidth)) {
        originalWidth = target->width();
        originalHeight = target->height();
    }
    eng::TweenManager::instance().to(target, 0.2, {{"width", originalWidth * 0.8}, {"height", originalHeight * 0.8}});
    auto stage = stageOf(*target);
    if (!stage) return;
    // Clears a listener left from a press whose release never came, before _pressStage is
    // overwritten.
    stopListeningToStage();
    _pressStage = stage;
    stage->addEventListener(eng::MouseEvent::MOUSE_UP, eng::on(this, &ButtonProperty::onStageRelease));
}

void ButtonProperty::onStageRelease(eng::MouseEvent&) {
    stopListeningToStage();
    auto target = ui();
    if (!target) return;
    if (clickSound) clickSound->play(0);
    eng::TweenManager::instance().to(target, 0.3, {{"width", originalWidth}, {"height", originalHeight}});
}

void ButtonProperty::stopListeningToStage() {
    if (auto stage = _pressStage.lock()) stage->removeEventListener(eng::MouseEvent::MOUSE_UP, eng::on(this, &ButtonProperty::onStageRelease));
    _pressStage.reset();
}

void ButtonProperty::dispose() {
    if (auto target = ui()) target->removeEventListener(eng::MouseEvent::MOUSE_DOWN, eng::on(this, &ButtonProperty::onPress));
    stopListeningToStage();
    PropertyBase::dispose();
}

}  // namespace tc

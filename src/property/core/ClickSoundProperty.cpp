/*
 * Plays a sound each time the target gets a MOUSE_UP, through a listener that init() adds and
 * dispose() removes.
 */
#include "property/core/ClickSoundProperty.h"

#include "SoundAssets.h"

namespace tc {

ClickSoundProperty::ClickSoundProperty(eng::SoundPtr sound) : clickSound(sound ? std::move(sound) : SoundAssets::getClickSound()) {}

void ClickSoundProperty::init() {
    PropertyBase::init();
    if (auto target = ui()) target->addEventListener(eng::MouseEvent::MOUSE_UP, eng::on(this, &ClickSoundProperty::onRelease));
}

void ClickSoundProperty::onRelease(eng::MouseEvent&) {
    // clickSound is a public field, so it can be set to null, which mutes the behaviour.
    if (clickSound) clickSound->play(0);
}

void ClickSoundProperty::dispose() {
    auto target = ui();
    if (!target) return;
    target->removeEventListener(eng::MouseEvent::MOUSE_UP, eng::on(this, &ClickSoundProperty::onRelease));
    PropertyBase::dispose();
}

}  // namespace tc

/*
 * Keeps a two-state flag on top of the button behaviour and mirrors it in the target's frame.
 * Clicks and outside callers both go through setToggled.
 */
#include "property/core/ToggleButtonProperty.h"

#include "engine/display/TimelineClip.h"

namespace tc {

ToggleButtonProperty::ToggleButtonProperty(eng::SoundPtr sound, bool toggled) : ButtonProperty(std::move(sound)), _toggled(toggled) {}

void ToggleButtonProperty::init() {
    ButtonProperty::init();
    // Shows the starting state without sending a change event.
    showState();
    if (auto target = ui()) target->addEventListener(eng::MouseEvent::CLICK, eng::on(this, &ToggleButtonProperty::onClick));
}

void ToggleButtonProperty::showState() {
    if (auto clip = uiAs<eng::TimelineClip>()) clip->gotoAndStop(_toggled ? 2 : 1);
}

void ToggleButtonProperty::setToggled(bool value) {
    if (value == _toggled) return;
    // Stored and drawn before the dispatch, so listeners to the change already read the new value.
    _toggled = value;
    showState();
    dispatch(eng::Event::CHANGE);
}

void ToggleButtonProperty::onClick(eng::MouseEvent&) { setToggled(!_toggled); }

void ToggleButtonProperty::dispose() {
    auto target = ui();
    if (!target) return;
    target->removeEventListener(eng::MouseEvent::CLICK, eng::on(this, &ToggleButtonProperty::onClick));
    ButtonProperty::dispose();
}

}  // namespace tc

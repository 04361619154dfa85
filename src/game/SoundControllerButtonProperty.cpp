/*
 * Keeps the background music's volume and the look of the mute buttons in step with one static
 * flag. A button joins a static list in init and takes the shared state; a change on one button
 * goes through onChange to setMute, which sets the volume and toggles the listed buttons. The list
 * holds weak pointers, so it keeps no button alive.
 */
#include "game/SoundControllerButtonProperty.h"

#include <algorithm>

#include "engine/core/GameError.h"
#include "engine/display/TimelineClip.h"
#include "game/GameBackgroundSoundManager.h"

namespace tc {

namespace {
// One fixed text, whatever the target's type: it names the type the button must have.
const char* const NOT_TWO_FRAMES = "声音控制按钮必须是2帧的TimelineClip!";
}  // namespace

SoundControllerButtonProperty::SoundControllerButtonProperty() = default;

std::vector<std::shared_ptr<SoundControllerButtonProperty>> SoundControllerButtonProperty::allProperties() {
    std::vector<std::shared_ptr<SoundControllerButtonProperty>> out;
    for (auto& w : ALL_PROPERTIES)
        if (auto p = w.lock()) out.push_back(std::move(p));
    return out;
}

void SoundControllerButtonProperty::init() {
    auto target = ui();
    auto clip = std::dynamic_pointer_cast<eng::TimelineClip>(target);
    // Checked before anything is registered, so a refused target leaves the list and the volume
    // untouched.
    if (!clip || clip->totalFrames() != 2) throw eng::GameError(NOT_TWO_FRAMES);
    // Buttons of a module that ended without disposing them are let go here.
    std::erase_if(ALL_PROPERTIES, [](const std::weak_ptr<SoundControllerButtonProperty>& w) { return w.expired(); });
    // Must come before setMute below, which reaches buttons through this list; otherwise this one
    // would miss the shared state.
    ALL_PROPERTIES.push_back(std::static_pointer_cast<SoundControllerButtonProperty>(pin()));
    ToggleButtonProperty::init();
    setMute(_mute);
    // Added after setMute, so the first state given to this button cannot come back through
    // onChange.
    addEventListener(eng::Event::CHANGE, eng::on(this, &SoundControllerButtonProperty::onChange));
}

void SoundControllerButtonProperty::setMute(bool value) {
    _mute = value;
    GameBackgroundSoundManager::setVolume(value ? 0 : 1);
    // The loop runs over a copy made of owning pointers, so the list may change meanwhile.
    for (auto& button : allProperties())
        if (button->ui()) button->setToggled(value);
}

void SoundControllerButtonProperty::onChange(eng::Event&) { setMute(_toggled); }

void SoundControllerButtonProperty::dispose() {
    auto it = std::find_if(ALL_PROPERTIES.begin(), ALL_PROPERTIES.end(),
                           [this](const std::weak_ptr<SoundControllerButtonProperty>& w) { return w.lock().get() == this; });
    if (it != ALL_PROPERTIES.end()) ALL_PROPERTIES.erase(it);
    removeEventListener(eng::Event::CHANGE, eng::on(this, &SoundControllerButtonProperty::onChange));
    ToggleButtonProperty::dispose();
}

void SoundControllerButtonProperty::resetForTests() {
    ALL_PROPERTIES.clear();
    _mute = false;
}

}  // namespace tc

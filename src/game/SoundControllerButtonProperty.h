#pragma once
#include <memory>
#include <vector>

#include "property/core/ToggleButtonProperty.h"

namespace tc {

// The mute toggle of the background music. Every mute button shows the one shared state, and a
// click on any of them flips them all; toggled means muted (frame 2).
class SoundControllerButtonProperty : public ToggleButtonProperty {
public:
    SoundControllerButtonProperty();

    static bool mute() { return _mute; }
    // Mute buttons set up and not yet disposed, in the order they were set up.
    static std::vector<std::shared_ptr<SoundControllerButtonProperty>> allProperties();
    // Tests only: sound on, no buttons.
    static void resetForTests();

protected:
    // Throws "声音控制按钮必须是2帧的TimelineClip!" unless the target is a two-frame timeline clip.
    void init() override;
    void dispose() override;

private:
    static void setMute(bool value);
    void onChange(eng::Event& e);
    static inline std::vector<std::weak_ptr<SoundControllerButtonProperty>> ALL_PROPERTIES;
    static inline bool _mute = false;
};

}  // namespace tc

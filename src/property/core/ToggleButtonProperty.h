#pragma once
#include "property/core/ButtonProperty.h"

namespace tc {

// A button with two states: a timeline-clip target shows frame 1 untoggled and frame 2 toggled.
// A click flips the state and sends "change".
class ToggleButtonProperty : public ButtonProperty {
public:
    explicit ToggleButtonProperty(eng::SoundPtr sound = nullptr, bool toggled = false);

    bool toggled() const { return _toggled; }
    // Setting the value it already has does nothing.
    void setToggled(bool value);

protected:
    void init() override;
    void dispose() override;
    bool _toggled;

private:
    void showState();
    void onClick(eng::MouseEvent& e);
};

}  // namespace tc

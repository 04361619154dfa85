#pragma once
#include "engine/display/MouseEvent.h"
#include "engine/media/Sound.h"
#include "property/inner/PropertyBase.h"

namespace tc {

// A click sound at every release over the target, wherever the press began; nothing else.
class ClickSoundProperty : public PropertyBase {
public:
    // Null takes the default click sound.
    explicit ClickSoundProperty(eng::SoundPtr sound = nullptr);

    eng::SoundPtr clickSound;

protected:
    void init() override;
    void dispose() override;

private:
    void onRelease(eng::MouseEvent& e);
};

}  // namespace tc

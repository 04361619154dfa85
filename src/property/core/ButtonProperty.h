#pragma once
#include <limits>
#include <memory>

#include "engine/display/MouseEvent.h"
#include "engine/display/Stage.h"
#include "engine/media/Sound.h"
#include "property/inner/PropertyBase.h"

namespace tc {

// The press feel of a button: the target shrinks to 80 % while pressed and springs back with a
// click sound at the next release anywhere on the stage. The click itself is the owner's.
class ButtonProperty : public PropertyBase {
public:
    // Null takes the default click sound.
    explicit ButtonProperty(eng::SoundPtr sound = nullptr);

    eng::SoundPtr clickSound;
    double originalWidth = std::numeric_limits<double>::quiet_NaN();
    double originalHeight = std::numeric_limits<double>::quiet_NaN();

protected:
    void init() override;
    void dispose() override;

private:
    void onPress(eng::MouseEvent& e);
    void onStageRelease(eng::MouseEvent& e);
    void stopListeningToStage();
    std::weak_ptr<eng::Stage> _pressStage;
};

}  // namespace tc

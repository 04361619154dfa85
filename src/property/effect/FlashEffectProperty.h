#pragma once
#include <limits>
#include <memory>

#include "engine/display/TimelineClip.h"
#include "engine/media/Sound.h"
#include "property/inner/PropertyBase.h"

namespace tc {

// A one-shot sparkle over the target: the shared sparkle clip plays once on top of the stage at
// the centre of the target's stage bounds, then the behaviour ends itself. A target off the
// stage gets nothing, and the behaviour idles until removed.
class FlashEffectProperty : public PropertyBase {
public:
    // Without a scale the clip is fitted to 1.2 times the target's bounds. The sound, when
    // given, plays once as the sparkle starts.
    explicit FlashEffectProperty(double effectScale = std::numeric_limits<double>::quiet_NaN(), eng::SoundPtr sound = nullptr)
        : effectScale(effectScale), effectSound(std::move(sound)) {}

    std::shared_ptr<eng::TimelineClip> effect;
    double effectScale;
    eng::SoundPtr effectSound;

protected:
    void init() override;
    void dispose() override;

private:
    void onEffectFrame(eng::Event& e);
    void removeEffect();
};

}  // namespace tc

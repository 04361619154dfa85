#pragma once
#include "engine/display/Sprite.h"
#include "engine/events/Subscriptions.h"

namespace tc {

// One droplet of the water spray: it flies left and falls, fading, and drops its picture after
// nine frames; its empty container stays in the spray's layer until the layer goes.
class ZL032_ears_WaterExample : public eng::Sprite {
public:
    static constexpr const char* PICTURE_CLASS = "ZL032_ears_water";
    static constexpr double LEFT_LIMIT = -70;
    static constexpr double STEP_X = 8;

    ZL032_ears_WaterExample();
    ~ZL032_ears_WaterExample() override;

    bool flying() const { return _picture != nullptr; }

private:
    void onFrame(eng::Event& e);

    eng::DisplayObjectPtr _picture;
    double _speed = 0;
    eng::Subscriptions _subs;
};

}  // namespace tc

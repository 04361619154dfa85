#pragma once
#include <memory>

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"

namespace tc {

// Drives the water spray (tool10): while it is held it follows the pointer, a looped water sound
// plays and a droplet leaves its nozzle every frame; its spot plays while the spray's "hitMc"
// covers the spot's point. "removeWaterOver" when the spot is done. The droplet layer lives on
// the stage only while the spray is held, and goes with the spray.
class ZL032_ears_WaterSpray : public eng::Sprite {
public:
    static constexpr const char* REMOVE_WATER_OVER = "removeWaterOver";
    static constexpr double BACK_SECONDS = 0.2;
    static constexpr double NOZZLE_SHIFT = 8;

    // target: the spot's origin in the ear scene's space, which rests on the stage origin.
    ZL032_ears_WaterSpray(std::shared_ptr<eng::TimelineClip> tool, std::shared_ptr<eng::TimelineClip> spot, eng::Point target);
    ~ZL032_ears_WaterSpray() override;

    bool held() const { return _held; }
    const std::shared_ptr<eng::Sprite>& dropletLayer() const { return _layer; }
    const eng::Point& targetPoint() const { return _target; }
    // Lets go and stops listening for good.
    void dispose();

private:
    void onToolDown(eng::MouseEvent& e);
    void onFrame(eng::Event& e);
    void onStageUp(eng::MouseEvent& e);
    void releaseStep();

    std::shared_ptr<eng::TimelineClip> _tool;
    eng::Point _slot;
    std::shared_ptr<eng::TimelineClip> _spot;
    eng::Point _target;
    eng::DisplayObjectPtr _nozzle;
    eng::DisplayObjectPtr _hitMc;
    eng::DisplayObjectPtr _circleTip;
    std::shared_ptr<eng::Sprite> _layer;
    std::weak_ptr<eng::Stage> _stage;
    bool _held = false;
};

}  // namespace tc

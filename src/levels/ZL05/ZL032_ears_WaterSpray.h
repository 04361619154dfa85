#pragma once
#include <memory>

#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"
#include "levels/common/ManualTool.h"

namespace tc {

// Drives the water spray (tool10), the level's held manual tool: while it is held it hangs on
// the pointer by its origin, a looped water sound plays and a droplet leaves its nozzle every
// frame; its spot plays while the spray's "hitMc" covers the spot's point. "removeWaterOver"
// when the spot is done. The droplet layer lives on the stage only while the spray is held, and
// goes with the spray.
class ZL032_ears_WaterSpray : public eng::Sprite {
public:
    static constexpr const char* REMOVE_WATER_OVER = "removeWaterOver";
    static constexpr double NOZZLE_SHIFT = 8;

    // The spot's point is taken now, in the ear scene's space, which rests on the stage origin.
    ZL032_ears_WaterSpray(std::shared_ptr<eng::TimelineClip> tool, std::shared_ptr<eng::TimelineClip> spot);
    ~ZL032_ears_WaterSpray() override;

    bool held() const { return _manual && _manual->inUse(); }
    const std::shared_ptr<eng::Sprite>& dropletLayer() const { return _layer; }
    const eng::Point& targetPoint() const { return _manual->dirtty1Point(); }
    // Lets go and stops listening for good.
    void dispose();

private:
    void pressed();
    void eachFrame();
    void putBack();
    void finished();

    std::shared_ptr<eng::TimelineClip> _tool;
    eng::DisplayObjectPtr _nozzle;
    std::shared_ptr<ManualTool> _manual;
    std::shared_ptr<eng::Sprite> _layer;
};

}  // namespace tc

#pragma once
#include <memory>
#include <string>

#include "engine/display/TimelineClip.h"
#include "levels/ZL04/GamePlaneBase.h"

namespace tc {

// The cross-hair test: four direction buttons steer a cross-hair two units a frame, from a press
// on one until a release on any of them, until the cross-hair's centre meets the target. Then it
// says "record_10" at once and closes when the boy's cheer has played.
class Optometry_013 : public GamePlaneBase {
public:
    static constexpr const char* CLIP_CLASS = "ZL013_BabyList_9";
    static constexpr const char* RECORD = "record_10";
    static constexpr double STEP = 2;
    static constexpr double SNAP_SECONDS = 0.2;
    static constexpr const char* BUTTONS[] = {"topBtn", "botBtn", "leftBtn", "rightBtn"};

    Optometry_013();
    ~Optometry_013() override;

    const std::string& direction() const { return _direction; }
    bool stepping() const { return _stepping; }
    bool won() const { return _won; }

protected:
    void beforeShow() override;

private:
    void onButtonPress(eng::MouseEvent& e);
    void onButtonRelease(eng::MouseEvent& e);
    void MoveFrame(eng::Event& e);
    void onEndFrame(eng::Event& e);
    void setStepping(bool on);
    void win();

    eng::DisplayObjectPtr _cross;
    eng::DisplayObjectPtr _hitMc;
    eng::DisplayObjectPtr _visual;
    std::shared_ptr<eng::TimelineClip> _sureMc;
    std::shared_ptr<eng::TimelineClip> _renBaby;
    std::string _direction;
    bool _stepping = false;
    bool _won = false;
};

}  // namespace tc

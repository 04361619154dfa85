#pragma once
#include <cstdint>
#include <memory>

#include "engine/anim/TweenManager.h"
#include "engine/display/Geometry.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/Subscriptions.h"
#include "levels/kit/GuideHandSpec.h"

namespace tc {

// The guide hand: a hand picture glides from one point to another after a start delay, vanishes
// there, comes back to the start while it fades in, and repeats until the player presses or the
// level stops it. The level's row (GuideHandSpec) picks the kind, picture, size, delay and dismissal.
class GuideHand : public eng::TimelineClip {
public:
    static constexpr double GLIDE_SECONDS = 3;
    static constexpr double RETURN_SECONDS = 0.7;
    static constexpr double STOP_LATER_MS = 1200;

    explicit GuideHand(const GuideHandSpec& spec);
    ~GuideHand() override;

    // Both points in stage coordinates.
    void showGuideHand(const eng::Point& start, const eng::Point& end);
    // Ends the guide: the hand goes, and so do the guide's listeners on the stage or container.
    void stopTween();

    const GuideHandSpec& spec() const { return _spec; }
    // The hand picture, or null before the first call and after a stop.
    const eng::DisplayObjectPtr& hand() const { return _handMc; }
    bool guiding() const { return _tween != nullptr; }
    const eng::Point& pointA() const { return _pointA; }
    const eng::Point& pointB() const { return _pointB; }

private:
    void makeHand(bool sized);
    void startGlide();
    void againHandler(std::uint64_t glide);
    void restTween(std::uint64_t glide);
    void endGlide();
    void onContainerPress(eng::MouseEvent& e);
    void onStageClick(eng::MouseEvent& e);

    const GuideHandSpec& _spec;
    eng::DisplayObjectPtr _handMc;
    eng::TweenPtr _tween;
    eng::Point _glideEnd;
    std::uint64_t _glide = 0;
    eng::Point _pointA;
    eng::Point _pointB;
    // The presses the guide listens for, on the stage or on its container.
    eng::Subscriptions _subs;
};

}  // namespace tc

#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/TweenManager.h"
#include "engine/display/Stage.h"
#include "engine/time/FrameLoop.h"

namespace test {

// A fresh headless world per test: a manual clock at 0, an empty stage of the design size, no
// pending calls or tweens. Drive it with advance(ms) and frames(n); feed pointer input with the
// helpers below, as a player would.
class TestWorld {
public:
    explicit TestWorld(double w = eng::Stage::DESIGN_WIDTH, double h = eng::Stage::DESIGN_HEIGHT);
    ~TestWorld();

    eng::Stage& stage() { return *_stage; }
    std::shared_ptr<eng::Stage> stagePtr() { return _stage; }
    eng::ManualClock& clock() { return *_clock; }
    double now() const { return _clock->now(); }

    void advance(double ms) { eng::FrameLoop::instance().advance(ms); }
    void frames(int n = 1) { eng::FrameLoop::instance().stepFrames(n); }

    // Pointer input at stage points.
    void press(double x, double y) { _stage->pointerPress(x, y); }
    void move(double x, double y) { _stage->pointerMove(x, y); }
    void release(double x, double y) { _stage->pointerRelease(x, y); }
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }

    // Objects by instance path from the stage ("toolMc/tool1"); null when missing.
    eng::DisplayObjectPtr find(const std::string& path) const;
    eng::DisplayObjectPtr find(const eng::Container& from, const std::string& path) const;
    // Stage point at the centre of an object's stage bounds (throws when the path is missing).
    eng::Point centreOf(const std::string& path) const;
    static eng::Point centreOf(const eng::DisplayObject& obj);

    // The object at a path, of the given type (throws when missing or of another type).
    template <class T = eng::DisplayObject>
    std::shared_ptr<T> get(const std::string& path) const {
        auto o = std::dynamic_pointer_cast<T>(find(path));
        if (!o) throw std::runtime_error("no object of that kind at " + path);
        return o;
    }

    void tap(const std::string& path);
    void tap(const eng::DisplayObject& obj);
    // Pointer down on the centre of an object; release() lets go where the pointer is.
    void press(const std::string& path);
    void press(const eng::DisplayObject& obj);
    void release() { release(_stage->mouseX(), _stage->mouseY()); }
    // Keeps the pointer as it is while time passes (frames, timers and tweens run).
    void hold(double ms) { advance(ms); }
    // Press on one object, move in steps to another (or a point), optionally hold, release.
    void drag(const eng::DisplayObject& from, const eng::Point& to, int steps = 8, double holdMs = 0);
    void drag(const eng::DisplayObject& from, const eng::DisplayObject& to, int steps = 8, double holdMs = 0);
    void drag(const std::string& fromPath, const std::string& toPath, int steps = 8, double holdMs = 0);
    // Press on from, move onto to and keep the pointer down for holdMs (frames run meanwhile).
    void pressAndHoldOver(const eng::DisplayObject& from, const eng::DisplayObject& to, double holdMs, int steps = 8);

private:
    std::shared_ptr<eng::ManualClock> _clock;
    std::shared_ptr<eng::Stage> _stage;
};

}  // namespace test

#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/display/Stage.h"

union SDL_Event;

namespace eng {

// Turns SDL window events into the stage's one pointer: the mouse or the first finger, mapped from
// window pixels to stage units on each axis, posted through FrameLoop::postInput. While pressed
// the mouse is captured, so a release outside the window still reaches the stage.
class InputMapper {
public:
    explicit InputMapper(std::weak_ptr<Stage> stage);

    // Size of the window in the units mouse events use; the stage covers all of it until a
    // viewport is set.
    void setWindowSize(int w, int h);
    // Where the stage is shown, in the units mouse events use (the rest of the window is bars).
    void setViewport(double x, double y, double w, double h);
    // Replaces SDL_CaptureMouse (tests).
    void setCapture(std::function<void(bool)> capture) { _capture = std::move(capture); }

    // True when the event was pointer or focus input.
    bool handle(const SDL_Event& e);

    bool pressed() const { return _source != Source::None; }
    Point toStage(double windowX, double windowY) const;

private:
    enum class Source { None, Mouse, Touch };
    void post(std::function<void(Stage&)> fn);
    void press(const Point& p, Source s);
    void release(const Point& p, bool outside);
    void endCapture();

    std::weak_ptr<Stage> _stage;
    int _winW = 1, _winH = 1;
    double _viewX = 0, _viewY = 0, _viewW = 0, _viewH = 0;  // no width: the whole window
    Source _source = Source::None;
    std::int64_t _finger = 0;
    bool _leftWhilePressed = false;
    bool _captured = false;
    std::function<void(bool)> _capture;
};

}  // namespace eng

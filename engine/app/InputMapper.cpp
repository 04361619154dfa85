/*
 * Each SDL event enters at handle, which decides by the current press owner whether it counts,
 * turns its position into stage units with toStage, and posts a closure through
 * FrameLoop::postInput. The stage's pointer and focus methods are called only from those closures.
 * _source names the device that owns the press and changes at once in press and release, so the
 * next event is judged by the new state even if the posted work has yet to run.
 */
#include "engine/app/InputMapper.h"

#include <SDL.h>

#include "engine/events/Event.h"
#include "engine/time/FrameLoop.h"

namespace eng {

// Only a weak reference is kept, so the mapper does not prolong the stage's life.
InputMapper::InputMapper(std::weak_ptr<Stage> stage)
    : _stage(std::move(stage)), _capture([](bool on) { SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE); }) {}

// Sizes of zero or less become 1, because toStage divides by them when no viewport is set.
void InputMapper::setWindowSize(int w, int h) {
    _winW = w > 0 ? w : 1;
    _winH = h > 0 ? h : 1;
}

void InputMapper::setViewport(double x, double y, double w, double h) {
    _viewX = x;
    _viewY = y;
    _viewW = w;
    _viewH = h;
}

// Example: with a viewport at x 100, 800 wide, and a stage 1600 units wide, window x 500 gives
// (500 - 100) * 1600 / 800 = 800. Nothing is clamped, so a point over the bars comes out negative
// or beyond the stage size. Once the stage is gone the input is returned unchanged.
Point InputMapper::toStage(double wx, double wy) const {
    auto st = _stage.lock();
    if (!st) return {wx, wy};
    if (_viewW <= 0 || _viewH <= 0) return {wx * st->stageWidth() / _winW, wy * st->stageHeight() / _winH};
    return {(wx - _viewX) * st->stageWidth() / _viewW, (wy - _viewY) * st->stageHeight() / _viewH};
}

// The stage is locked when the closure runs, not when it is posted; input for a stage destroyed in
// between is dropped.
void InputMapper::post(std::function<void(Stage&)> fn) {
    FrameLoop::instance().postInput([w = _stage, fn = std::move(fn)] {
        if (auto st = w.lock()) fn(*st);
    });
}

// Callers must first see that _source is None, since this overwrites the owner.
void InputMapper::press(const Point& p, Source s) {
    _source = s;
    _leftWhilePressed = false;
    if (s == Source::Mouse && _capture) {
        _capture(true);
        _captured = true;
    }
    post([p](Stage& st) { st.pointerPress(p.x, p.y); });
}

// Lets go only of a capture that press took, so release and focus loss can both call it without
// checking.
void InputMapper::endCapture() {
    if (_captured && _capture) _capture(false);
    _captured = false;
}

void InputMapper::release(const Point& p, bool outside) {
    // Read before the flag is cleared below. The release is posted ahead of the leave, so the
    // stage still gets it at the pointer's last position.
    bool leave = outside || _leftWhilePressed;
    _source = Source::None;
    _leftWhilePressed = false;
    endCapture();
    post([p](Stage& st) { st.pointerRelease(p.x, p.y); });
    if (leave) post([](Stage& st) { st.pointerLeave(); });
}

bool InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as finger events; SDL's mouse copies of them are ignored.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            // A click made while a finger holds the pointer is consumed without starting a second
            // press.
            if (_source == Source::None) press(toStage(e.button.x, e.button.y), Source::Mouse);
            return true;
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            // The press may have been dropped by a focus loss, or belong to a finger; the stage
            // then gets no release from this button.
            if (_source != Source::Mouse) return true;
            // The far edges are exclusive: in a window 800 wide, x 799 is inside and x 800 is
            // outside.
            bool outside = e.button.x < 0 || e.button.y < 0 || e.button.x >= _winW || e.button.y >= _winH;
            release(toStage(e.button.x, e.button.y), outside);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID || _source == Source::Touch) return false;
            Point p = toStage(e.motion.x, e.motion.y);
            post([p](Stage& st) { st.pointerMove(p.x, p.y); });
            return true;
        }
        case SDL_FINGERDOWN:
            if (_source != Source::None) return true;
            // This finger owns the pointer until it lifts; motion and lifts of other fingers are
            // consumed without effect.
            _finger = e.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window, so 0.25 in a window 800 wide
            // is pixel 200.
            press(toStage(e.tfinger.x * _winW, e.tfinger.y * _winH), Source::Touch);
            return true;
        case SDL_FINGERMOTION: {
            if (_source != Source::Touch || e.tfinger.fingerId != _finger) return true;
            Point p = toStage(e.tfinger.x * _winW, e.tfinger.y * _winH);
            post([p](Stage& st) { st.pointerMove(p.x, p.y); });
            return true;
        }
        case SDL_FINGERUP:
            if (_source != Source::Touch || e.tfinger.fingerId != _finger) return true;
            // A lifted finger is no longer over anything.
            release(toStage(e.tfinger.x * _winW, e.tfinger.y * _winH), true);
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_LEAVE:
                    // During a mouse press the leave is held back, and release posts it unless the
                    // pointer has re-entered by then.
                    if (_source == Source::Mouse) _leftWhilePressed = true;
                    else if (_source == Source::None) post([](Stage& st) { st.pointerLeave(); });
                    return true;
                case SDL_WINDOWEVENT_ENTER:
                    _leftWhilePressed = false;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The press ends here without a pointerRelease; the stage hears of it through
                    // focusLost instead.
                    _source = Source::None;
                    _leftWhilePressed = false;
                    endCapture();
                    post([](Stage& st) { st.focusLost(); });
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    post([](Stage& st) { st.dispatch(Event::ACTIVATE); });
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    setWindowSize(e.window.data1, e.window.data2);
                    // The size is recorded, but the result stays false because this is neither
                    // pointer nor focus input.
                    return false;
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace eng

/*
 * Turns raw pointer input into mouse events on the display list. A press, move or release first
 * stores the pointer and moves the dragged sprite, then hit-tests, so the target matches the new
 * positions. The pressed and hovered objects are remembered between calls as a weak and a raw
 * pointer, and are pinned while events go out because listeners may destroy them. The current
 * stage and the drag slot are shared by the whole process, while pointer state belongs to one
 * Stage.
 */
#include "engine/display/Stage.h"

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/time/FrameLoop.h"

namespace eng {

namespace {
std::shared_ptr<Stage>& currentStage() {
    static std::shared_ptr<Stage> s;
    return s;
}
// Not an owner: Sprite's destructor clears it. Starting another drag simply replaces the sprite
// here.
Sprite* gDragged = nullptr;
}  // namespace

Stage::Stage(double w, double h) : _width(w), _height(h), _fullW(w), _fullH(h) {}
Stage::~Stage() = default;

std::shared_ptr<Stage> Stage::current() { return currentStage(); }
void Stage::setCurrent(std::shared_ptr<Stage> s) { currentStage() = std::move(s); }

void Stage::setStageSize(double w, double h) {
    _width = w;
    _height = h;
    dispatch(Event::RESIZE);
}

double Stage::frameRate() const { return FrameLoop::instance().frameRate(); }
void Stage::setFrameRate(double fps) { FrameLoop::instance().setFrameRate(fps); }

Sprite* Stage::dragged() { return gDragged; }
void Stage::setDragged(Sprite* s) { gDragged = s; }

// Falling back to the stage means pointerTarget never returns null, which the pointer methods rely
// on when they dereference its result.
DisplayObject* Stage::hitTarget(const Point& p) {
    DisplayObject* hit = Container::hitTarget(p);
    return hit ? hit : this;
}

DisplayObject* Stage::targetAt(double x, double y) { return hitTarget({x, y}); }

void Stage::sendMouse(DisplayObject* target, const char* type, double x, double y) {
    if (!target) target = this;
    auto keep = target->pinIfOwned();
    Point local = target->globalToLocal({x, y});
    MouseEvent e(type, x, y, local.x, local.y);
    e.buttonDown = _pressed;
    target->dispatchEvent(e);
}

namespace {
// A strong link to a display object (or none for an object no shared_ptr owns), so that
// listeners that drop it cannot leave the pointer code with a dangling target.
std::shared_ptr<DisplayObject> hold(DisplayObject* o) {
    if (!o) return nullptr;
    return std::dynamic_pointer_cast<DisplayObject>(o->pinIfOwned());
}

// The weak pointer tells whether the object still exists, and the raw one supplies its
// DisplayObject type. An object that no shared_ptr owns has an empty weak pointer and so comes
// back as null.
DisplayObject* alive(const std::weak_ptr<Object>& w, DisplayObject* raw) {
    auto p = w.lock();
    return p && p.get() == static_cast<Object*>(raw) ? raw : nullptr;
}
}  // namespace

bool Stage::insideWindow(double x, double y) const { return x >= 0 && y >= 0 && x <= _width && y <= _height; }

DisplayObject* Stage::pointerTarget(double x, double y) {
    // Outside the window only the stage hears the captured pointer.
    return insideWindow(x, y) ? targetAt(x, y) : this;
}

void Stage::pointerPress(double x, double y) {
    // Over, out and move events go out before the press, still with buttonDown false. Their
    // listeners may change the display list, so the target is looked up again below.
    pointerMove(x, y);
    _pressed = true;
    DisplayObject* t = pointerTarget(x, y);
    auto keep = hold(t);
    _pressTargetRaw = t;
    _pressTarget = t->weak_from_this();
    sendMouse(t, MouseEvent::MOUSE_DOWN, x, y);
}

void Stage::pointerMove(double x, double y) {
    bool moved = x != _pointer.x || y != _pointer.y;
    _pointer = {x, y};
    if (gDragged) gDragged->dragTo(_pointer);
    DisplayObject* t = pointerTarget(x, y);
    auto keepT = hold(t);
    DisplayObject* over = alive(_overTarget, _overTargetRaw);
    auto keepOver = hold(over);
    // The new hover target is stored before any event is sent, so a listener that causes another
    // pointer call sees the current state.
    if (over != t) {
        _overTargetRaw = t;
        _overTarget = t->weak_from_this();
    }
    if (over && over != t) sendMouse(over, MouseEvent::MOUSE_OUT, x, y);
    // Arriving on the bare stage with no earlier target sends no MOUSE_OVER, but moving there from
    // a child does.
    if (over != t && (t != this || over)) sendMouse(t, MouseEvent::MOUSE_OVER, x, y);
    if (moved) sendMouse(t, MouseEvent::MOUSE_MOVE, x, y);
}

void Stage::pointerRelease(double x, double y) {
    bool inside = insideWindow(x, y);
    _pointer = {x, y};
    if (gDragged) gDragged->dragTo(_pointer);
    DisplayObject* t = pointerTarget(x, y);
    auto keepT = hold(t);
    DisplayObject* pressed = alive(_pressTarget, _pressTargetRaw);
    auto keepPressed = hold(pressed);
    // The press is forgotten before dispatch, so MOUSE_UP listeners see the button up and a
    // focusLost call from one of them does not release it again.
    _pressed = false;
    _pressTarget.reset();
    _pressTargetRaw = nullptr;
    sendMouse(t, MouseEvent::MOUSE_UP, x, y);
    // Press on A and release on A gives MOUSE_UP, then CLICK. Press on A and release on B gives B
    // the MOUSE_UP and A the RELEASE_OUTSIDE.
    if (pressed && pressed == t && inside) sendMouse(t, MouseEvent::CLICK, x, y);
    else if (pressed) sendMouse(pressed, MouseEvent::RELEASE_OUTSIDE, x, y);
}

void Stage::pointerLeave() {
    DisplayObject* over = alive(_overTarget, _overTargetRaw);
    auto keepOver = hold(over);
    if (over) sendMouse(over, MouseEvent::MOUSE_OUT, _pointer.x, _pointer.y);
    _overTarget.reset();
    _overTargetRaw = nullptr;
    dispatch("mouseLeave");
}

void Stage::focusLost() {
    if (_pressed) {
        DisplayObject* pressed = alive(_pressTarget, _pressTargetRaw);
        auto keepPressed = hold(pressed);
        _pressed = false;
        _pressTarget.reset();
        _pressTargetRaw = nullptr;
        // The release goes to the stage rather than to the object under the pointer, and no CLICK
        // follows.
        sendMouse(this, MouseEvent::MOUSE_UP, _pointer.x, _pointer.y);
        if (pressed) sendMouse(pressed, MouseEvent::RELEASE_OUTSIDE, _pointer.x, _pointer.y);
    }
    dispatch(Event::DEACTIVATE);
}

}  // namespace eng

/*
 * Moves the game forward one turn at a time: queued input, then delayed calls that have come due,
 * then at most one frame. Calls and frames share one clock, and a call or callback remembers the
 * scope it was made in, which is made current again when it runs. Game code may change these lists
 * while they are being worked through, so lists are copied or moved out first, and a delayed call
 * is taken off its list before it runs. advance() and stepFrames() set a manual clock to each due
 * time and use the same turn().
 */
#include "engine/time/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/TweenManager.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/Event.h"
#include "engine/time/ErrorBoundary.h"

namespace eng {

FrameLoop& FrameLoop::instance() {
    // Never destroyed: objects with static lifetime may still cancel their calls at exit.
    static FrameLoop* loop = new FrameLoop();
    return *loop;
}

// Index 0 makes the first frame due at once; setClock() and reset() pass 1, so theirs comes one
// interval later.
FrameLoop::FrameLoop() : _clock(std::make_shared<SystemClock>()) { restartFrames(_clock->now(), 0); }

// The next frame stands index intervals after base: at 30 fps, base 1000 and index 1 give
// 1033.333.
void FrameLoop::restartFrames(double base, std::uint64_t index) {
    _frameBase = base;
    _frameIndex = index;
    _nextFrame = frameTime(index);
}

double FrameLoop::frameTime(std::uint64_t index) const {
    // Frames stand at fixed times from a base, rounded to the microsecond, so that they do not
    // drift and frame 30 at 30 fps is exactly one second later.
    return std::round((_frameBase + double(index) * frameInterval()) * 1000.0) / 1000.0;
}

// The clock must not be null, since its time is read here. Calls already pending keep their due
// times as plain numbers, now measured on the new clock.
void FrameLoop::setClock(std::shared_ptr<Clock> clock) {
    _clock = std::move(clock);
    restartFrames(_clock->now(), 1);
}

// Zero, negative, infinite and NaN rates are ignored. Going from 30 to 60 fps with a frame due at
// 1033.333 leaves that frame in place and puts the following one at 1050.
void FrameLoop::setFrameRate(double fps) {
    if (fps <= 0 || !std::isfinite(fps)) return;
    // The frame already due keeps its time; the new rate counts from it.
    double next = _nextFrame;
    _fps = fps;
    restartFrames(next, 0);
}

// The clock, the frame rate and _nextId are kept; as ids go on counting, an old id still held
// somewhere cannot cancel a new call.
void FrameLoop::reset() {
    _calls.clear();
    _input.clear();
    _enterFrame.clear();
    _exitFrame.clear();
    _frameCbs.clear();
    _render = nullptr;
    _frameCount = 0;
    restartFrames(_clock->now(), 1);
}

FrameLoop::CallId FrameLoop::callLater(double delayMs, std::function<void()> fn) {
    Call c;
    c.id = _nextId++;
    c.due = now() + std::max(0.0, delayMs);
    c.fn = std::move(fn);
    ScopePtr s = Scope::current();
    // The scope is held weakly, so a pending call does not keep it alive. The flag tells a scope
    // that has since died (drop the call) from the root (run it unconditionally).
    c.hasScope = s != Scope::root();
    c.scope = s;
    auto pos = std::upper_bound(_calls.begin(), _calls.end(), c,
                                [](const Call& a, const Call& b) { return a.due < b.due || (a.due == b.due && a.id < b.id); });
    CallId id = c.id;
    _calls.insert(pos, std::move(c));
    return id;
}

void FrameLoop::cancelCall(CallId id) {
    std::erase_if(_calls, [id](const Call& c) { return c.id == id; });
}

bool FrameLoop::isPending(CallId id) const {
    return std::any_of(_calls.begin(), _calls.end(), [id](const Call& c) { return c.id == id; });
}

double FrameLoop::nextDueTime() const {
    return _calls.empty() ? std::numeric_limits<double>::infinity() : _calls.front().due;
}

void FrameLoop::postInput(std::function<void()> fn) { _input.push_back(std::move(fn)); }

void FrameLoop::runDueCalls(double upTo) {
    // Calls made while this pass runs wait for the next turn, so a zero-delay timer cannot spin.
    CallId limit = _nextId;
    for (;;) {
        // _calls is sorted by (due, id); the first due call made before this pass is the next to run.
        auto it = std::find_if(_calls.begin(), _calls.end(), [&](const Call& c) { return c.due > upTo || c.id < limit; });
        if (it == _calls.end() || it->due > upTo) break;
        // Taken out before it runs, because fn may add or cancel calls and so invalidate the
        // iterator. The search starts over each time for the same reason.
        Call c = std::move(*it);
        _calls.erase(it);
        ScopePtr scope = c.hasScope ? c.scope.lock() : nullptr;
        if (c.hasScope && (!scope || scope->cancelled())) continue;
        ErrorBoundary::run("a timer or delayed call", [&] {
            ScopeGuard g(scope);
            c.fn();
        });
    }
}

void FrameLoop::broadcast(std::vector<Tracked>& list, const char* type) {
    auto copy = list;
    for (auto& t : copy) {
        if (t.life.expired()) continue;
        auto keep = t.obj->pinIfOwned();
        ErrorBoundary::run(type == Event::ENTER_FRAME ? "an enterFrame listener" : "an exitFrame listener", [&] {
            Event e(type);
            t.obj->dispatchEvent(e);
        });
    }
    std::erase_if(list, [](const Tracked& t) { return t.life.expired(); });
}

void FrameLoop::runFrame() {
    ++_frameCount;
    ErrorBoundary::run("a timeline clip", [] { TimelineClip::advancePlayingClips(); });
    ErrorBoundary::run("a tween", [this] { TweenManager::instance().update(now()); });
    broadcast(_enterFrame, Event::ENTER_FRAME);
    auto cbs = _frameCbs;
    for (auto& cb : cbs) {
        ScopePtr scope = cb.hasScope ? cb.scope.lock() : nullptr;
        if (cb.hasScope && (!scope || scope->cancelled())) {
            removeFrameCallback(cb.id);
            continue;
        }
        // An earlier callback in this frame may have removed this one, which is still in the copy.
        // Callbacks added meanwhile are not in the copy and wait for the next frame.
        if (std::none_of(_frameCbs.begin(), _frameCbs.end(), [&](const FrameCb& f) { return f.id == cb.id; })) continue;
        ErrorBoundary::run("a frame callback", [&] {
            ScopeGuard g(scope);
            cb.fn();
        });
    }
    TimelineClip::runEnteredFrameActions();
    broadcast(_exitFrame, Event::EXIT_FRAME);
    if (_render) ErrorBoundary::run("the renderer", _render);
}

void FrameLoop::turn() {
    // Input posted by a handler lands in the emptied queue and waits for the next turn.
    auto input = std::move(_input);
    _input.clear();
    for (auto& fn : input) ErrorBoundary::run("an input handler", fn);
    double t = now();
    runDueCalls(t);
    if (t >= _nextFrame) {
        // Moved on before the frame runs, so a rate change made inside it counts from the coming
        // frame. At 30 fps, with a frame due at 100 and t at 250, the next would be 133.333,
        // already past; it becomes 283.333 and one frame runs.
        _nextFrame = frameTime(++_frameIndex);
        // Skip frames we are too late for rather than running a burst.
        if (_nextFrame <= t) restartFrames(t, 1);
        runFrame();
    }
}

void FrameLoop::advance(double ms) {
    ManualClock* mc = manualClock();
    if (!mc) return;
    double target = mc->now() + ms;
    for (;;) {
        double next = std::min(nextDueTime(), _nextFrame);
        if (next > target) break;
        // Overdue work runs at the present time; the clock is never set back for it.
        if (next > mc->now()) mc->set(next);
        turn();
    }
    // The closing turn handles posted input even when no call or frame was due.
    mc->set(target);
    turn();
}

void FrameLoop::stepFrames(int n) {
    ManualClock* mc = manualClock();
    if (!mc) return;
    for (int i = 0; i < n; ++i) {
        double target = _nextFrame;
        std::uint64_t frame = _frameCount;
        // Turns that only run earlier timers leave _frameCount alone, so the loop goes on until
        // the frame itself has run.
        while (_frameCount == frame) {
            double next = std::min(nextDueTime(), target);
            if (next > mc->now()) mc->set(next);
            turn();
        }
    }
}

FrameLoop::CallId FrameLoop::addFrameCallback(std::function<void()> fn) {
    FrameCb cb;
    cb.id = _nextId++;
    cb.fn = std::move(fn);
    ScopePtr s = Scope::current();
    cb.hasScope = s != Scope::root();
    cb.scope = s;
    _frameCbs.push_back(std::move(cb));
    return _frameCbs.back().id;
}

void FrameLoop::removeFrameCallback(CallId id) {
    std::erase_if(_frameCbs, [id](const FrameCb& c) { return c.id == id; });
}

void FrameLoop::trackFrameListener(DisplayObject* obj, const std::string& type, bool listening) {
    auto& list = type == Event::ENTER_FRAME ? _enterFrame : _exitFrame;
    // The life token is checked as well as the address, since a new object may stand where a dead
    // one stood. An object has at most one live entry per list.
    auto it = std::find_if(list.begin(), list.end(), [obj](const Tracked& t) { return t.obj == obj && !t.life.expired(); });
    if (listening && it == list.end()) list.push_back({obj, obj->lifeToken()});
    if (!listening && it != list.end()) list.erase(it);
}

}  // namespace eng

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/Scope.h"

namespace eng {

class DisplayObject;
class EventDispatcher;

// Drives everything that happens over time. One loop turn:
//   input events -> due timers and delayed calls (due-time order, ties in creation order) ->
//   when a frame is due: (a) playing timeline clips advance one frame, (b) tweens update, then
//   enterFrame to every listener, (c) frame actions of clips that entered a new frame,
//   (d) exitFrame, (e) render.
class FrameLoop {
public:
    using CallId = std::uint64_t;

    static FrameLoop& instance();

    void setClock(std::shared_ptr<Clock> clock);
    Clock& clock() const { return *_clock; }
    ManualClock* manualClock() const { return dynamic_cast<ManualClock*>(_clock.get()); }
    double now() const { return _clock->now(); }

    double frameRate() const { return _fps; }
    void setFrameRate(double fps);
    double frameInterval() const { return 1000.0 / _fps; }
    std::uint64_t frameCount() const { return _frameCount; }

    // Calls fn once, delayMs from now, with the current scope; cancelled with the scope.
    CallId callLater(double delayMs, std::function<void()> fn);
    void cancelCall(CallId id);
    bool isPending(CallId id) const;
    double nextDueTime() const;  // infinity when nothing is scheduled
    double nextFrameTime() const { return _nextFrame; }

    // Input is queued by the app and handled at the start of the next turn.
    void postInput(std::function<void()> fn);

    void turn();
    // Manual clock only: moves time forward in steps so every timer and frame in between fires.
    void advance(double ms);
    // Manual clock only: moves to the next frame and runs it (timers due before it fire first).
    void stepFrames(int n = 1);

    // Per-frame listeners that are not display objects (the frame registries, CallLater).
    CallId addFrameCallback(std::function<void()> fn);
    void removeFrameCallback(CallId id);

    void setRenderHook(std::function<void()> fn) { _render = std::move(fn); }

    // Display objects with enterFrame/exitFrame listeners, kept weakly (called by DisplayObject).
    void trackFrameListener(DisplayObject* obj, const std::string& type, bool listening);

    // Start afresh (tests): drops every pending call, frame listener and tracked object.
    void reset();

private:
    FrameLoop();
    struct Call {
        CallId id;
        double due;
        std::function<void()> fn;
        std::weak_ptr<Scope> scope;
        bool hasScope;
    };
    struct Tracked {
        DisplayObject* obj;
        std::weak_ptr<void> life;
    };
    struct FrameCb {
        CallId id;
        std::function<void()> fn;
        std::weak_ptr<Scope> scope;
        bool hasScope;
    };
    void runDueCalls(double upTo);
    void restartFrames(double base, std::uint64_t index);
    double frameTime(std::uint64_t index) const;
    void runFrame();
    void broadcast(std::vector<Tracked>& list, const char* type);

    std::shared_ptr<Clock> _clock;
    double _fps = 30;
    double _nextFrame = 0;
    double _frameBase = 0;
    std::uint64_t _frameIndex = 0;
    std::uint64_t _frameCount = 0;
    CallId _nextId = 1;
    std::vector<Call> _calls;  // kept sorted by (due, id)
    std::vector<std::function<void()>> _input;
    std::vector<Tracked> _enterFrame, _exitFrame;
    std::vector<FrameCb> _frameCbs;
    std::function<void()> _render;
};

}  // namespace eng

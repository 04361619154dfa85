/*
 * Carries an event's data and its delivery state while an EventDispatcher passes it from node to
 * node. Listeners read the type, phase and targets and may set the stop and prevented flags; the
 * dispatcher, as a friend, writes the phase and targets and tests the flags as it goes. The flags
 * live in the event itself, so one listener's choice is seen by the later ones.
 */
#pragma once
#include <memory>
#include <string>

namespace eng {

class EventDispatcher;

// An event with a string type. Subclasses carry data and override clone() so that a re-dispatch
// sends a fresh copy.
class Event {
public:
    enum class Phase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* EXIT_FRAME = "exitFrame";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : _type(std::move(type)), _bubbles(bubbles), _cancelable(cancelable) {}
    virtual ~Event() = default;

    // Copies the delivery state too, so dispatchEvent() has to clear the stop and prevented flags
    // on the copy. A subclass that keeps this version is cut down to a plain Event.
    virtual std::shared_ptr<Event> clone() const { return std::make_shared<Event>(*this); }

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    bool cancelable() const { return _cancelable; }
    Phase eventPhase() const { return _phase; }
    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _currentTarget; }

    void stopPropagation() { _stopped = true; }
    // invoke() tests _stoppedNow before each listener, while _stopped is tested only between
    // nodes, so stopPropagation() alone lets the current node's other listeners run.
    void stopImmediatePropagation() { _stopped = _stoppedNow = true; }
    void preventDefault() {
        if (_cancelable) _defaultPrevented = true;
    }
    bool isDefaultPrevented() const { return _defaultPrevented; }
    bool propagationStopped() const { return _stopped; }
    bool immediatePropagationStopped() const { return _stoppedNow; }

private:
    friend class EventDispatcher;
    std::string _type;
    bool _bubbles;
    bool _cancelable;
    Phase _phase = Phase::None;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
    bool _stopped = false;
    bool _stoppedNow = false;
    bool _defaultPrevented = false;
    bool _dispatched = false;
};

// Helper for event subclasses: clone() as a copy of the concrete type.
template <class Derived, class Base = Event>
class EventOf : public Base {
public:
    using Base::Base;
    // The cast holds only when Derived is the very class that inherits from this one.
    std::shared_ptr<Event> clone() const override { return std::make_shared<Derived>(static_cast<const Derived&>(*this)); }
};

}  // namespace eng

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/TweenManager.h"

namespace eng {

// One running tween; made by TweenManager, which schedules it. The tween steps itself.
class Tween {
public:
    const Object* target() const { return _targetRaw; }
    bool started() const { return _started; }
    bool finished() const { return _dead; }
    double duration() const { return _duration; }

private:
    friend class TweenManager;
    struct Prop {
        std::string name;
        int property = -1;  // the target's index for the name, resolved when the tween is made
        double start = 0, end = 0;
        bool active = true;
    };

    bool due(double now) const { return now >= _created + _delay; }
    // Reads the start values; the manager has taken these properties from other tweens by now.
    void start();
    // Sets the values for the time and runs onUpdate. Returns the onComplete to call (in its
    // scope) when this step finished the tween.
    std::function<void()> advance(double now);
    // Stops and, with complete, jumps to the end values.
    void stop(bool complete);
    // Gives up the properties a newer tween of the target takes; false when none are left.
    bool yieldTo(const Tween& newer);
    void set(const Prop& p, double v);
    std::function<void()> inScope(std::function<void()> fn) const;

    std::weak_ptr<Object> _target;
    const Object* _targetRaw = nullptr;
    Tweenable* _tw = nullptr;
    bool _hasTarget = false;
    double _duration = 0;  // ms
    double _delay = 0;     // ms
    double _created = 0;
    double _startTime = 0;
    TweenOptions _opts;
    std::vector<Prop> _props;
    bool _from = false;
    bool _started = false;
    bool _dead = false;
    int _runs = 0;
    std::weak_ptr<Scope> _scope;
    bool _hasScope = false;
};

}  // namespace eng

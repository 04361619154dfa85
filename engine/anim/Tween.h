#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/TweenManager.h"

namespace eng {

// One running tween; made by TweenManager.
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
        double start = 0, end = 0;
        bool active = true;
    };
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

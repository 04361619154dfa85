#pragma once
#include <memory>

#include "engine/anim/TweenManager.h"
#include "engine/display/DisplayObject.h"

namespace tc {

// The patient's slow breathing: the clip grows a little and shrinks back, 2 s each way after a
// 1.5 s pause, for ever. Its state is class-wide; the phase carries over from one play to the next.
class ZL031_heart_4_SneezeBreathing {
public:
    ZL031_heart_4_SneezeBreathing() = delete;

    static constexpr double BREATH_SECONDS = 2;
    static constexpr double PAUSE_SECONDS = 1.5;
    static constexpr double GROW_X = 1.01;
    static constexpr double GROW_Y = 1.02;

    static inline double catMcW = 0;
    static inline double catMcH = 0;

    static void onScaleY(const eng::DisplayObjectPtr& clip);
    // Stops the loop where it is; the phase stays.
    static void RemoveScaleY();
    static bool breathing() { return _tween != nullptr; }
    static bool growsNext() { return !_phase; }

    // Tests only: the phase back at its start.
    static void resetForTests();

private:
    static inline bool _phase = false;
    static inline eng::TweenPtr _tween;
};

}  // namespace tc

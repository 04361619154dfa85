#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Scope.h"

namespace tc {

// Named hint markers: a marker picture centred over a target (UI tip) or the target itself
// bouncing (jump tip). One live hint per name; a hint may wait for a delay, end itself after a
// show time or at its marker's last frame, and be marked never to show again for the run or for
// good ("TIP__" and the name in the saved data). Hints of a module end when its scope does.
class TipManager {
public:
    static constexpr const char* SAVED_KEY_PREFIX = "TIP__";

    static void showTip(const std::string& name, const eng::DisplayObjectPtr& target, const eng::DisplayObjectPtr& tip,
                        int showTime = 0, bool doNotShowAgain = false, int delay = 0, bool autoRemove = false);
    static void jumpTip(const std::string& name, const eng::DisplayObjectPtr& target, int showTime = 0, bool doNotShowAgain = false);
    static void removeTip(const std::string& name, bool neverShowAgain = false, bool removeEffect = true);
    static void removeTipByUI(const eng::DisplayObject* tip);
    static void removeAllTip();

    // Tests only: no hints, nothing marked for the run.
    static void resetForTests();

private:
    static constexpr const char* UI_TIP = "uiTip";
    static constexpr const char* JUMP_TIP = "jumpTip";

    struct TipData {
        std::string name;
        std::string type;
        std::weak_ptr<eng::DisplayObject> target;
        eng::DisplayObjectPtr tip;
        int showTime = 0;
        double keptX = 0, keptY = 0;
        eng::FrameLoop::CallId delayTimer = 0;
        bool autoRemove = false;
        eng::FrameLoop::CallId frameWatch = 0;
        std::weak_ptr<eng::Scope> scope;
    };
    using TipDataPtr = std::shared_ptr<TipData>;

    struct Marked {
        std::string name;
        std::weak_ptr<eng::Scope> scope;
    };
    struct Fading {
        std::weak_ptr<eng::DisplayObject> tip;
        std::weak_ptr<eng::Scope> scope;
    };

    static void toShowTip(const TipDataPtr& data);
    static void delayTimerEventHandler(const std::weak_ptr<TipData>& data);
    static void dropQuietly(const TipDataPtr& data);
    static TipDataPtr find(const std::string& name);
    static void put(const TipDataPtr& data);
    static bool markedForRun(const std::string& name);
    static void watchScope(const eng::ScopePtr& scope);
    static void endCancelledScopes();

    static inline std::vector<TipDataPtr> _nameToTipMap;
    static inline std::vector<Marked> _doNotShowAgainTipMap;
    static inline std::vector<Fading> _fading;
    static inline std::vector<std::weak_ptr<eng::Scope>> _watchedScopes;
};

}  // namespace tc

#pragma once
#include <memory>

#include "engine/time/Scope.h"
#include "levels/kit/GuideHand.h"
#include "levels/kit/GuideHandSpec.h"

namespace tc {

// One level's guide: the single instance of the design with that level's row. The instance is
// made on first use and lets go of everything when the scope it was made in (its level) ends.
template <const GuideHandSpec& Spec>
class GuideHandOf : public GuideHand {
public:
    GuideHandOf() : GuideHand(Spec) {}

    static std::shared_ptr<GuideHandOf> instance() {
        if (_instance) return _instance;
        auto made = std::make_shared<GuideHandOf>();
        _instance = made;
        eng::ScopePtr scope = eng::Scope::current();
        if (scope != eng::Scope::root()) {
            std::weak_ptr<GuideHandOf> weak = made;
            scope->onCancel([weak] {
                auto guide = weak.lock();
                if (!guide) return;
                guide->stopTween();
                if (_instance == guide) _instance.reset();
            });
        }
        return _instance;
    }

    // Tests only: the next read of instance makes a new guide.
    static void resetForTests() {
        if (_instance) _instance->stopTween();
        _instance.reset();
    }

private:
    static inline std::shared_ptr<GuideHandOf> _instance;
};

}  // namespace tc

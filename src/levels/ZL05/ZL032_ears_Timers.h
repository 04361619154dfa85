#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/FrameLoop.h"

namespace tc {

// One-shot timers of one owner: each runs only while its owner lives, and cancel() ends all of
// them at once (when the owner's scene, panel or pop-up goes).
class ZL032_ears_Timers {
public:
    ~ZL032_ears_Timers() { cancel(); }

    void later(const eng::Object* owner, double ms, std::function<void()> fn) {
        _ids.push_back(eng::FrameLoop::instance().callLater(ms, eng::guarded(owner, std::move(fn))));
    }
    void cancel() {
        for (auto id : _ids) eng::FrameLoop::instance().cancelCall(id);
        _ids.clear();
    }

private:
    std::vector<eng::FrameLoop::CallId> _ids;
};

// Drops a link to an object whose own event is being dispatched: the object lives on until the
// next loop turn, after its dispatch has ended.
template <class T>
void releaseAfterDispatch(std::shared_ptr<T>& link) {
    if (!link) return;
    eng::FrameLoop::instance().callLater(0, [kept = std::move(link)] {});
    link.reset();
}

}  // namespace tc

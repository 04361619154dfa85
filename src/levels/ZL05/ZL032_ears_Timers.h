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

// Ends a panel or pop-up object that has just reported: it lets go of what it runs, leaves the
// scene, and is freed once its own event's dispatch is over.
template <class T>
void endPanel(std::shared_ptr<T>& panel);

// Drops a link to an object whose own event is being dispatched: the object lives on until the
// next loop turn, after its dispatch has ended.
template <class T>
void releaseAfterDispatch(std::shared_ptr<T>& link) {
    if (!link) return;
    eng::FrameLoop::instance().callLater(0, [kept = std::move(link)] {});
    link.reset();
}

template <class T>
void endPanel(std::shared_ptr<T>& panel) {
    if (!panel) return;
    panel->dispose();
    panel->removeFromParent();
    releaseAfterDispatch(panel);
}

}  // namespace tc

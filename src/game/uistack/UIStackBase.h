#pragma once
#include <memory>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/events/EventDispatcher.h"
#include "game/uistack/IUIStack.h"

namespace tc {

// The screen stack: an ordered list of entries, bottom first, each a child of the root; after
// every push and pop the top entry is the root's last child. Entries that leave the list
// without a slide leave the root too, so no hidden screen is left behind on the stage.
class UIStackBase : public eng::EventDispatcher, public IUIStack {
public:
    // The root is held weakly: the main document owns its own stack.
    explicit UIStackBase(eng::Container& root);
    explicit UIStackBase(const eng::ContainerPtr& root) : UIStackBase(*root) {}

    eng::ContainerPtr root() const override;
    void push(const PushUIBasePtr& entry, StackCallback callback = nullptr) override;
    PushUIBasePtr pop(int count = 1, StackCallback callback = nullptr) override;
    void splice(int start, unsigned deleteCount) override;
    int length() const override { return static_cast<int>(_uiStack.size()); }
    // Takes entries off the bottom (all but the top one with the flag) without any slide.
    void clean(bool flag = true);

    const std::vector<PushUIBasePtr>& entries() const { return _uiStack; }

protected:
    std::vector<PushUIBasePtr> _uiStack;
    eng::WeakRef<eng::Container> _root;

private:
    // The root as long as it lives; usable while the root itself is still being made.
    eng::Container* liveRoot() const;
    void takeOutOfRoot(const PushUIBasePtr& entry);
};

}  // namespace tc

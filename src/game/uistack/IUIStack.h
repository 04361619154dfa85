#pragma once
#include <functional>
#include <memory>

#include "engine/display/Container.h"

namespace tc {

class PushUIBase;
using PushUIBasePtr = std::shared_ptr<PushUIBase>;
using StackCallback = std::function<void()>;

// The screen stack's face: entries shown in one root container, the top one last.
class IUIStack {
public:
    virtual ~IUIStack() = default;
    virtual eng::ContainerPtr root() const = 0;
    virtual void push(const PushUIBasePtr& entry, StackCallback callback = nullptr) = 0;
    virtual PushUIBasePtr pop(int count = 1, StackCallback callback = nullptr) = 0;
    virtual void splice(int start, unsigned deleteCount) = 0;
    virtual int length() const = 0;
};

using IUIStackPtr = std::shared_ptr<IUIStack>;

}  // namespace tc

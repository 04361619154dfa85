#pragma once
#include <memory>

#include "engine/display/Sprite.h"
#include "game/uistack/IUIStack.h"

namespace tc {

class UIStackBase;

// An entry of the screen stack: a container around one screen, with four transitions that do
// nothing here.
class PushUIBase : public eng::Sprite {
public:
    explicit PushUIBase(eng::DisplayObjectPtr screen = nullptr);

    const eng::DisplayObjectPtr& ui() const { return _ui; }

    virtual void pushFromRight(StackCallback callback = nullptr) { (void)callback; }
    virtual void pushFromLeft(StackCallback callback = nullptr) { (void)callback; }
    virtual void popToRight(StackCallback callback = nullptr) { (void)callback; }
    virtual void popToLeft(StackCallback callback = nullptr) { (void)callback; }

protected:
    eng::DisplayObjectPtr _ui;

private:
    friend class UIStackBase;
    IUIStack* _uiStack = nullptr;  // the stack that holds the entry; nothing reads it
};

}  // namespace tc

#pragma once
#include "engine/display/Bitmap.h"
#include "game/uistack/PushUIBase.h"

namespace tc {

// An entry that slides: pushing comes in from the right, popping leaves to the right, and the
// screen below moves the other way, each over 0.4 s. A slide moves a picture of the screen; only
// a push of an entry made without pictures moves the live screen.
class PushUIBySliding : public PushUIBase {
public:
    static constexpr double SLIDE_SECONDS = 0.4;

    explicit PushUIBySliding(eng::DisplayObjectPtr screen = nullptr, bool uiToBitmap = true);
    ~PushUIBySliding() override;

    void pushFromRight(StackCallback callback = nullptr) override;
    void pushFromLeft(StackCallback callback = nullptr) override;
    void popToRight(StackCallback callback = nullptr) override;
    void popToLeft(StackCallback callback = nullptr) override;

    bool uiToBitmap() const { return _uiToBitmap; }
    // The picture shown while a slide runs, or null.
    const eng::BitmapPtr& snapshot() const { return _snapshot; }

private:
    void takeSnapshot();
    void freeSnapshot();
    void slide(double from, double to, StackCallback callback);
    void slideEnded();

    eng::BitmapPtr _snapshot;
    bool toRemove = false;
    bool toUnvisible = false;
    bool _uiToBitmap;
    StackCallback _callback;
};

}  // namespace tc

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/media/Sound.h"
#include "engine/time/FrameLoop.h"
#include "property/core/PopupProperty.h"

namespace tc {

// One opening of a pop-up of the eye level: it builds its panel clip when it is made, reports by
// plain events, and closes by its close button or after its result: its listeners come off, it
// takes no more input, the pop-up "gamePlane" zooms out, and 300 ms later the panel is emptied
// and the pop-up leaves its container. A pop-up that another takes the place of is disposed:
// it closes at once, without a report.
class GamePlaneBase : public eng::Sprite {
public:
    static constexpr const char* POPUP_ID = "gamePlane";
    static constexpr double DISCARD_MS = 300;

    ~GamePlaneBase() override;

    // Shows the pop-up as "gamePlane" (no close by a tap outside).
    void open(eng::SoundPtr sound, double scale);
    // Closes without a report (the level replaces or leaves the pop-up).
    void dispose();

    bool closed() const { return _closed; }
    const std::shared_ptr<eng::Sprite>& clip() const { return _clip; }
    std::shared_ptr<PopupProperty> popup() const { return _popup.lock(); }

protected:
    // Builds the panel and binds "CloseBtn"; a null close event closes without a report.
    GamePlaneBase(const char* clipClass, const char* closeEvent);

    // Runs once the pop-up is shared-owned, just before it is shown (it still stands unscaled).
    virtual void beforeShow() {}
    // The pop-up's own listeners, taken off at the close.
    virtual void release() {}
    // The close of every way: listeners off, no more input, pop-up away, discard later.
    void close();
    // The button behaviour (default click sound), removed again at the discard.
    void addButton(const eng::DisplayObjectPtr& button);
    // A one-shot call that does nothing once the pop-up is closed.
    void later(double ms, std::function<void()> fn);
    void setPanelInput(bool on);
    eng::DisplayObjectPtr part(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> part(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(part(name));
    }

    std::shared_ptr<eng::Sprite> _clip;

private:
    void onCloseClick(eng::MouseEvent& e);
    void discard();

    const char* _closeEvent;
    eng::DisplayObjectPtr _closeBtn;
    // Weak: the pop-up's container holds this pop-up.
    std::weak_ptr<PopupProperty> _popup;
    std::vector<std::weak_ptr<eng::DisplayObject>> _buttons;
    std::vector<eng::FrameLoop::CallId> _calls;
    bool _closed = false;
};

}  // namespace tc

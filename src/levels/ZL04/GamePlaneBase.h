#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/media/Sound.h"
#include "levels/kit/ArtPart.h"
#include "levels/kit/LevelPopup.h"
#include "property/core/PopupProperty.h"

namespace tc {

// One opening of a pop-up of the eye level: it builds its panel clip when it is made, reports by
// plain events, and closes by its close button or after its result: its listeners come off, it
// takes no more input, the pop-up "gamePlane" zooms out, and 300 ms later the panel is emptied
// and the pop-up leaves its container. A pop-up that another takes the place of is disposed:
// it closes at once, without a report.
//
// The pop-up is fitted to the stage by its own bounds when it opens, so it shows itself under
// "gamePlane" (the kit's spec carries one fixed share); the rest of its road is the kit's.
class GamePlaneBase : public LevelPopup {
public:
    static constexpr const char* POPUP_ID = "gamePlane";
    static constexpr double DISCARD_MS = 300;

    ~GamePlaneBase() override;

    // Shows the pop-up as "gamePlane" (no close by a tap outside).
    void open(eng::SoundPtr sound, double scale);

    const std::shared_ptr<eng::Sprite>& clip() const { return _clip; }
    std::shared_ptr<PopupProperty> popup() const { return _popup.lock(); }

protected:
    // Builds the panel and binds "CloseBtn"; a null close event closes without a report.
    GamePlaneBase(const char* clipClass, const char* closeEvent);

    // Runs once the pop-up is shared-owned, just before it is shown (it still stands unscaled).
    virtual void beforeShow() {}
    // The button behaviour (default click sound), removed again at the discard.
    void addButton(const eng::DisplayObjectPtr& button);
    void setPanelInput(bool on);
    eng::DisplayObjectPtr part(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> part(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(part(name));
    }
    // A part the pop-up cannot do without, or the art error.
    template <class T = eng::DisplayObject>
    std::shared_ptr<T> needPart(const std::string& path) const {
        return artPart<T>(_clip, _clipClass, path);
    }

    void onClosed() override;
    void onRemoved() override;

    std::shared_ptr<eng::Sprite> _clip;

private:
    void onCloseClick(eng::MouseEvent& e);

    const char* _clipClass;
    const char* _closeEvent;
    // Weak: the pop-up's container holds this pop-up.
    std::weak_ptr<PopupProperty> _popup;
    std::vector<std::weak_ptr<eng::DisplayObject>> _buttons;
};

}  // namespace tc

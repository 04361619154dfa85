#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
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
// The pop-up is fitted to the stage by its own bounds, so the level gives its share of the stage
// when it opens it.
class GamePlaneBase : public LevelPopup {
public:
    static constexpr const char* POPUP_ID = "gamePlane";
    static constexpr double DISCARD_MS = 300;
    // Sound played as the pop-up zooms in.
    static constexpr const char* POPUP_SOUND = "ZL013_somthing_enter_fx";

    ~GamePlaneBase() override;

    // Shows the pop-up as "gamePlane" (no close by a tap outside), zoomed in to `scale`.
    void open(double scale);

    const std::shared_ptr<eng::Sprite>& clip() const { return _clip; }
    std::shared_ptr<PopupProperty> popup() const { return std::dynamic_pointer_cast<PopupProperty>(popupProperty()); }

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
    std::vector<std::weak_ptr<eng::DisplayObject>> _buttons;
};

}  // namespace tc

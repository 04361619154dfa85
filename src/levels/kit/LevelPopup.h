#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/display/Sprite.h"
#include "engine/events/Subscriptions.h"
#include "engine/time/FrameLoop.h"
#include "levels/kit/GuideHand.h"
#include "property/inner/PropertyBase.h"

namespace tc {

// How a pop-up of a level shows and goes.
struct LevelPopupSpec {
    // The pop-up registry's id; null: the panel shows itself (a slide of its own) and takes no id.
    const char* popupId = nullptr;
    // The share of the stage the pop-up zooms in to.
    double scale = 0.9;
    // Sound symbol handed to the pop-up, played as it zooms in; null: none.
    const char* popupSound = nullptr;
    // Sound-effect ids played as it opens and, once, as it closes; null: none.
    const char* openEffect = nullptr;
    const char* closeEffect = nullptr;
    // < 0: the object stays where the level put it after the close; otherwise it leaves its
    // parent this long after the close (0: at once), its panel emptied first (onRemoved).
    double removeDelayMs = -1;
};

// One opening of a pop-up: each opening is a new object, and a closed one stays inert.
//
// The road of every pop-up is the same, and written here once:
//   open      openPopup(panel): the panel zooms in under its id, with its sounds;
//   outcome   settle(): once, never after the close; the pop-up then tells the level by a plain
//             event of its own (dispatch("panelSuccess"));
//   close     close(): once, by whatever comes first: the close button, the end of the outcome,
//             the level's dispose(). Its listeners (_subs), timers (later) and guide hands
//             (showGuide) go with it, the close sound plays this one time, and its pop-up leaves
//             the registry if it is still this one's (a newer one under the id is left alone);
//   removal   removeDelayMs after the close the object leaves its parent.
//
// A pop-up in a few lines:
//     class Panel : public LevelPopup {
//         Panel() : LevelPopup(SPEC) {
//             _clip = makeArt(CLASS);
//             _subs.add(artPart<eng::DisplayObject>(_clip, CLASS, "closeBtn"), MouseEvent::CLICK, on(this, &Panel::onClose));
//             openPopup(_clip);
//         }
//         void onClose(MouseEvent&) { if (settle()) dispatch("fail"); close(); }
//     };
class LevelPopup : public eng::Sprite {
public:
    ~LevelPopup() override;

    // Closes without an outcome (the level replaces the pop-up or leaves): the same close as
    // every other, so its sound too plays once; a closed pop-up is left as it is.
    void dispose() { close(); }

    bool closed() const { return _closed; }
    // An outcome was reached (or the pop-up closed before one).
    bool settled() const { return _settled; }
    // Its pop-up stands in the registry under its id.
    bool showing() const;
    const LevelPopupSpec& popupSpec() const { return _popupSpec; }
    eng::DisplayObjectPtr popupUi() const { return _popupUi ? _popupUi : _popupUiSelf.lock(); }
    // The pop-up standing (or stood) in the registry for this opening; null without an id.
    PropertyPtr popupProperty() const { return _popup.lock(); }

protected:
    explicit LevelPopup(const LevelPopupSpec& spec);

    // Shows `ui` (the panel clip, or this object itself once shared-owned) as the pop-up and
    // plays the open effect. A pop-up without an id only plays the effect.
    void openPopup(const eng::DisplayObjectPtr& ui);
    // The same, with the share of the stage worked out at the opening (a panel fitted by its own
    // size) in place of the one it was made with.
    void openPopup(const eng::DisplayObjectPtr& ui, double scale);
    // Marks the outcome: true the first time, false once an outcome or the close came first.
    bool settle();
    // The one close (see above); later calls do nothing.
    void close();
    // A one-shot call that runs only while the pop-up is open; cancelled at the close.
    eng::FrameLoop::CallId later(double ms, std::function<void()> fn);
    void cancelLater(eng::FrameLoop::CallId id);
    // Shows a guide hand over the pop-up; it is stopped and taken away by stopGuides() or the close.
    void showGuide(const std::shared_ptr<GuideHand>& guide, const eng::Point& from, const eng::Point& to);
    void stopGuides();

    // The pop-up's own wrap-up at the close, after its listeners, timers and guides came off.
    virtual void onClosed() {}
    // Runs at the delayed removal, before the object leaves its parent (empty the panel here).
    virtual void onRemoved() {}

    // The pop-up's listeners, taken off at the close.
    eng::Subscriptions _subs;

private:
    void remove();

    LevelPopupSpec _popupSpec;
    // The object that shows: another one is held; the pop-up itself only named, so that a pop-up
    // that shows itself does not own itself.
    eng::DisplayObjectPtr _popupUi;
    std::weak_ptr<eng::DisplayObject> _popupUiSelf;
    // The registry holds the pop-up's behaviour, and the behaviour holds what shows; a strong link
    // back from here would close the circle for a pop-up that shows itself.
    std::weak_ptr<PropertyBase> _popup;
    std::vector<eng::FrameLoop::CallId> _calls;
    std::vector<std::weak_ptr<GuideHand>> _guides;
    eng::FrameLoop::CallId _removeCall = 0;
    bool _settled = false;
    bool _closed = false;
};

}  // namespace tc

#pragma once
#include <memory>
#include <string>

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"
#include "engine/time/FrameLoop.h"
#include "levels/kit/GuideHand.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/LevelPopup.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

// How a level uses it: make a ConnectionPanelOf<connection_panels::ZLxx> (it opens its pop-up at
// once), add it to the level's document, and listen for the success and fail events it was given.
// Each opening is a new object; a closed one stays inert.

// One row of the connection pop-up family.
struct ConnectionPanelSpec {
    const char* panelClass;
    const char* popupId;
    double scale;
    // Sound symbol handed to the pop-up, played as it opens; null: none.
    const char* popupSound;
    // Sound-effect ids played by the panel itself at opening and closing; null: none.
    const char* openEffect;
    const char* closeEffect;
    // The clip played from frame 2 on success.
    const char* successClip;
    // < 0: success is told at once and the pop-up closes when the success clip ends; otherwise
    // success is told, and the pop-up closed, this many ms after the last spot.
    double successDelayMs;
    const char* successEvent;
    const char* failEvent;
    // The level's guide hand.
    std::shared_ptr<GuideHand> (*guide)();
};

template <class G>
std::shared_ptr<GuideHand> guideOf() {
    return G::instance();
}

namespace connection_panels {
inline constexpr ConnectionPanelSpec ZL02{.panelClass = "ZL031_heart_4_Pane1", .popupId = "connectionPanel", .scale = 0.9,
                                          .popupSound = "ZL031_heart_4_sound_panel", .openEffect = nullptr, .closeEffect = nullptr,
                                          .successClip = "stateMc", .successDelayMs = -1, .successEvent = "levelSuccess",
                                          .failEvent = "levelFail", .guide = &guideOf<ZL031_heart_4_PlayerGuide>};
inline constexpr ConnectionPanelSpec ZL05{.panelClass = "ZL032_ears_mc_ConnectionPanel", .popupId = "ConnectionPanel", .scale = 0.9,
                                          .popupSound = nullptr, .openEffect = "ZL032_ears_sound_panelOut",
                                          .closeEffect = "ZL032_ears_sound_panelClose", .successClip = "bgLamp", .successDelayMs = 2300,
                                          .successEvent = "panelSuccess", .failEvent = "panelFail",
                                          .guide = &guideOf<ZL032_ears_PlayerGuide>};
}  // namespace connection_panels

// A small treatment in a pop-up: the parts in its "dirtyTool" are dragged onto their places;
// when every place is done the success clip plays and the pop-up closes with success; the close
// button ends it with failure. Close and success each act once, and exclude each other. The
// pop-up's road (open, outcome, one close with its sound, listeners, timers and guide) is
// LevelPopup's.
class ConnectionPanel : public LevelPopup {
public:
    static constexpr double GUIDE_DELAY_MS = 600;

    explicit ConnectionPanel(const ConnectionPanelSpec& spec);
    ~ConnectionPanel() override;

    const ConnectionPanelSpec& spec() const { return _spec; }
    const eng::ContainerPtr& panel() const { return _panel; }
    const eng::ContainerPtr& dirtyToolMc() const { return _dirtyToolMc; }
    const std::shared_ptr<eng::TimelineClip>& stateMc() const { return _stateMc; }
    const eng::DisplayObjectPtr& closeBtn() const { return _closeBtn; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    bool over() const { return settled(); }
    bool open() const;

    // Takes the panel's timers and listeners off and closes its pop-up if it is still open
    // (for a level that leaves while it stands).
    void Dispose() { dispose(); }

private:
    void onClose(eng::MouseEvent& e);
    void onAllDirtyCleaned(CureEvent& e);
    void onStateFrame(eng::Event& e);
    void showFirstGuide();

    const ConnectionPanelSpec& _spec;
    eng::ContainerPtr _panel;
    eng::ContainerPtr _dirtyToolMc;
    std::shared_ptr<eng::TimelineClip> _stateMc;
    eng::DisplayObjectPtr _closeBtn;
    CureModulePtr _cureModule;
};

template <const ConnectionPanelSpec& Spec>
class ConnectionPanelOf : public ConnectionPanel {
public:
    ConnectionPanelOf() : ConnectionPanel(Spec) {}
};

using ZL031_heart_4_ConnectionPanel = ConnectionPanelOf<connection_panels::ZL02>;
using ZL032_ears_ConnectionPanel = ConnectionPanelOf<connection_panels::ZL05>;

}  // namespace tc

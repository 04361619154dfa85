#pragma once
#include <memory>
#include <string>

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"
#include "engine/events/Subscriptions.h"
#include "engine/time/FrameLoop.h"
#include "levels/common/ConnectionPanel.h"
#include "levels/common/ManualTool.h"
#include "levels/common/PagedToolStrip.h"
#include "modules/cure/CureEvent.h"
#include "modules/cure/CureModule.h"

namespace tc {

class ZL032_ears_WaterSpray;
class ZL032_ears_WoundPanel;
class ZL032_ears_ClearEarwax;
class ZL032_ears_AssemblyGunPanel;

// The ear close-up: a magnifier the player taps away, then a tray that shows one tool at a time
// from tool2 to the water spray tool10. Its side tasks (wound pop-up, earwax panel, connection and
// assembly-gun pop-ups) come up on the way; it says "earsModularOver" once the spray is done, and
// "earsModularHome" when its home button is tapped.
class ZL032_ears_EarsModular : public eng::Sprite {
public:
    // The scene's road, in order; enterStep is the one place that moves along it.
    enum class Step {
        CloseUp,      // the magnifier over the ear, tapped through its frames and away
        Tool2,        // the tray has risen; from here on it shows one tool at a time
        Tweezers,     // tool3, the manual tool; a closed wound pop-up comes back here
        Wound,        // the wound pop-up
        Tool4,
        Tool5,
        Earwax,       // the earwax panel
        Connection,   // tool6 is grey until the connection pop-up (launcher game6) is won
        Tool6,        // tool6 to tool8: each spot is tapped through to its end
        Tool7,
        Tool8,
        AssemblyGun,  // tool9 is grey until the assembly-gun pop-up (launcher game9) is won
        Tool9,
        Spray,        // tool10, the water spray
        Over,         // the sparkle, then "earsModularOver"
    };

    static constexpr const char* EARS_MODULAR_OVER = "earsModularOver";
    static constexpr const char* EARS_MODULAR_HOME = "earsModularHome";
    // The level's quit report follows the home tap by this much.
    static constexpr double QUIT_DELAY_MS = 700;
    static constexpr double OVER_DELAY_MS = 1800;
    static constexpr double TAP_THROUGH_DELAY_MS = 200;

    ZL032_ears_EarsModular();
    ~ZL032_ears_EarsModular() override;

    // Builds the scene; the body scene adds it and slides it in.
    void build();
    // Ends everything the scene still runs: stage listeners, the spray's droplets, open pop-ups,
    // timers and tweens of its own. Safe to call more than once.
    void dispose();

    Step step() const { return _step; }

    const std::shared_ptr<eng::TimelineClip>& earsMc() const { return _earsMc; }
    const std::shared_ptr<eng::TimelineClip>& magnifier() const { return _scaledisc; }
    const eng::ContainerPtr& tray() const { return _toolMc; }
    const std::shared_ptr<PagedToolStrip>& trayStrip() const { return _strip; }
    const std::shared_ptr<ManualTool>& tweezers() const { return _manualTool; }
    const CureModulePtr& cureModule() const { return _cureModule; }
    const eng::DisplayObjectPtr& homeButton() const { return _homeBtn; }
    const eng::DisplayObjectPtr& recordIcon() const { return _recordIcon; }
    const eng::DisplayObjectPtr& appWallButton() const { return _appWall; }
    const std::shared_ptr<ZL032_ears_WaterSpray>& waterSpray() const { return _waterSpray; }
    const std::shared_ptr<ZL032_ears_WoundPanel>& woundPanel() const { return _woundPanel; }
    const std::shared_ptr<ZL032_ears_ClearEarwax>& earwaxPanel() const { return _earwaxPanel; }
    const std::shared_ptr<ConnectionPanel>& connectionPanel() const { return _connectionPanel; }
    const std::shared_ptr<ZL032_ears_AssemblyGunPanel>& assemblyGunPanel() const { return _assemblyPanel; }

private:
    void enterStep(Step step);
    void showTool(const char* tool);
    void toolDone(const std::string& tool);
    void buildCorner();
    void buildTreatment();
    void addTrayChild(const eng::DisplayObjectPtr& child);

    void onMagnifierClick(eng::MouseEvent& e);
    void magnifierGone();
    void toolHideDisplay(const std::string& name);
    void movePlate(bool up);
    void onDirtyCatched(CureEvent& e);
    void onDirtyCleaned(CureEvent& e);
    void onToolStatusChange(CureEvent& e);
    void onToolAllDirtyCleaned(CureEvent& e);
    void DirtyClick(const eng::DisplayObjectPtr& except, bool on);
    void onTapThroughClick(eng::MouseEvent& e);
    void onTapThroughFrame(eng::Event& e);
    void tapThroughDone();

    void openWound();
    void openEarwax();
    void over();
    void onEarwaxSuccess(eng::Event& e);
    void onLauncherDown(eng::MouseEvent& e);
    void onLauncherSuccess(eng::Event& e);
    void onLauncherFail(eng::Event& e);
    void trayBackUp();

    void manualSpotDone();
    void onWoundSuccess(eng::Event& e);
    void onWoundFail(eng::Event& e);

    void onRemoveWaterOver(eng::Event& e);
    void onHomeClick(eng::MouseEvent& e);
    void onRecordClick(eng::MouseEvent& e);

    eng::DisplayObjectPtr _background;
    std::shared_ptr<eng::TimelineClip> _earsMc;
    std::shared_ptr<eng::TimelineClip> _scaledisc;
    eng::ContainerPtr _toolMc;
    std::shared_ptr<PagedToolStrip> _strip;
    CureModulePtr _cureModule;
    std::shared_ptr<eng::TimelineClip> _game6, _game9;
    Step _step = Step::CloseUp;
    std::string _currentTool;
    bool _busy = false;

    // The manual tool (tweezers) in its two versions, and its spot.
    std::shared_ptr<eng::TimelineClip> _tool3_1, _tool3_2;
    std::shared_ptr<eng::TimelineClip> _dirty3Mc;
    std::shared_ptr<ManualTool> _manualTool;

    std::shared_ptr<eng::TimelineClip> _tapSpot;
    std::shared_ptr<ZL032_ears_WaterSpray> _waterSpray;
    std::shared_ptr<eng::TimelineClip> _tool10;
    std::shared_ptr<eng::TimelineClip> _dirty10Mc;
    std::shared_ptr<eng::TimelineClip> _sparkle;
    eng::DisplayObjectPtr _homeBtn;
    eng::DisplayObjectPtr _appWall;
    eng::DisplayObjectPtr _recordIcon;

    std::shared_ptr<ZL032_ears_WoundPanel> _woundPanel;
    std::shared_ptr<ZL032_ears_ClearEarwax> _earwaxPanel;
    std::shared_ptr<ConnectionPanel> _connectionPanel;
    std::shared_ptr<ZL032_ears_AssemblyGunPanel> _assemblyPanel;
    eng::Subscriptions _subs;
    // The spot being tapped through, off once it has played to its end.
    eng::Subscriptions _tapping;
    eng::FrameLoop::CallId _tapThroughCall = 0;
    eng::FrameLoop::CallId _overCall = 0;
    bool _disposed = false;
};

}  // namespace tc

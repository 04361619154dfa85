#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "levels/ZL05/ZL032_ears.h"
#include "levels/ZL05/ZL032_ears_AssemblyGunPanel.h"
#include "levels/ZL05/ZL032_ears_WoundPanel.h"
#include "levels/common/ConnectionPanel.h"
#include "support/TestWorld.h"

namespace test {

// Plays level ZL05 through the pointer, as a child would: lift a tool, bring the end that treats
// onto the spot, keep it there if it needs holding, let go.
class ZL05Player {
public:
    ZL05Player(TestWorld& world, std::function<std::shared_ptr<tc::ZL032_ears>()> level);

    // The doctor's OK once the doctor stands, then the tray's rise.
    void intro();
    // The towel over every spot of the body; the ear scene has then slid in.
    void bodyScene();
    // Waits for the magnifier's last frame, taps it and lets the tray rise.
    void revealEar();
    // Every step of the ear scene from tool2 to the spray, the wound pop-up failed once first.
    void earScene();
    // Everything from the intro to the ear scene's report.
    void playToTheEnd();

    // The steps of the whole level in order, as named points to play up to.
    enum class Step { Intro, Body, Ear, Tool2, Tweezers, Wound, Tool4, Earwax, Connection, TapThrough, AssemblyGun, Tool9, Spray };
    // Plays every step before the given one (the wound pop-up won at the first try).
    void playUpTo(Step step);
    // Presses a launcher of the tray, and the pop-up it opens zooms in.
    void pressLauncher(const std::string& name);

    // One step each.
    void tool2();
    void tweezers();           // the manual tool's touch; the wound pop-up then opens
    void failWoundPopup();      // its close button once the tool has dropped in
    void winWoundPopup();
    void tool4();
    void tool5AndEarwax();
    void connection();          // launcher "game6" and its pop-up, won
    void tapThroughTools();     // tool6 to tool8
    void assemblyGun();         // launcher "game9" and its pop-up, won
    void tool9();
    void spray(double holdMs = SPRAY_HOLD_MS);

    // A tool onto a spot: the tool's treating end ("hit_mc", "hitMc", else its centre) is brought
    // over the spot's origin; kept there holdMs; let go; then time for things to settle.
    void treat(const eng::DisplayObjectPtr& tool, const eng::DisplayObjectPtr& spot, double holdMs = 0, bool letGo = true);
    void tapBadge(const eng::DisplayObjectPtr& tool);

    std::shared_ptr<tc::ZL032_ears_EarsModular> ears() const;
    eng::DisplayObjectPtr trayTool(const std::string& name) const;
    // A tool of the ear scene's treatment.
    std::shared_ptr<tc::ToolItem> cure(const std::string& name) const;
    eng::DisplayObjectPtr earSpot(const std::string& name) const;
    // An object by path inside a drawn panel.
    eng::DisplayObjectPtr in(const eng::ContainerPtr& panel, const std::string& path) const;

    void settle(double ms = 1500) { _world.advance(ms); }
    static constexpr double HOLD_MS = 1200;

    // The waits of the play, named after what they wait for.
    // The doctor has walked in and shows the OK button.
    static constexpr double DOCTOR_STANDS_MS = 1000;
    // The doctor has gone and the body's tray has risen.
    static constexpr double TRAY_RISES_MS = 2500;
    // The ear scene has slid in over the body.
    static constexpr double EAR_SCENE_IN_MS = 1000;
    // The magnifier has faded and the ear's tray has risen.
    static constexpr double EAR_TRAY_RISES_MS = 2000;
    // The touched spot of the tweezers has played out and the wound pop-up is up.
    static constexpr double WOUND_OPENS_MS = 1500;
    // After WOUND_OPENS_MS: the wound's tool has dropped in (1.5 s, then a 0.6 s drop).
    static constexpr double WOUND_TOOL_IN_MS = 1500;
    // A treated wound spot plays to its end.
    static constexpr double WOUND_SPOT_MS = 500;
    // The last wound spot's half second and the close.
    static constexpr double WOUND_SUCCESS_MS = tc::ZL032_ears_WoundPanel::SUCCESS_DELAY_MS + 1000;
    // A pop-up has zoomed out, or a launcher's has zoomed in.
    static constexpr double POPUP_MOVES_MS = 1000;
    // The tray has parked, waited and risen again with the next tool.
    static constexpr double NEXT_TOOL_MS = 1000;
    // The earwax panel's last spot, its success and the tray's return.
    static constexpr double EARWAX_DONE_MS = 2000;
    // The connection's success wait and the close.
    static constexpr double CONNECTION_DONE_MS = tc::connection_panels::ZL05.successDelayMs + 700;
    // The assembly gun's success wait and the close.
    static constexpr double GUN_DONE_MS = tc::ZL032_ears_AssemblyGunPanel::SUCCESS_DELAY_MS + 500;
    // The spray held over its spot until the spot is clean.
    static constexpr double SPRAY_HOLD_MS = 3000;
    // From the spray's clean spot to the level's report: the sparkle's wait, the ear scene's
    // slide out after as long a delay, the applause's wait, a few frames.
    static constexpr double SPRAY_TO_REPORT_MS = tc::ZL032_ears_EarsModular::OVER_DELAY_MS + 1000 * 2 * tc::ZL032_ears::EARS_OUT_SECONDS +
                                                 tc::ZL032_ears::COMPLETE_DELAY_MS + 100;

private:
    std::shared_ptr<tc::ZL032_ears> level() const;
    TestWorld& _world;
    std::function<std::shared_ptr<tc::ZL032_ears>()> _level;
};

}  // namespace test

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "levels/ZL05/ZL032_ears.h"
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
    void spray(double holdMs = 3000);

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

private:
    std::shared_ptr<tc::ZL032_ears> level() const;
    TestWorld& _world;
    std::function<std::shared_ptr<tc::ZL032_ears>()> _level;
};

}  // namespace test

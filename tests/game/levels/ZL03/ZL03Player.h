#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "levels/ZL03/ZL030Copy31.h"
#include "support/TestWorld.h"

namespace test {

// What the waits of level ZL03's tests wait for, in milliseconds of the manual clock.
constexpr double DOCTOR_ARRIVES_MS = 1000;   // the doctor slides in and speaks
constexpr double DOCTOR_LEAVES_MS = 3000;    // after its OK the doctor goes and the strip rises
constexpr double TREATED_MS = 2000;          // a treated spot plays out and its tool goes home
constexpr double NEXT_TOOL_MS = 1000;        // the strip drops and rises with the next tool
constexpr double PANEL_SLIDES_MS = 1000;     // a panel slides in or out
constexpr double STEP_ENDS_MS = 2500;        // a step's last picture plays out and what follows is in place
constexpr double PANEL_SETTLES_MS = 1500;    // a panel's last spot plays out and what follows is in place
constexpr double AIRWAY_IN_PLACE_MS = 2000;  // the airway panel has slid in and its intro is over
constexpr double GLIDE_HOME_MS = 300;        // a tool let go glides back to the strip
constexpr double BIN_SLIDES_IN_MS = 600;     // the bin comes in under the tweezers
constexpr double POPUP_ZOOMS_MS = 800;       // a pop-up has zoomed in, or away once closed
constexpr double MONSTERS_OUT_MS = 1000;     // the monsters have jumped out of their hole
constexpr double LEVEL_REPORTS_MS = 3000;    // the last panel leaves, the doctor comes back and the level reports

// Plays level ZL03 through the pointer, as a child would.
class ZL03Player {
public:
    // answerGame answers the mini-game a gate has just asked for, with the result the test wants.
    ZL03Player(TestWorld& world, std::function<std::shared_ptr<tc::ZL030Copy31>()> level, std::function<void(bool)> answerGame);

    // A tool onto a spot (centre to centre), kept there holdMs, let go; then time to settle.
    void treat(const eng::DisplayObjectPtr& tool, const eng::DisplayObjectPtr& spot, double holdMs = 0);
    // Press, move through the points (stage), release there; no settling.
    void dragThrough(const eng::DisplayObjectPtr& tool, const std::vector<eng::DisplayObjectPtr>& over, bool release = true);
    void tap(const eng::DisplayObjectPtr& obj);
    // The pieces of a drag: press on a tool, glide the pointer to a target's centre, let go.
    void pressOn(const eng::DisplayObjectPtr& tool);
    void moveTo(const eng::DisplayObjectPtr& target);
    void letGo();

    // The doctor's OK once it is there; the strip is up afterwards.
    void greetTheDoctor();
    // One of the three alternatives (1 to 3) onto the forehead, unlocking it first.
    void coolTheForehead(int alternative = 1);
    // "tool2" and "tool3"; the airway panel then stands in place.
    void toTheAirway();
    void clearTheAirway();
    // "tool4" to "tool6"; the lung panel then stands in place.
    void toTheLungs();
    void findTheLump(int alternative = 1);
    void clearTheGiblets();
    // The medicine; the clearing panel then stands in place.
    void clearTheDust();
    // The four bits with the tweezers (or, with the vacuum, after a won book game).
    void clampTheBits();
    void vacuumTheBits(bool winFirst = true);
    void spongeAndCream();
    void spongeCreamAndLamp();
    // The lamp onto its hole; the monster pop-up is then opening, its monsters still coming out.
    void shineTheLamp();
    void beatTheMonsters();
    void sprayTheGerms();
    void singTheGerms();
    // From the start: the lung panel stands in place (alternatives 1 unless told).
    void reachTheLungs(int forehead = 1);
    // From the start: the clearing panel stands in place.
    void reachTheClearing(int forehead = 1, int lump = 1);
    // Everything on the tweezers' and spray's road.
    void playToTheEnd();

    eng::DisplayObjectPtr stripTool(const std::string& name) const;
    eng::DisplayObjectPtr patientPart(const std::string& name) const;
    eng::DisplayObjectPtr inAirway(const std::string& path) const;
    eng::DisplayObjectPtr inLungs(const std::string& path) const;
    eng::DisplayObjectPtr inGiblets(const std::string& path) const;
    eng::DisplayObjectPtr inWith(const std::string& path) const;
    eng::DisplayObjectPtr inMonsters(const std::string& path) const;

    void settle(double ms = TREATED_MS) { _world.advance(ms); }

private:
    std::shared_ptr<tc::ZL030Copy31> level() const;
    eng::DisplayObjectPtr inside(const eng::ContainerPtr& root, const std::string& path, const char* where) const;
    eng::Point _pointer;
    TestWorld& _world;
    std::function<std::shared_ptr<tc::ZL030Copy31>()> _level;
    std::function<void(bool)> _answerGame;
};

}  // namespace test

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "levels/ZL01/ZL029_copy30.h"
#include "support/TestWorld.h"

namespace test {

// Plays level ZL01 through the pointer, as a child would: lift a tool, follow the spot (the
// patient grows while a tool is lifted), keep the tool there if it needs holding, let go.
class ZL01Player {
public:
    // winGame answers the mini-game that a gate has just asked for: the holder's callback in
    // level tests, the real shell's mini-game played to its result in the e2e tests.
    ZL01Player(TestWorld& world, std::function<std::shared_ptr<tc::ZL029_copy30>()> level, std::function<void(bool)> winGame);

    // A tool onto a spot (centre to centre), kept there holdMs, let go; then time for the spot
    // and the tool to finish.
    void treat(const eng::DisplayObjectPtr& tool, const eng::DisplayObjectPtr& spot, double holdMs = 0);
    void tapBadge(const eng::DisplayObjectPtr& tool);
    // Every spot of the patient with its tool; the baby panel then stands in place.
    void treatPatient();
    // One page of the baby panel's strip; the gates are passed by winning their games.
    void treatBabyPage(int page);
    // The teddy in the pop-up; the level then completes 1000 ms after the panel has gone.
    void treatPopup();
    // Everything from the patient to the end of the pop-up.
    void playToTheEnd();

    eng::DisplayObjectPtr stripTool(const std::string& name) const;
    eng::DisplayObjectPtr patientPart(const std::string& name) const;
    eng::DisplayObjectPtr levelChild(const std::string& name) const;
    eng::DisplayObjectPtr inPanel(const std::string& path) const;
    eng::DisplayObjectPtr inPopup(const std::string& name) const;

    void settle(double ms = 1500) { _world.advance(ms); }

    // Long enough for a spot that plays only under a held tool.
    static constexpr double HOLD_MS = 1200;

private:
    std::shared_ptr<tc::ZL029_copy30> level() const;
    TestWorld& _world;
    std::function<std::shared_ptr<tc::ZL029_copy30>()> _level;
    std::function<void(bool)> _winGame;
};

}  // namespace test

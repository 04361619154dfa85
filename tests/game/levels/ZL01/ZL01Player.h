#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "levels/ZL01/ZL029BabyMc_Copy030.h"
#include "levels/ZL01/ZL029_copy30.h"
#include "levels/common/PatientZoom.h"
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

    // Long enough for a spot and its tool to finish after the tool is let go.
    static constexpr double SETTLE_MS = 1500;
    void settle(double ms = SETTLE_MS) { _world.advance(ms); }

    // Long enough for a spot that plays only under a held tool.
    static constexpr double HOLD_MS = 1200;

    // The named waits of the level's tests: each the level's own figure and a frame or two.
    // A moment either side of a due time.
    static constexpr double A_MOMENT_MS = 10;
    // The baby panel slides in or out.
    static constexpr double PANEL_SLIDE_MS = tc::ZL029_copy30::PANEL_SLIDE_SECONDS * 1000 + 20;
    // The panel's strip dips below the stage, and rises back to its rest.
    static constexpr double STRIP_DIP_MS = tc::ZL029BabyMc_Copy030::PAGE_DOWN_SECONDS * 1000 + 10;
    static constexpr double STRIP_RISE_MS = tc::ZL029BabyMc_Copy030::PAGE_UP_SECONDS * 1000 + 10;
    // The patient grows while a tool is lifted, and shrinks back.
    static constexpr double ZOOM_MS = tc::PatientZoom::ZL01.inSeconds * 1000 + 50;
    // A finished tool fades back in at its place (0.3 s).
    static constexpr double FADE_BACK_MS = 350;
    // The egg's first breath.
    static constexpr double BREATH_MS = 1000;
    // From the baby panel's exit to the completion.
    static constexpr double COMPLETE_MS = tc::ZL029_copy30::COMPLETE_DELAY_MS;
    // Every slide, timer and report still on its way is through.
    static constexpr double ALL_THROUGH_MS = 3000;
    // Waits for a moment that comes by itself give up at these.
    static constexpr double TOOL_BACK_WITHIN_MS = 5000;
    static constexpr double PANEL_MADE_WITHIN_MS = 60000;
    static constexpr double NEVER_MS = 600000;

private:
    std::shared_ptr<tc::ZL029_copy30> level() const;
    TestWorld& _world;
    std::function<std::shared_ptr<tc::ZL029_copy30>()> _level;
    std::function<void(bool)> _winGame;
};

}  // namespace test

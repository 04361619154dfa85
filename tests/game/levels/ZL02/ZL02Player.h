#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "levels/ZL02/ZL031_heart_4.h"
#include "levels/ZL02/ZL031_heart_4_HeartModule.h"
#include "levels/ZL02/ZL031_heart_4_InsecticidalPanel.h"
#include "support/TestWorld.h"

namespace test {

// Plays level ZL02 as a child would, through pointer input only: the doctor's OK, the manual
// tools, the framework tools on their spots, the two pop-ups.
class ZL02Player {
public:
    // Named waits of the level.
    static constexpr double DOCTOR_IN_MS = 300 + 500 + 100;
    static constexpr double DOCTOR_OUT_AND_STRIP_UP_MS = 400 + 500 + 800 + 500 + 100;
    static constexpr double NEXT_PAGE_MS = 1000 + 500 + 100;
    static constexpr double SPOT_MS = 700;
    static constexpr double POPUP_IN_MS = 700;
    static constexpr double HEART_STRIP_UP_MS = 1000 + 500 + 100;
    static constexpr double JUST_AFTER_MS = 100;  // a little past a due time
    // The first manual tool held long enough to finish its spot.
    static constexpr double TOOL1_HOLD_MS = 2000;
    // The heart's manual tool held a moment, then its spot played out.
    static constexpr double TOOL9_HOLD_MS = 100;
    static constexpr double TOOL9_SPOT_DONE_MS = 2000;
    // The connection pop-up's plug is in and the pop-up has closed.
    static constexpr double CONNECTED_MS = 1500;
    // The insecticide pop-up, done, has closed and the heart scene is over.
    static constexpr double POPUP_OUT_AND_HEART_OVER_MS =
        tc::ZL031_heart_4_InsecticidalPanel::CLOSE_DELAY_MS + tc::ZL031_heart_4_HeartModule::HEART_OVER_DELAY_MS + JUST_AFTER_MS;
    // The closing doctor, answered, has gone and the level is complete.
    static constexpr double CLOSING_DOCTOR_OUT_MS = 400 + 500 + 100;
    // The insecticide pop-up has come to rest.
    static constexpr double POPUP_SETTLED_MS = 300;
    // Watched after the completion: nothing more comes.
    static constexpr double NOTHING_MORE_MS = 1000;

    ZL02Player(TestWorld& world, std::function<std::shared_ptr<tc::ZL031_heart_4>()> level);

    tc::ZL031_heart_4& level() const;
    // The doctor's OK, once the doctor has come in; then the strip rises.
    void okDoctor();
    // A child of the body, of the body strip, of the heart, of the heart strip.
    eng::DisplayObjectPtr body(const std::string& name) const;
    eng::DisplayObjectPtr strip(const std::string& name) const;
    eng::DisplayObjectPtr heart(const std::string& name) const;
    eng::DisplayObjectPtr heartStrip(const std::string& name) const;

    // Press a manual tool, move its centre onto the spot's origin, hold holdMs, let go.
    void holdOn(const eng::DisplayObjectPtr& tool, const eng::DisplayObjectPtr& spot, double holdMs);
    // Drag a framework tool onto each spot in turn, letting each play out.
    void treat(const eng::DisplayObjectPtr& tool, std::initializer_list<eng::DisplayObjectPtr> spots);
    // The connection pop-up: open it, drag its plug in, let it close.
    void connect();
    // The body scene from the strip's rise to the heart scene.
    void treatBody();
    // Tools 7 to 11 of the heart scene, up to the open insecticide pop-up.
    void treatHeartUpToThePopup();
    // The insecticide pop-up, its badge tool included.
    void treatInsecticide();
    // The closing doctor's OK.
    void okClosingDoctor();
    // Everything from the first doctor to the closing doctor's OK.
    void playToTheEnd();

    void settle(double ms) { _world.advance(ms); }

private:
    TestWorld& _world;
    std::function<std::shared_ptr<tc::ZL031_heart_4>()> _level;
};

}  // namespace test

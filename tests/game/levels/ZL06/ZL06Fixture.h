#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/ModuleLoader.h"
#include "engine/display/TimelineClip.h"
#include "game/levels/ZL01/ZL01Fixture.h"
#include "levels/ZL06/ZL004.h"
#include "support/GameHarness.h"

namespace test {

// How long the level's moments take.
struct ZL06Waits {
    static constexpr double DOCTOR_SPEAKS_MS = 2000;    // from the start: the cat is in and the doctor talks
    static constexpr double RECORD_POPUP_IN_MS = 1000;  // the record pop-up, from the icon's tap
    static constexpr double JUICER_IN_MS = 1200;        // the juicer, from its launcher's tap
    static constexpr double LEAVING_MS = 100;           // a way out, until the level has let go
    static constexpr double LONGEST_DELAY_MS = 8000;    // past the mask's six seconds on the nose and its glide home

    static constexpr double POLL_MS = 50;               // one look while waiting for something to come
    static constexpr double JUST_BEFORE_MS = 100;       // a little before a due time
    static constexpr double JUST_AFTER_MS = 100;        // a little past one
    static constexpr double SPOT_DONE_MS = 1500;        // a spot has played its clean and the tool has gone home
    static constexpr double CAT_GROWN_MS = 700;         // the cat has grown under a lifted zooming tool
    static constexpr double CAT_SHRUNK_MS = 700;        // the cat is back to its size once the tool is let go
    static constexpr double TOOL_HOME_MS = 800;         // a tool let go off any spot is back on the shelf
    static constexpr double SHELF_IN_MS = 2000;         // from the doctor's OK: the doctor is out and the shelf in
    static constexpr double RETAP_MS = 200;             // a second tap soon after the first
    static constexpr double TICK_DRAWN_MS = 500;        // a tick on the clipboard has drawn itself
    static constexpr double MASK_BACK_HOME_MS = 350;    // the mask, let go away from the cat, has glided home
    static constexpr double MASK_SETTLED_MS = 400;      // the mask, let go, has settled where it goes
    static constexpr double MASK_NEARLY_STAYED_MS = 5400;  // after settling: just short of the six seconds on the nose
    static constexpr double MASK_GONE_HOME_MS = 500;    // then: past the six seconds and home again
    static constexpr double MASK_PART_STAYED_MS = 2000;    // on the nose, some way into its stay
    static constexpr double MASK_HELD_PAST_STAY_MS = 5000;  // held again, past when its stay would have ended
    static constexpr double X_RAY_DONE_MS = 500;        // the X-ray has called the bone panel
    static constexpr double BONE_PANEL_DOWN_MS = 2000;  // the bone panel has dropped in and takes input
    static constexpr double BONE_PANEL_SHUT_MS = 900;   // the bone panel, closed, has slid away
    static constexpr double GLUE_DONE_MS = 700;         // the glue is on and the bone is done
    static constexpr double BONE_PANEL_LEAVES_MS = 3000;  // the bone panel, done, has waited and left
    static constexpr double BONE_PANEL_GONE_MS = 2500;  // the bone panel, treated, has slid away
    static constexpr double FRUIT_SHAKEN_MS = 300;      // a wrong fruit has shaken and is back in place
    static constexpr double FRUIT_REFUSED_MS = 1000;    // a wrong fruit dragged to the opening is refused and back
    static constexpr double JUICER_SHUT_MS = 1000;      // the juicer, closed, has gone with its pop-up
    // The juicer's 119 frames at 30 a second, then its pop-up has gone.
    static constexpr double JUICE_MADE_MS = 119 * 1000 / 30 + 1500;
    static constexpr double COMPLETION_MS = 2000;       // from the last spot: the level is complete
};

// Plays level ZL06 through the pointer, as a child would. The level comes from a function so
// that the same player serves the level tests and the whole game.
class ZL06Player : public ZL06Waits {
public:
    ZL06Player(TestWorld& world, std::function<std::shared_ptr<tc::ZL004>()> level);

    eng::DisplayObjectPtr tool(const std::string& name) const;
    eng::DisplayObjectPtr spot(const std::string& name) const;
    eng::DisplayObjectPtr inBonePanel(const std::string& path) const;
    eng::DisplayObjectPtr inJuicer(const std::string& path) const;

    // Lifts a tool, waits for the cat to grow, follows the spot there, lets go, and waits for
    // the spot and the tool to finish.
    void treat(const eng::DisplayObjectPtr& tool, const eng::DisplayObjectPtr& spot);
    // A tool with an advert badge takes its first tap for the advert.
    void tapBadge(const std::string& toolName);
    // Waits for the doctor, presses OK and waits for the shelf to slide in.
    void answerDoctor();
    // Every tool of page 1 or 2.
    void treatPage(int page);
    // From the intro up to page 3, its doctor answered: pages 1 and 2 treated.
    void reachPage3();
    // Page 3 up to the X-ray: the medicine, then the X-ray, which opens the bone panel.
    void treatUpToTheBonePanel();
    // The setter and the glue; the panel then slides away.
    void treatBonePanel();
    // Opens the juicer and puts the three ordered fruits in; the pop-up then goes.
    void makeJuice();
    // From the intro to the last spot.
    void playToTheEnd();

    void settle(double ms = SPOT_DONE_MS) { _world.advance(ms); }

private:
    std::shared_ptr<tc::ZL004> level() const;
    TestWorld& _world;
    std::function<std::shared_ptr<tc::ZL004>()> _level;
};

// Level ZL06 loaded from its real pack into a LevelHolder on a phone-sized harness stage.
class ZL06Fixture : public ::testing::Test, public ZL06Waits {
protected:
    ZL06Fixture() = default;
    explicit ZL06Fixture(GameHarness::Options options) : harness(std::move(options)) {}
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<tc::ZL004> startLevel();

    TestWorld& world() { return harness.world(); }
    std::size_t plays(const std::string& soundName) const;
    int heard(const std::string& report) const;
    // Nothing of the level is left listening, timing or showing.
    void expectReleased();

    GameHarness harness;
    std::shared_ptr<LevelHolder> holder;
    std::shared_ptr<eng::ModuleLoader> loader;
    std::shared_ptr<tc::ZL004> level;
    ZL06Player player{harness.world(), [this] { return level; }};
};

}  // namespace test

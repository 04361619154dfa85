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

// Plays level ZL06 through the pointer, as a child would. The level comes from a function so
// that the same player serves the level tests and the whole game.
class ZL06Player {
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
    // Page 3 up to the X-ray: the medicine, then the X-ray, which opens the bone panel.
    void treatUpToTheBonePanel();
    // The setter and the glue; the panel then slides away.
    void treatBonePanel();
    // Opens the juicer and puts the three ordered fruits in; the pop-up then goes.
    void makeJuice();
    // From the intro to the last spot.
    void playToTheEnd();

    void settle(double ms = 1500) { _world.advance(ms); }

private:
    std::shared_ptr<tc::ZL004> level() const;
    TestWorld& _world;
    std::function<std::shared_ptr<tc::ZL004>()> _level;
};

// Level ZL06 loaded from its real pack into a LevelHolder on a phone-sized harness stage.
class ZL06Fixture : public ::testing::Test {
protected:
    ZL06Fixture() = default;
    explicit ZL06Fixture(GameHarness::Options options) : harness(std::move(options)) {}
    void SetUp() override;
    void TearDown() override;

    // How long the level's moments take.
    static constexpr double DOCTOR_SPEAKS_MS = 2000;    // from the start: the cat is in and the doctor talks
    static constexpr double RECORD_POPUP_IN_MS = 1000;  // the record pop-up, from the icon's tap
    static constexpr double JUICER_IN_MS = 1200;        // the juicer, from its launcher's tap
    static constexpr double LEAVING_MS = 100;           // a way out, until the level has let go
    static constexpr double LONGEST_DELAY_MS = 8000;    // past the mask's six seconds on the nose and its glide home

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

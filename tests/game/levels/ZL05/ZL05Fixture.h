#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/ModuleLoader.h"
#include "game/levels/ZL01/ZL01Fixture.h"
#include "game/levels/ZL05/ZL05Player.h"
#include "levels/ZL05/ZL032_ears.h"
#include "support/GameHarness.h"

namespace test {

// Level ZL05 loaded from its real pack into a LevelHolder on a harness stage, with the main
// pack, a recording host and silent sound. Play it with the player, as a child would.
class ZL05Fixture : public ::testing::Test {
protected:
    explicit ZL05Fixture(GameHarness::Options options = {}) : harness(std::move(options)) {}
    void SetUp() override;
    void TearDown() override;

    // How long the level's moments take.
    static constexpr double NEXT_TOOL_READY_MS = 1000;  // after a step, until the tray takes the next tool
    static constexpr double CONNECTION_UP_MS = 300;     // the connection pop-up up, before its hand shows
    static constexpr double LEAVING_MS = 1000;          // a way out, until the level has let go of everything
    static constexpr double LONGEST_DELAY_MS = 5000;    // then, past every delay the level and its pop-ups set

    // Loads the pack and adds the document to the holder (alone: straight to the stage).
    std::shared_ptr<tc::ZL032_ears> startLevel(bool alone = false);

    TestWorld& world() { return harness.world(); }
    void settle(double ms = 1500) { world().advance(ms); }
    // After a report: the last slides and pop-up closes are over.
    static constexpr double TEARDOWN_SETTLES_MS = 1000;
    // Long enough for a second report, were one coming.
    static constexpr double LONG_AFTER_MS = 5000;
    std::size_t plays(const std::string& soundName) const;
    int heard(const std::string& report) const;
    // A pop-up stands under this id in the level's own pop-up registry.
    bool popupOpen(const char* id) const;
    // Nothing of the level listens, runs or shows any more.
    void expectReleased();

    GameHarness harness;
    std::shared_ptr<LevelHolder> holder;
    std::shared_ptr<eng::ModuleLoader> loader;
    std::shared_ptr<tc::ZL032_ears> level;
    ZL05Player player{harness.world(), [this] { return level; }};
};

}  // namespace test

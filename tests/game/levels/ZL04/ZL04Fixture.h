#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/ModuleLoader.h"
#include "engine/display/TimelineClip.h"
#include "game/levels/ZL01/ZL01Fixture.h"
#include "game/levels/ZL04/ZL04Player.h"
#include "levels/ZL04/ZL013.h"
#include "property/inner/PropertyBase.h"
#include "support/GameHarness.h"

namespace test {

// Level ZL04 loaded from its real pack into a LevelHolder on a harness stage, with the main pack,
// a recording host and silent sound. Play it with the player, as a child would.
class ZL04Fixture : public ::testing::Test, public ZL04Waits {
protected:
    explicit ZL04Fixture(GameHarness::Options options = {}) : harness(std::move(options)) {}
    void SetUp() override;
    void TearDown() override;

    static constexpr double LONGEST_DELAY_MS = 3000;  // past every delay the level and its pop-ups set

    std::shared_ptr<tc::ZL013> startLevel();

    TestWorld& world() { return harness.world(); }
    eng::DisplayObjectPtr at(const std::string& path);
    std::shared_ptr<eng::TimelineClip> clipAt(const std::string& path);
    void settle(double ms = SPOT_DONE_MS) { world().advance(ms); }
    std::size_t plays(const std::string& soundName) const;
    int heard(const std::string& report) const;
    // A behaviour of the level's own registry, by id (the level's pop-ups live there).
    tc::PropertyPtr levelProperty(const std::string& id);
    // Nothing of the level listens or runs any more.
    void expectReleased();
    static bool takesInput(const eng::DisplayObject& obj);

    GameHarness harness;
    std::shared_ptr<LevelHolder> holder;
    std::shared_ptr<eng::ModuleLoader> loader;
    std::shared_ptr<tc::ZL013> level;
    ZL04Player player{harness.world(), [this] { return level; }};
};

}  // namespace test

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/ModuleLoader.h"
#include "game/levels/ZL01/ZL01Fixture.h"
#include "game/levels/ZL02/ZL02Player.h"
#include "levels/ZL02/ZL031_heart_4.h"
#include "support/GameHarness.h"

namespace test {

// Level ZL02 loaded from its real pack into a LevelHolder on a phone-sized harness stage, with
// the main pack, a recording host and silent sound.
class ZL02Fixture : public ::testing::Test {
protected:
    explicit ZL02Fixture(GameHarness::Options options = {}) : harness(std::move(options)) {}
    void SetUp() override;
    void TearDown() override;
    std::shared_ptr<tc::ZL031_heart_4> startLevel();

    TestWorld& world() { return harness.world(); }
    int heard(const std::string& report) const;
    std::size_t plays(const std::string& soundName) const;

    GameHarness harness;
    std::shared_ptr<LevelHolder> holder;
    std::shared_ptr<eng::ModuleLoader> loader;
    std::shared_ptr<tc::ZL031_heart_4> level;
    ZL02Player player{harness.world(), [this] { return level; }};
};

}  // namespace test

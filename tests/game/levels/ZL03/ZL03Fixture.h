#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/ModuleLoader.h"
#include "engine/device/DeviceProfile.h"
#include "game/levels/ZL01/ZL01Fixture.h"
#include "game/levels/ZL03/ZL03Player.h"
#include "levels/ZL03/ZL030Copy31.h"
#include "support/GameHarness.h"

namespace test {

// Level ZL03 loaded from its real pack into a LevelHolder on a harness stage of the given
// device, with the main pack, a recording host and silent sound.
class ZL03Fixture : public ::testing::Test {
protected:
    explicit ZL03Fixture(GameHarness::Options options = {}) : harness(options) {}
    void SetUp() override;
    void TearDown() override;

    static constexpr double DOCTOR_TALKING_MS = 1000;  // from the start: the doctor is in and still talking
    static constexpr double LONGEST_DELAY_MS = 3000;   // past every delay the level sets

    std::shared_ptr<tc::ZL030Copy31> startLevel(bool alone = false);

    TestWorld& world() { return harness.world(); }
    eng::DisplayObjectPtr at(const std::string& path);
    std::shared_ptr<eng::TimelineClip> clipAt(const std::string& path);
    void settle(double ms = 1500) { world().advance(ms); }
    std::size_t plays(const std::string& soundName) const;
    std::size_t praises() const;
    int heard(const std::string& report) const;
    // Whether the level has a pop-up open under that id (asked in the level's own registry).
    bool popupOpen(const char* id) const;

    GameHarness harness;
    std::shared_ptr<LevelHolder> holder;
    std::shared_ptr<eng::ModuleLoader> loader;
    std::shared_ptr<tc::ZL030Copy31> level;
    ZL03Player player{harness.world(), [this] { return level; }, [this](bool won) { holder->answer(won); }};
};

// Devices the level's screens are checked on: a named preset, and a tall phone of today.
inline eng::DeviceProfile preset(const char* name) { return *eng::DeviceProfile::preset(name); }
inline eng::DeviceProfile tallPhone() {
    eng::DeviceProfile p;
    p.dpi = 420;
    p.screenWidth = 1080;
    p.screenHeight = 2340;
    return p;
}

}  // namespace test

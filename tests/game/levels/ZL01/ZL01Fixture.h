#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ModuleLoader.h"
#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"
#include "game/SmartGameEntrance.h"
#include "levels/ZL01/ZL029_copy30.h"
#include "game/levels/ZL01/ZL01Player.h"
#include "support/GameHarness.h"

namespace test {

// Holds a level document as the shell's level module would: it records what the document
// reports and the mini-games it asks for, and answers them when the test says so.
class LevelHolder : public eng::Sprite, public tc::SmartGameEntrance {
public:
    struct GameRequest {
        std::string id;
        tc::SmartGameCallback callback;
        std::optional<std::string> label;
    };

    LevelHolder();
    void __enterSmartGame__(const std::string& gameID, tc::SmartGameCallback callback = nullptr,
                            std::optional<std::string> actionID = std::nullopt) override;

    std::vector<std::string> reports;  // "ge_levelComplete" / "ge_levelQuit", as they bubbled up
    std::vector<GameRequest> games;
    // Answers the newest request, as the shell does after the mini-game has slid away.
    void answer(bool won);
};

// Level ZL01 loaded from its real pack into a LevelHolder on a phone-sized harness stage, with
// the main pack, a recording host and silent sound. Play it with the helpers, as a child would.
class ZL01Fixture : public ::testing::Test {
protected:
    ZL01Fixture() = default;
    explicit ZL01Fixture(GameHarness::Options options) : harness(std::move(options)) {}
    void SetUp() override;
    void TearDown() override;

    // Past every delay the level sets (the second before the completion, the panel's slides).
    static constexpr double LONGEST_DELAY_MS = 3000;

    // Loads the pack and adds the document to the holder (alone: straight to the stage); the
    // level builds itself at once.
    std::shared_ptr<tc::ZL029_copy30> startLevel(bool alone = false,
                                                 const std::function<void(tc::ZL029_copy30&)>& beforeArrival = nullptr);

    TestWorld& world() { return harness.world(); }
    // An object by instance path from the level document ("toolMc/tools1/tool1").
    eng::DisplayObjectPtr at(const std::string& path);
    std::shared_ptr<eng::TimelineClip> clipAt(const std::string& path);

    void settle(double ms = ZL01Player::SETTLE_MS) { world().advance(ms); }

    std::size_t plays(const std::string& soundName) const;
    int heard(const std::string& report) const;

    GameHarness harness;
    std::shared_ptr<LevelHolder> holder;
    std::shared_ptr<eng::ModuleLoader> loader;
    std::shared_ptr<tc::ZL029_copy30> level;
    ZL01Player player{harness.world(), [this] { return level; }, [this](bool won) { holder->answer(won); }};
};

}  // namespace test

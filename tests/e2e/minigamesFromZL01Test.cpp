#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/ClassRegistry.h"
#include "game/GameEvent.h"
#include "game/levels/ZL01/ZL01Player.h"
#include "game/minigames/MiniGameFixture.h"
#include "levels/ZL01/ZL01Classes.h"

namespace test {
namespace {

using tc::GameEvent;

// The first level in the shell, played to its end; its baby panel's gates open the real
// mini-games, which slide in over the level and are played to a win before the level goes on.
class MiniGamesFromZL01 : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        tc::registerZL01Classes(eng::ClassRegistry::forModule(tc::ZL01_MODULE));
        world().stage().addEventListener(GameEvent::LEVEL_COMPLETE, eng::anonymous([this](eng::Event&) { ++completions; }));
        startShell("ZL01.swf");
        player = std::make_unique<ZL01Player>(
            world(), [this] { return std::dynamic_pointer_cast<tc::ZL029_copy30>(shellLevelDocument()); },
            [this](bool) { winTheGameThatSlidIn(); });
    }

    void winTheGameThatSlidIn() { opened.push_back(playTheGameThatSlidIn(true)); }

    std::unique_ptr<ZL01Player> player;
    std::vector<std::string> opened;
    int completions = 0;
};

TEST_F(MiniGamesFromZL01, TheBabyPanelsGatesOpenTheGamesAndTheirWinsLetTheLevelGoOn) {
    player->playToTheEnd();
    advance(3000);
    EXPECT_EQ(opened, (std::vector<std::string>{"XY001", "XY002"}));
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_SUCCESS), 2);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_FAIL), 0);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_EXIT), 2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(playing().empty());
}

}  // namespace
}  // namespace test

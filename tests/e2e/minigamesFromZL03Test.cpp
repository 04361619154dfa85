/*
 * Plays the third level in the shell with its real mini-games, losing each gate's game once before
 * winning it. The player object does the level's own steps and calls back into the fixture when a
 * game has slid in, which plays it and notes its id in opened. The gates are checked after each
 * result, and the event counts at the end cover the whole run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/ClassRegistry.h"
#include "game/GameEvent.h"
#include "game/levels/ZL03/ZL03Player.h"
#include "game/minigames/MiniGameFixture.h"
#include "levels/ZL03/ZL03Classes.h"

namespace test {
namespace {

using tc::GameEvent;

// The third level in the shell; the clearing panel's gates open the real book and song games,
// which the child first loses and then wins, and the level goes on by the gated tools' roads.
class MiniGamesFromZL03 : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        // The module's classes are registered before the shell starts on its file.
        tc::registerZL03Classes(eng::ClassRegistry::forModule(tc::ZL03_MODULE));
        world().stage().addEventListener(GameEvent::LEVEL_COMPLETE, eng::anonymous([this](eng::Event&) { ++completions; }));
        startShell("ZL03.swf");
        // The document is looked up through a function, since it does not exist yet when the
        // player is made.
        player = std::make_unique<ZL03Player>(
            world(), [this] { return std::dynamic_pointer_cast<tc::ZL030Copy31>(shellLevelDocument()); },
            [this](bool win) { opened.push_back(playTheGameThatSlidIn(win)); });
    }

    std::unique_ptr<ZL03Player> player;
    std::vector<std::string> opened;
    int completions = 0;
};

TEST_F(MiniGamesFromZL03, TheGatesGamesLostThenWonOpenTheVacuumAndTheSong) {
    player->reachTheClearing(3, 2);
    auto doc = std::dynamic_pointer_cast<tc::ZL030Copy31>(shellLevelDocument());
    ASSERT_TRUE(doc && doc->withPanel());
    auto panel = doc->withPanel();

    player->vacuumTheBits(false);
    EXPECT_TRUE(panel->gate(1)->closed()) << "a lost book game leaves the gate";
    player->vacuumTheBits(true);
    EXPECT_FALSE(panel->gate(1)->closed());
    EXPECT_EQ(panel->toolOnShow(), 10) << "the vacuum cleared the bits";
    player->spongeCreamAndLamp();
    player->beatTheMonsters();

    // This loss is played by hand: the tap opens the song game directly, so its id is added to
    // opened here and not by the player's callback.
    player->tap(player->inWith("toolMc/tool15"));
    opened.push_back(playTheGameThatSlidIn(false));
    EXPECT_TRUE(panel->gate(2)->closed()) << "a lost song leaves the gate";
    player->singTheGerms();
    advance(3000);

    // Two books and two songs, one loss and one win of each: 2 successes + 2 failures = 4 exits.
    EXPECT_EQ(opened, (std::vector<std::string>{"XY002", "XY002", "XY004", "XY004"}));
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_SUCCESS), 2);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_FAIL), 2);
    EXPECT_EQ(heardCount(GameEvent::SMART_GAME_EXIT), 4);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(playing().empty());
}

}  // namespace
}  // namespace test

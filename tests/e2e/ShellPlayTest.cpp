/*
 * Drives the shell from a home screen with two level buttons, one of a working level and one whose
 * module cannot be loaded. A tap enters the level after a loading screen; the mini-game runs over
 * the level and hands back its result, and finishing the level returns to the home screen. Music,
 * host requests and documents are checked at each stop, so the waits between taps are part of the
 * test.
 */
#include <gtest/gtest.h>

#include "engine/display/MouseEvent.h"
#include "game/game/ShellFixture.h"

namespace {

using test::shellLog;

// A child on the first screen taps a level's button, plays, opens the mini-game, wins it, finishes
// the level and comes back, all through taps and waiting.
class ShellPlayTest : public test::ShellFixture {
protected:
    void SetUp() override {
        // The base must run first, since button() adds to the home screen and reads main.
        ShellFixture::SetUp();
        addLevel("level3", "nosuch");
        playLevel1 = button(60, 200, "level1");
        playBroken = button(220, 200, "level3");
    }
    std::shared_ptr<eng::Sprite> button(double x, double y, const std::string& levelId) {
        auto b = std::make_shared<eng::Sprite>();
        b->graphics().beginFill(0xFF8800);
        b->graphics().drawRect(0, 0, 90, 60);
        b->graphics().endFill();
        b->setX(x);
        b->setY(y);
        home->addChild(b);
        // Not holding the main document: it owns this button through the first screen.
        test::TestMain* m = main.get();
        b->addEventListener(eng::MouseEvent::CLICK,
                            eng::on(b.get(), "enter", eng::guarded(m, [m, levelId](eng::Event&) { m->enterLevel(levelId); })));
        return b;
    }
    bool onHome() const { return main->currentLevel() == nullptr && home->visible() && home->parent()->visible(); }
    std::shared_ptr<eng::Sprite> playLevel1, playBroken;
};

TEST_F(ShellPlayTest, PlayALevelWithItsMiniGameAndComeBack) {
    tap(playLevel1);
    advance(400);
    EXPECT_EQ(levelDoc(), nullptr) << "the loading screen shows";
    // 400 + 700 = 1100 ms after the tap the level is in, the wait used for the later loads too.
    advance(700);
    auto level = levelDoc();
    ASSERT_TRUE(level);
    EXPECT_EQ(musicPlaying(), "shellLevelA_music");
    advance(500);

    tap(level->gameBtn);
    advance(1100);
    auto game = gameDoc();
    ASSERT_TRUE(game);
    EXPECT_EQ(musicPlaying(), "shellGame_music");
    advance(3000);
    tap(game->winBtn);
    advance(1000);
    advance(400);
    EXPECT_EQ(shellLog().results, std::vector<bool>{true});
    EXPECT_EQ(musicPlaying(), "shellLevelA_music");

    tap(level->doneBtn);
    advance(400);
    EXPECT_TRUE(onHome());
    EXPECT_EQ(musicPlaying(), "");
    auto times = levelTimes();
    ASSERT_EQ(times.size(), 2u);
    // The mini-game ends inside the level, so its record comes before the level's.
    EXPECT_EQ(times[0]["id"].asText(), "SG_1");
    EXPECT_EQ(times[1]["id"].asText(), "TL_A");
    // From finding the level to the done tap 500 + 1100 + 3000 + 1000 + 400 = 6000 ms pass;
    // anything above that up to 7000 is rounded up to 7s.
    EXPECT_EQ(times[1]["value"].asText(), "7s");

    tap(playLevel1);
    advance(1100);
    ASSERT_TRUE(levelDoc());
    EXPECT_NE(levelDoc(), level) << "a new visit loads the level anew";
}

TEST_F(ShellPlayTest, ALevelThatCannotBeLoadedSendsThePlayerBackToPickAnother) {
    tap(playBroken);
    advance(1100);
    EXPECT_EQ(infos(), std::vector<std::string>{"模块加载失败：nosuch"});
    advance(400);
    EXPECT_TRUE(onHome());
    tap(playLevel1);
    advance(1100);
    EXPECT_TRUE(levelDoc());
}

}  // namespace

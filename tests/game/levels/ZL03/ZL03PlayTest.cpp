/*
 * Plays the level once from the doctor's greeting to its report. After each stage it checks the
 * step ticked or the tool on show, and asserts that a panel or pop-up exists before the player
 * reaches into it.
 */
#include <gtest/gtest.h>

#include "game/GameEvent.h"
#include "game/levels/ZL03/ZL03Fixture.h"

namespace test {

class ZL03PlayTest : public ZL03Fixture {};

TEST_F(ZL03PlayTest, TheWholeLevelPlaysToOneCompletion) {
    ASSERT_TRUE(startLevel());
    player.greetTheDoctor();
    player.coolTheForehead();
    EXPECT_TRUE(level->ticked(1));
    EXPECT_EQ(level->toolLink(), 2);
    player.toTheAirway();
    ASSERT_TRUE(level->airwayPanel());
    player.clearTheAirway();
    EXPECT_TRUE(level->ticked(3));
    EXPECT_EQ(level->toolLink(), 4);
    player.toTheLungs();
    ASSERT_TRUE(level->lungPanel());
    player.findTheLump();
    ASSERT_TRUE(level->lungPanel()->popup());
    player.clearTheGiblets();
    player.clearTheDust();
    ASSERT_TRUE(level->withPanel());
    player.clampTheBits();
    EXPECT_EQ(level->withPanel()->piecesInBin(), 4);
    EXPECT_EQ(level->withPanel()->toolOnShow(), 10);
    player.spongeCreamAndLamp();
    ASSERT_TRUE(level->withPanel()->popup());
    world().advance(MONSTERS_OUT_MS);
    player.beatTheMonsters();
    EXPECT_EQ(level->withPanel()->toolOnShow(), 13);
    player.sprayTheGerms();
    // sprayTheGerms only lets the panel settle, and the report waits for the doctor's return, so a
    // count taken right away could still be 0.
    world().advance(LEVEL_REPORTS_MS);
    // An exact count, so that a second completion fails too.
    EXPECT_EQ(heard(tc::GameEvent::LEVEL_COMPLETE), 1);
    EXPECT_EQ(heard(tc::GameEvent::LEVEL_QUIT), 0);
}

}  // namespace test

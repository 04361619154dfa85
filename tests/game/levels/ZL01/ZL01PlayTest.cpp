/*
 * Plays the level from the patient to the end of the pop-up, then waits so that a second
 * completion would be counted.
 */
#include <gtest/gtest.h>

#include "game/GameEvent.h"
#include "game/levels/ZL01/ZL01Fixture.h"

namespace test {

class ZL01PlayTest : public ZL01Fixture {};

TEST_F(ZL01PlayTest, TheWholeLevelPlaysToOneCompletion) {
    ASSERT_TRUE(startLevel());
    player.playToTheEnd();
    world().advance(ZL01Player::ALL_THROUGH_MS);
    EXPECT_EQ(heard(tc::GameEvent::LEVEL_COMPLETE), 1);
    EXPECT_EQ(heard(tc::GameEvent::LEVEL_QUIT), 0);
}

}  // namespace test

/*
 * Plays the whole level through the pointer, then expects eleven ticked records, one completion,
 * no quit and nothing of the level still listening or running.
 */
#include <gtest/gtest.h>

#include "game/GameEvent.h"
#include "game/levels/ZL04/ZL04Fixture.h"

namespace test {

class ZL04Play : public ZL04Fixture {};

TEST_F(ZL04Play, TheWholeLevelPlaysToOneCompletion) {
    ASSERT_TRUE(startLevel());
    player.playToTheEnd();
    for (int k = 1; k <= 11; ++k) EXPECT_TRUE(level->ticked(k)) << "record_" << k;
    world().advance(NOTHING_DUE_MS);
    EXPECT_EQ(heard(tc::GameEvent::LEVEL_COMPLETE), 1);
    EXPECT_EQ(heard(tc::GameEvent::LEVEL_QUIT), 0);
    expectReleased();
}

}  // namespace test

/*
 * Plays level ZL02 once from the first doctor to the closing doctor's OK and checks the result.
 * The steps of ZL02Player are called one by one instead of through playToTheEnd(), which leaves
 * room to look at the jolt count and the heart scene in between. The end must bring one
 * completion, no quit, and an empty record of finished tools.
 */
#include <gtest/gtest.h>

#include "game/GameEvent.h"
#include "game/levels/ZL02/ZL02Fixture.h"
#include "levels/ZL02/ZL031_heart_4_SneezeBreathing.h"
#include "levels/kit/RecordToolOvers.h"

namespace test {
namespace {

using tc::GameEvent;

class ZL02PlayTest : public ZL02Fixture {};

TEST_F(ZL02PlayTest, AChildPlaysTheHeartLevelToItsEnd) {
    ASSERT_TRUE(startLevel());
    player.okDoctor();
    player.treatBody();
    EXPECT_GE(level->dianjiInt(), 3) << "the pacemaker jolted the patient";
    player.treatHeartUpToThePopup();
    player.treatInsecticide();
    player.settle(ZL02Player::POPUP_OUT_AND_HEART_OVER_MS);
    EXPECT_FALSE(level->heartModule()->parentRaw()) << "the heart scene is gone after \"heartOver\"";
    player.okClosingDoctor();
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 1);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 0);
    EXPECT_TRUE(tc::ZL031_heart_4_RecordToolOver::toolOverArr.empty());
    EXPECT_TRUE(level->tornDown());
    EXPECT_FALSE(world().stage().hasEventListener(tc::ZL031_heart_4::DIANJI));
    EXPECT_FALSE(tc::ZL031_heart_4_SneezeBreathing::breathing());
    // Home is tapped once more after the level has torn down, and a second is watched for a quit
    // that should not come.
    world().tap(*level->homeBtn());
    world().advance(ZL02Player::NOTHING_MORE_MS);
    EXPECT_EQ(heard(GameEvent::LEVEL_QUIT), 0) << "nothing more after the completion";
}

}  // namespace
}  // namespace test

#include <gtest/gtest.h>

#include "game/GameEvent.h"
#include "game/levels/ZL01/ZL01Fixture.h"

namespace test {

class ZL01PlayTest : public ZL01Fixture {};

TEST_F(ZL01PlayTest, TheWholeLevelPlaysToOneCompletion) {
    ASSERT_TRUE(startLevel());
    treatPatient();
    ASSERT_TRUE(level->babyPanel());
    EXPECT_EQ(level->babyPanel()->x(), 0);
    EXPECT_FALSE(level->patient()->visible());
    for (int page = 1; page <= 3; ++page) treatBabyPage(page);
    ASSERT_TRUE(level->babyPanel()->popup());
    auto popup = level->babyPanel()->popup()->clip();
    treat(popup->getChildByName("tool1"), popup->getChildByName("dirty1_1"), 1200);
    treat(popup->getChildByName("tool1"), popup->getChildByName("dirty1_2"), 1200);
    treat(popup->getChildByName("tool2"), popup->getChildByName("dirty2_1"), 1200);
    world().advance(3000);
    EXPECT_EQ(heard(tc::GameEvent::LEVEL_COMPLETE), 1);
    EXPECT_EQ(heard(tc::GameEvent::LEVEL_QUIT), 0);
}

}  // namespace test

/*
 * Plays the level from its start to the completion report in one run. The page number, the tool
 * counts and the pop-ups are checked between the steps. Each step starts from the state the one
 * before it left, so their order must stay.
 */
#include <gtest/gtest.h>

#include "game/GameEvent.h"
#include "game/levels/ZL06/ZL06Fixture.h"
#include "levels/kit/RecordToolOvers.h"

namespace test {
namespace {

using tc::GameEvent;

class ZL06PlayTest : public ZL06Fixture {};

TEST_F(ZL06PlayTest, TheWholeLevelPlaysToOneCompletion) {
    ASSERT_TRUE(startLevel());
    player.answerDoctor();
    EXPECT_EQ(level->page(), 1);
    player.treatPage(1);
    EXPECT_EQ(level->toolIntOver(), 4);
    EXPECT_EQ(level->toolsOver(), 1);
    player.answerDoctor();
    EXPECT_EQ(level->page(), 2);
    player.treatPage(2);
    EXPECT_EQ(level->toolsOver(), 2);
    player.answerDoctor();
    EXPECT_EQ(level->page(), 3);
    player.treatUpToTheBonePanel();
    ASSERT_TRUE(level->bonePanel());
    player.treatBonePanel();
    EXPECT_FALSE(level->bonePanel()->parentRaw()) << "the bone panel has gone";
    player.treat(player.tool("tool11"), player.spot("dirty11_1"));
    player.makeJuice();
    EXPECT_FALSE(level->juicer()->parentRaw()) << "the juicer has gone";
    EXPECT_TRUE(holder->reports.empty());
    player.treat(player.tool("tool12"), player.spot("dirty12_1"));
    world().advance(COMPLETION_MS);
    // Comparing the whole list catches a second report as well as a missing one; it was still
    // empty just before tool12 was used.
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_COMPLETE});
    expectReleased();
}

}  // namespace
}  // namespace test

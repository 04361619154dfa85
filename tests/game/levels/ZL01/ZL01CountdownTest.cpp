/*
 * Checks what the level does with the object in its timerPanel slot. Each test fills the slot
 * through startLevel's callback, before the document joins the holder, and then plays on with the
 * player helpers. A countdown is adopted by the level, placed, paused when a mini-game is asked
 * for and started again on the answer, which the fake shows as an ordered log of calls. A plain
 * sprite is left without a parent and the page still plays through.
 */
#include <gtest/gtest.h>

#include "engine/display/Sprite.h"
#include "game/levels/ZL01/ZL01Fixture.h"
#include "levels/common/LevelCountdown.h"

namespace test {
namespace {

// A countdown panel as a level might be given one: it counts what the level asks of it.
class FakeCountdown : public eng::Sprite, public tc::LevelCountdown {
public:
    // Drawn 120 by 30 so that the placement sums work on a real size: x is then (375 - 120) / 2 =
    // 127.5.
    FakeCountdown() {
        graphics().beginFill(0x333333);
        graphics().drawRect(0, 0, 120, 30);
    }
    void pause() override { calls.push_back("pause"); }
    void start() override { calls.push_back("start"); }
    std::vector<std::string> calls;
};

class ZL01Countdown : public ZL01Fixture {};

TEST_F(ZL01Countdown, APanelInTheSlotIsPlacedAndPausedForEachMiniGame) {
    auto countdown = std::make_shared<FakeCountdown>();
    ASSERT_TRUE(startLevel(false, [&](tc::ZL029_copy30& doc) { doc.timerPanel = countdown; }));
    EXPECT_EQ(countdown->parentRaw(), level.get());
    EXPECT_NEAR(countdown->x(), (375 - countdown->width()) / 2, 1e-9);
    EXPECT_NEAR(countdown->y(), level->patient()->y() - level->patient()->height() / 2 + countdown->height() / 2, 1e-9);

    player.treatPatient();
    player.treat(player.inPanel("toolMc/tools1/tool1"), player.inPanel("dirtyMc/dirty1_1"));
    player.treat(player.inPanel("toolMc/tools1/tool1"), player.inPanel("dirtyMc/dirty1_2"));
    player.tapBadge(player.inPanel("toolMc/tools1/tool2"));
    player.treat(player.inPanel("toolMc/tools1/tool2"), player.inPanel("dirtyMc/dirty2_1"), ZL01Player::HOLD_MS);
    world().tap(*player.inPanel("toolMc/tools1/tool3"));
    EXPECT_EQ(countdown->calls, std::vector<std::string>{"pause"});
    // A lost game is the telling case here, since a restart tied to winning would leave the log at
    // "pause".
    holder->answer(false);
    EXPECT_EQ(countdown->calls, (std::vector<std::string>{"pause", "start"})) << "restarted whatever the result";

    countdown->dispatch(tc::LevelCountdown::LEVEL_TIMER_OVER);
    EXPECT_TRUE(level->tornDown());
    EXPECT_FALSE(level->eyes()->listening());
    EXPECT_TRUE(holder->reports.empty()) << "the level only lets go of its listeners";
}

TEST_F(ZL01Countdown, AnEmptySlotOrOneWithoutACountdownIsLeftAlone) {
    auto plain = std::make_shared<eng::Sprite>();
    ASSERT_TRUE(startLevel(false, [&](tc::ZL029_copy30& doc) { doc.timerPanel = plain; }));
    EXPECT_FALSE(plain->parentRaw());
    // Page 1 includes a gate, so the mini-game is asked for and answered with no countdown to
    // pause.
    player.treatPatient();
    player.treatBabyPage(1);
    EXPECT_EQ(level->babyPanel()->finishedTools(), 3);
}

}  // namespace
}  // namespace test

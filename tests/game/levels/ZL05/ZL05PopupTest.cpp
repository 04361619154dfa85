#include <gtest/gtest.h>

#include "game/GameEvent.h"
#include "game/levels/ZL05/ZL05Fixture.h"
#include "levels/ZL05/ZL032_ears_AssemblyGunPanel.h"
#include "levels/common/ConnectionPanel.h"
#include "levels/ZL05/ZL032_ears_WoundPanel.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/RecordToolOvers.h"
#include "property/PropertyManager.h"
#include "support/NamedCase.h"

namespace test {
namespace {

using Step = ZL05Player::Step;
using tc::ZL032_ears_WoundPanel;

// The wound's tool drops in this long after the pop-up opens.
constexpr double WOUND_TOOL_DROPPED_MS = 1000 * (ZL032_ears_WoundPanel::DROP_DELAY_SECONDS + ZL032_ears_WoundPanel::DROP_SECONDS);
// A spot caught in the wound pop-up has played to its end.
constexpr double SPOT_PLAYS_OUT_MS = 1500;
// Well inside the wound's half-second wait before its success.
constexpr double INSIDE_THE_SUCCESS_WAIT_MS = ZL032_ears_WoundPanel::SUCCESS_DELAY_MS - 300;
// Before the connection's guide hand comes.
constexpr double BEFORE_THE_HAND_MS = tc::ConnectionPanel::GUIDE_DELAY_MS / 2;
// A place of the gun has risen and settled back.
constexpr double PLACE_SETTLES_MS = 1000;
// Whatever ends a pop-up, success wait and zoom out included, is over.
constexpr double POPUP_ENDED_MS = 3000;

class ZL05Popups : public ZL05Fixture {
protected:
    // Uses EXPECT because gtest's ASSERT macros cannot return from a function with a result;
    // callers therefore check the pointer themselves. playUpTo() stops before the tweezers, so
    // they are played here.
    std::shared_ptr<tc::ZL032_ears_WoundPanel> openWound() {
        EXPECT_TRUE(startLevel());
        player.playUpTo(Step::Tweezers);
        player.tweezers();
        auto wound = player.ears()->woundPanel();
        EXPECT_TRUE(wound);
        return wound;
    }
};

TEST_F(ZL05Popups, TheWoundsCloseButtonWaitsForTheDropAndForAPlayingSpot) {
    auto wound = openWound();
    ASSERT_TRUE(wound);
    // The pop-up opened at most the tweezers' wait ago, less than the tool's drop.
    world().tap(*wound->closeBtn());
    EXPECT_FALSE(wound->reported()) << "no close before the tool has dropped in";
    settle(WOUND_TOOL_DROPPED_MS);
    EXPECT_EQ(wound->tool()->alpha(), 1);
    player.treat(wound->tool(), player.in(wound->panel(), "dirtys/dirty1_1"), 0, false);
    world().release();
    world().frames(1);
    ASSERT_TRUE(wound->spotPlaying());
    world().tap(*wound->closeBtn());
    EXPECT_FALSE(wound->reported()) << "no close while the caught spot plays";
    settle(SPOT_PLAYS_OUT_MS);
    world().tap(*wound->closeBtn());
    EXPECT_TRUE(wound->reported());
    EXPECT_FALSE(player.ears()->woundPanel());
}

TEST_F(ZL05Popups, ACloseInTheLastHalfSecondFailsAndNoSuccessFollows) {
    auto wound = openWound();
    ASSERT_TRUE(wound);
    settle(ZL05Player::WOUND_TOOL_IN_MS);
    player.treat(wound->tool(), player.in(wound->panel(), "dirtys/dirty1_1"));
    settle(ZL05Player::WOUND_SPOT_MS);
    // The last spot: it plays to its end, then the success waits 500 ms.
    player.treat(wound->tool(), player.in(wound->panel(), "dirtys/dirty1_2"), 0, false);
    world().release();
    for (int i = 0; i < 60 && wound->spotPlaying(); ++i) world().frames(1);
    ASSERT_FALSE(wound->spotPlaying());
    bool failed = false, won = false;
    wound->addEventListener(tc::ZL032_ears_Popup::PANEL_FAIL, eng::anonymous([&](eng::Event&) { failed = true; }));
    wound->addEventListener(tc::ZL032_ears_Popup::PANEL_SUCCESS, eng::anonymous([&](eng::Event&) { won = true; }));
    world().advance(INSIDE_THE_SUCCESS_WAIT_MS);
    world().tap(*wound->closeBtn());
    settle(ZL05Player::POPUP_MOVES_MS);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(won);
    EXPECT_EQ(tc::ZL032_ears_RecordToolOver::toolOverArr, (std::vector<std::string>{"tool1", "tool2"}));
}

TEST_F(ZL05Popups, AConnectionClosedBeforeItsHandShowsLeavesNoHandBehind) {
    ASSERT_TRUE(startLevel());
    player.playUpTo(Step::Connection);
    settle(ZL05Player::NEXT_TOOL_MS);
    world().press(*player.trayTool("game6"));
    world().release();
    settle(BEFORE_THE_HAND_MS);
    auto connection = player.ears()->connectionPanel();
    ASSERT_TRUE(connection);
    world().tap(*connection->closeBtn());
    settle(ZL05Player::POPUP_MOVES_MS);
    EXPECT_FALSE(player.ears()->connectionPanel());
    EXPECT_FALSE(tc::ZL032_ears_PlayerGuide::instance()->guiding()) << "the hand of a closed pop-up never shows";
    EXPECT_FALSE(tc::ZL032_ears_PlayerGuide::instance()->hand());
    // The launcher opens a new pop-up from the start.
    player.connection();
    EXPECT_EQ(player.cure("tool6")->status(), "normal");
}

TEST_F(ZL05Popups, TheAssemblyGunsPlacesShowOnlyWhenTheirPartIsIn) {
    ASSERT_TRUE(startLevel());
    player.playUpTo(Step::AssemblyGun);
    settle(ZL05Player::NEXT_TOOL_MS);
    player.pressLauncher("game9");
    auto gun = player.ears()->assemblyGunPanel();
    ASSERT_TRUE(gun);
    auto panel = gun->panel();
    for (const char* place : {"dirtys/dirty1_1", "dirtys/dirty2_1", "dirtys/dirty3_1"}) EXPECT_EQ(player.in(panel, place)->alpha(), 0);
    player.treat(player.in(panel, "tools/tool1"), player.in(panel, "dirtys/dirty1_1"), 0, false);
    world().release();
    for (int i = 0; i < 30 && panel->mouseChildren(); ++i) world().frames(1);
    EXPECT_FALSE(panel->mouseChildren()) << "no part can be picked up while a place settles";
    settle(PLACE_SETTLES_MS);
    EXPECT_TRUE(panel->mouseChildren());
    EXPECT_EQ(player.in(panel, "dirtys/dirty1_1")->alpha(), 1);
    EXPECT_EQ(player.in(panel, "dirtys/dirty2_1")->alpha(), 0);
    // The badge takes the first tap of tool2.
    harness.host().clear();
    player.treat(player.in(panel, "tools/tool2"), player.in(panel, "dirtys/dirty2_1"));
    EXPECT_EQ(player.in(panel, "dirtys/dirty2_1")->alpha(), 0) << "the badge took the press";
    player.tapBadge(player.in(panel, "tools/tool2"));
    player.treat(player.in(panel, "tools/tool2"), player.in(panel, "dirtys/dirty2_1"));
    player.treat(player.in(panel, "tools/tool3"), player.in(panel, "dirtys/dirty3_1"));
    world().tap(*gun->closeBtn());
    EXPECT_FALSE(gun->reported()) << "the close button is dead once every place is done";
    settle(ZL05Player::GUN_DONE_MS);
    EXPECT_TRUE(gun->reported());
    EXPECT_EQ(player.cure("tool9")->status(), "normal");
}

// Each way a pop-up of the ear scene goes, by success or by its close button, plays the closing
// sound once.
struct ClosingCase : test::NamedCase {
    Step from;
    std::function<void(ZL05Player&, TestWorld&)> open;
    std::function<void(ZL05Player&, TestWorld&)> close;
};

class ZL05PopupClosing : public ZL05Popups, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ZL05PopupClosing, ThePopUpGoesWithOneClosingSound) {
    const ClosingCase& c = GetParam();
    ASSERT_TRUE(startLevel());
    player.playUpTo(c.from);
    if (c.open) c.open(player, world());
    settle(ZL05Player::POPUP_MOVES_MS);
    const std::size_t before = plays("ZL032_ears_sound_panelClose");
    c.close(player, world());
    settle(POPUP_ENDED_MS);
    EXPECT_EQ(plays("ZL032_ears_sound_panelClose") - before, 1u);
    auto ears = player.ears();
    EXPECT_FALSE(ears->woundPanel() || ears->assemblyGunPanel() || ears->connectionPanel()) << "the pop-up has gone";
    for (const char* key : {"WoundPanel", "AssemblyGunPanel", "ConnectionPanel"}) EXPECT_FALSE(popupOpen(key)) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ZL05PopupClosing,
    ::testing::Values(
        ClosingCase{"wound won", Step::Wound, nullptr, [](ZL05Player& p, TestWorld&) { p.winWoundPopup(); }},
        ClosingCase{"wound closed", Step::Wound, nullptr, [](ZL05Player& p, TestWorld&) { p.failWoundPopup(); }},
        ClosingCase{"assembly gun won", Step::AssemblyGun, nullptr, [](ZL05Player& p, TestWorld&) { p.assemblyGun(); }},
        ClosingCase{"assembly gun closed", Step::AssemblyGun, [](ZL05Player& p, TestWorld&) { p.pressLauncher("game9"); },
                    [](ZL05Player& p, TestWorld& w) { w.tap(*p.ears()->assemblyGunPanel()->closeBtn()); }},
        ClosingCase{"connection won", Step::Connection, nullptr, [](ZL05Player& p, TestWorld&) { p.connection(); }},
        ClosingCase{"connection closed", Step::Connection, [](ZL05Player& p, TestWorld&) { p.pressLauncher("game6"); },
                    [](ZL05Player& p, TestWorld& w) { w.tap(*p.ears()->connectionPanel()->closeBtn()); }}),
    test::CaseName{});

// A pop-up still open when the level is left (the shell quits it) closes as every other close
// does: once, with the closing sound, and nothing of it stays. (Left before any guide hand
// shows: a hand stopped by code keeps its stage listeners until the next press.)
struct LeftOpenCase : test::NamedCase {
    Step from;
    const char* launcher;  // null: the pop-up is open at `from` already
    const char* popupId;
};

class ZL05PopupLeftOpen : public ZL05Popups, public ::testing::WithParamInterface<LeftOpenCase> {};

TEST_P(ZL05PopupLeftOpen, TheLevelsLeavingClosesItWithOneClosingSound) {
    const LeftOpenCase& c = GetParam();
    ASSERT_TRUE(startLevel());
    player.playUpTo(c.from);
    if (c.launcher) {
        settle(ZL05Player::NEXT_TOOL_MS);
        world().press(*player.trayTool(c.launcher));
        world().release();
        settle(BEFORE_THE_HAND_MS);
    }
    ASSERT_TRUE(popupOpen(c.popupId));
    const std::size_t before = plays("ZL032_ears_sound_panelClose");
    tc::GameEvent quit(tc::GameEvent::LEVEL_QUIT);
    level->dispatchEvent(quit);
    settle(POPUP_ENDED_MS);
    EXPECT_EQ(plays("ZL032_ears_sound_panelClose") - before, 1u);
    EXPECT_FALSE(popupOpen(c.popupId));
    auto ears = level->earsModular();
    ASSERT_TRUE(ears);
    EXPECT_FALSE(ears->woundPanel() || ears->assemblyGunPanel() || ears->connectionPanel()) << "the pop-up has gone";
    expectReleased();
}

INSTANTIATE_TEST_SUITE_P(Popups, ZL05PopupLeftOpen,
                         ::testing::Values(LeftOpenCase{"wound", Step::Wound, nullptr, "WoundPanel"},
                                           LeftOpenCase{"assembly gun", Step::AssemblyGun, "game9", "AssemblyGunPanel"},
                                           LeftOpenCase{"connection", Step::Connection, "game6", "ConnectionPanel"}),
                         test::CaseName{});

}  // namespace
}  // namespace test

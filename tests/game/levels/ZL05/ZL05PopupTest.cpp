#include <gtest/gtest.h>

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

class ZL05Popups : public ZL05Fixture {
protected:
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
    // The pop-up opened at most 1.5 s ago (the tweezers' wait); the tool drops in at 2.1 s.
    world().tap(*wound->closeBtn());
    EXPECT_FALSE(wound->reported()) << "no close before the tool has dropped in";
    settle(2100);
    EXPECT_EQ(wound->tool()->alpha(), 1);
    player.treat(wound->tool(), player.in(wound->panel(), "dirtys/dirty1_1"), 0, false);
    world().release();
    world().frames(1);
    ASSERT_TRUE(wound->spotPlaying());
    world().tap(*wound->closeBtn());
    EXPECT_FALSE(wound->reported()) << "no close while the caught spot plays";
    settle(1500);
    world().tap(*wound->closeBtn());
    EXPECT_TRUE(wound->reported());
    EXPECT_FALSE(player.ears()->woundPanel());
}

TEST_F(ZL05Popups, ACloseInTheLastHalfSecondFailsAndNoSuccessFollows) {
    auto wound = openWound();
    ASSERT_TRUE(wound);
    settle(1500);
    player.treat(wound->tool(), player.in(wound->panel(), "dirtys/dirty1_1"));
    settle(500);
    // The last spot: it plays to its end, then the success waits 500 ms.
    player.treat(wound->tool(), player.in(wound->panel(), "dirtys/dirty1_2"), 0, false);
    world().release();
    for (int i = 0; i < 60 && wound->spotPlaying(); ++i) world().frames(1);
    ASSERT_FALSE(wound->spotPlaying());
    bool failed = false, won = false;
    wound->addEventListener(tc::ZL032_ears_Popup::PANEL_FAIL, eng::anonymous([&](eng::Event&) { failed = true; }));
    wound->addEventListener(tc::ZL032_ears_Popup::PANEL_SUCCESS, eng::anonymous([&](eng::Event&) { won = true; }));
    world().advance(200);
    world().tap(*wound->closeBtn());
    settle(1000);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(won);
    EXPECT_EQ(tc::ZL032_ears_RecordToolOver::toolOverArr, (std::vector<std::string>{"tool1", "tool2"}));
}

TEST_F(ZL05Popups, AConnectionClosedBeforeItsHandShowsLeavesNoHandBehind) {
    ASSERT_TRUE(startLevel());
    player.playUpTo(Step::Connection);
    settle(1000);
    world().press(*player.trayTool("game6"));
    world().release();
    settle(300);
    auto connection = player.ears()->connectionPanel();
    ASSERT_TRUE(connection);
    world().tap(*connection->closeBtn());
    settle(1000);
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
    settle(1000);
    player.pressLauncher("game9");
    auto gun = player.ears()->assemblyGunPanel();
    ASSERT_TRUE(gun);
    auto panel = gun->panel();
    for (const char* place : {"dirtys/dirty1_1", "dirtys/dirty2_1", "dirtys/dirty3_1"}) EXPECT_EQ(player.in(panel, place)->alpha(), 0);
    player.treat(player.in(panel, "tools/tool1"), player.in(panel, "dirtys/dirty1_1"), 0, false);
    world().release();
    for (int i = 0; i < 30 && panel->mouseChildren(); ++i) world().frames(1);
    EXPECT_FALSE(panel->mouseChildren()) << "no part can be picked up while a place settles";
    settle(1000);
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
    settle(2500);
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
    settle(1000);
    const std::size_t before = plays("ZL032_ears_sound_panelClose");
    c.close(player, world());
    settle(3000);
    EXPECT_EQ(plays("ZL032_ears_sound_panelClose") - before, 1u);
    auto ears = player.ears();
    EXPECT_FALSE(ears->woundPanel() || ears->assemblyGunPanel() || ears->connectionPanel()) << "the pop-up has gone";
    for (const char* key : {"WoundPanel", "AssemblyGunPanel", "ConnectionPanel"}) EXPECT_FALSE(tc::PropertyManager::getProperty(key)) << key;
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

}  // namespace
}  // namespace test

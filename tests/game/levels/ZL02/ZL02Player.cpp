/*
 * Turns the steps of level ZL02 into presses, moves, drags and waits on a TestWorld. Names are
 * looked up in the level's display tree at the moment of use, and each step ends with a wait that
 * lets the level reach the state the next step starts from. The steps therefore have to run in the
 * order playToTheEnd() shows: doctor, body, heart, insecticide pop-up, closing doctor.
 */
#include "game/levels/ZL02/ZL02Player.h"

#include <gtest/gtest.h>

#include "levels/ZL02/ZL031_heart_4_HeartModule.h"

namespace test {

ZL02Player::ZL02Player(TestWorld& world, std::function<std::shared_ptr<tc::ZL031_heart_4>()> level)
    : _world(world), _level(std::move(level)) {}

// The level is asked for on each call, because the fixture builds the player before a level exists
// and may start another later. Calling a step too early throws instead of following a null
// pointer.
tc::ZL031_heart_4& ZL02Player::level() const {
    auto l = _level();
    if (!l) throw std::runtime_error("no level");
    return *l;
}

eng::DisplayObjectPtr ZL02Player::body(const std::string& name) const { return level().bodyMc()->getChildByName(name); }
eng::DisplayObjectPtr ZL02Player::strip(const std::string& name) const { return level().toolStrip()->strip()->getChildByName(name); }
// This and heartStrip() go through the heart module without a check, so they may be called only
// once the heart scene is open.
eng::DisplayObjectPtr ZL02Player::heart(const std::string& name) const { return level().heartModule()->heartMc()->getChildByName(name); }
eng::DisplayObjectPtr ZL02Player::heartStrip(const std::string& name) const { return level().heartModule()->toolMc()->getChildByName(name); }

void ZL02Player::okDoctor() {
    // An OK tapped before these 900 ms are over would meet a doctor who is still coming in.
    _world.advance(DOCTOR_IN_MS);
    _world.tap(*level().doctor()->okBtn());
    _world.advance(DOCTOR_OUT_AND_STRIP_UP_MS);
}

void ZL02Player::holdOn(const eng::DisplayObjectPtr& tool, const eng::DisplayObjectPtr& spot, double holdMs) {
    ASSERT_TRUE(tool && spot);
    eng::Point from = TestWorld::centreOf(*tool);
    // The target is the spot's own origin, not its centre as with the tool, so the two points
    // differ when the art is not centred on its origin.
    eng::Point to = spot->localToGlobal({0, 0});
    _world.press(from.x, from.y);
    for (int i = 1; i <= 6; ++i) {
        // Six equal steps with a frame after each, so the level sees the tool travel. From x 100
        // to x 160 the pointer passes 110, 120 and so on up to 160.
        double t = i / 6.0;
        _world.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        _world.frames(1);
    }
    _world.hold(holdMs);
    _world.release();
    _world.frames(1);
}

void ZL02Player::treat(const eng::DisplayObjectPtr& tool, std::initializer_list<eng::DisplayObjectPtr> spots) {
    ASSERT_TRUE(tool);
    for (const auto& spot : spots) {
        ASSERT_TRUE(spot);
        // Each spot gets its own drag and its own wait of 700 ms, so the tool is free again before
        // the next spot.
        _world.drag(*tool, *spot, 8, SPOT_MS);
        _world.advance(SPOT_MS);
    }
}

void ZL02Player::connect() {
    _world.press(*strip("tool3Game"));
    _world.release();
    _world.advance(POPUP_IN_MS);
    auto panel = level().connectionPanel();
    ASSERT_TRUE(panel);
    _world.drag(*panel->dirtyToolMc()->getChildByName("tool1"), *panel->dirtyToolMc()->getChildByName("dirty1_1"), 8, SPOT_MS);
    _world.advance(CONNECTED_MS);
}

void ZL02Player::treatBody() {
    holdOn(strip("tool1_1"), body("dirty1_1"), TOOL1_HOLD_MS);
    // After each finished tool the strip turns to its next page; the 1600 ms wait keeps the next
    // lookup from grabbing a tool that is still moving.
    settle(NEXT_PAGE_MS);
    treat(strip("tool2"), {body("dirty2_1"), body("dirty2_2")});
    settle(NEXT_PAGE_MS);
    connect();
    treat(strip("tool3"), {body("dirty3_1")});
    settle(NEXT_PAGE_MS);
    treat(strip("tool4"), {body("dirty4_1")});
    settle(NEXT_PAGE_MS);
    treat(strip("tool5"), {body("dirty5_1")});
    settle(NEXT_PAGE_MS);
    treat(strip("tool6"), {body("dirty6_1")});
    settle(HEART_STRIP_UP_MS);
}

void ZL02Player::treatHeartUpToThePopup() {
    ASSERT_TRUE(level().heartModule()) << "the heart scene did not open";
    treat(heartStrip("tool7"), {heart("dirty7_1"), heart("dirty7_2")});
    settle(NEXT_PAGE_MS);
    treat(heartStrip("tool8"), {heart("dirty8_1"), heart("dirty8_2")});
    settle(NEXT_PAGE_MS);
    holdOn(heartStrip("tool9_1"), heart("dirty9_1"), TOOL9_HOLD_MS);
    // Tool 9 is held for only 100 ms and its spot plays on by itself for up to 2000 ms, so the
    // page wait is added after that. The first manual tool is the reverse: its 2000 ms are spent
    // holding.
    settle(TOOL9_SPOT_DONE_MS);
    settle(NEXT_PAGE_MS);
    treat(heartStrip("tool10"), {heart("dirty10_1")});
    settle(NEXT_PAGE_MS);
    treat(heartStrip("tool11"), {heart("dirty11_1")});
    settle(POPUP_IN_MS);
}

void ZL02Player::treatInsecticide() {
    auto panel = level().heartModule()->insecticidalPanel();
    ASSERT_TRUE(panel) << "the insecticide pop-up did not open";
    auto tools = panel->PanelTools();
    auto spots = panel->PanelDirtys();
    // Tool2 is tapped before its drag to deal with its badge, and its spot is treated before the
    // two of tool1.
    _world.tap(*tools->getChildByName("tool2"));
    treat(tools->getChildByName("tool2"), {spots->getChildByName("dirty2_1")});
    treat(tools->getChildByName("tool1"), {spots->getChildByName("dirty1_1"), spots->getChildByName("dirty1_2")});
}

void ZL02Player::okClosingDoctor() {
    _world.advance(DOCTOR_IN_MS);
    _world.tap(*level().doctor()->okBtn());
    _world.advance(CLOSING_DOCTOR_OUT_MS);
}

void ZL02Player::playToTheEnd() {
    okDoctor();
    treatBody();
    treatHeartUpToThePopup();
    treatInsecticide();
    settle(POPUP_OUT_AND_HEART_OVER_MS);
    okClosingDoctor();
}

}  // namespace test

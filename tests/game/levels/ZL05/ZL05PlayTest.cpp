/*
 * Plays ZL05 as a child would, from the doctor's entrance to the single completion report, and
 * then tries two tools held by their middle. Progress is read from the static list of finished
 * tools, which grows in the order of play and is emptied when the level completes. The held-tool
 * cases share one drag and differ in the step they start from, the tool, the spot, the time of
 * holding and the proof that it worked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/display/MouseEvent.h"
#include "game/GameEvent.h"
#include "game/levels/ZL05/ZL05Fixture.h"
#include "levels/ZL05/ZL032_ears_WaterSpray.h"
#include "levels/ZL05/ZL032_ears_WoundPanel.h"
#include "levels/kit/RecordToolOvers.h"
#include "modules/cure/CureItemStatus.h"
#include "support/NamedCase.h"

namespace test {
namespace {

using tc::GameEvent;
using Records = std::vector<std::string>;

class ZL05Play : public ZL05Fixture {};

TEST_F(ZL05Play, AChildPlaysTheEarsFromTheDoctorToOneCompletion) {
    ASSERT_TRUE(startLevel());
    player.intro();
    EXPECT_FALSE(level->doctor()->parentRaw()) << "the doctor leaves once the tray is up";
    player.bodyScene();
    auto ears = level->earsModular();
    ASSERT_TRUE(ears);
    EXPECT_EQ(ears->x(), 0);
    // Once the ear scene has taken over, the body behind it is hidden and its eyes no longer
    // follow the pointer.
    EXPECT_FALSE(level->body()->visible());
    EXPECT_FALSE(level->eyes()->listening());

    player.revealEar();
    EXPECT_FALSE(ears->magnifier());
    player.tool2();
    player.tweezers();
    ASSERT_TRUE(ears->woundPanel());
    // Tool 3 is ticked as soon as the tweezers are done, with the wound pop-up still to be played.
    // That early tick is what a failed pop-up has to take back.
    EXPECT_EQ(tc::ZL032_ears_RecordToolOver::toolOverArr, (Records{"tool1", "tool2", "tool3"}));
    player.failWoundPopup();
    EXPECT_EQ(tc::ZL032_ears_RecordToolOver::toolOverArr, (Records{"tool1", "tool2"})) << "a closed wound pop-up takes tool3 back";
    player.tweezers();
    ASSERT_TRUE(ears->woundPanel()) << "touching the done spot again opens the wound pop-up at once";
    player.winWoundPopup();
    EXPECT_FALSE(ears->woundPanel());
    EXPECT_TRUE(player.trayTool("tool4")->visible());
    player.tool4();
    player.tool5AndEarwax();
    EXPECT_FALSE(ears->earwaxPanel());
    EXPECT_TRUE(player.trayTool("game6")->visible());
    player.connection();
    EXPECT_FALSE(ears->connectionPanel());
    player.tapThroughTools();
    EXPECT_TRUE(player.trayTool("game6")->visible()) << "a launcher stays once it has done its work";
    player.assemblyGun();
    player.tool9();
    EXPECT_TRUE(player.trayTool("tool10")->visible());
    player.spray();
    EXPECT_EQ(tc::ZL032_ears_RecordToolOver::toolOverArr,
              (Records{"tool1", "tool2", "tool3", "tool4", "tool5", "tool6", "tool7", "tool8", "tool9", "tool10"}));
    // The last tick does not bring the report at once; it follows after SPRAY_TO_REPORT_MS, so the
    // holder must still be empty here.
    EXPECT_TRUE(holder->reports.empty());

    settle(ZL05Player::SPRAY_TO_REPORT_MS);
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_COMPLETE});
    EXPECT_EQ(level->body()->currentFrame(), 2) << "the patient smiles at the end";
    EXPECT_EQ(plays("ZL032_ears_sound_applause"), 1u);
    // Emptied with the completion, because the list is static and the next play would otherwise
    // begin with ten finished tools.
    EXPECT_TRUE(tc::ZL032_ears_RecordToolOver::toolOverArr.empty());
    settle(TEARDOWN_SETTLES_MS);
    expectReleased();
    // A completion sent twice would arrive in this time and raise the count to 2.
    settle(LONG_AFTER_MS);
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 1);
}

TEST_F(ZL05Play, AWholePlayClosesEveryPopUpItOpensWithTheClosingSound) {
    ASSERT_TRUE(startLevel());
    // The wound pop-up is failed once and won at the second try; the connection and the
    // assembly gun are won.
    player.playToTheEnd();
    settle(ZL05Player::SPRAY_TO_REPORT_MS);
    ASSERT_EQ(heard(GameEvent::LEVEL_COMPLETE), 1);
    // Two openings of the wound pop-up, one of the connection and one of the assembly gun make
    // four, and each needs its closing sound as well.
    EXPECT_EQ(plays("ZL032_ears_sound_panelOut"), 4u);
    EXPECT_EQ(plays("ZL032_ears_sound_panelClose"), 4u);
}

// A child lifts the tool by its middle as it rests in the tray and brings that onto the hint
// circle, then holds it there: the end that treats is where the finger is.
struct HeldCase : test::NamedCase {
    // The play goes up to this step before the tool is lifted, so that the tool is in the tray and
    // its spot is waiting.
    ZL05Player::Step step;
    const char* tool;
    const char* spot;
    double holdMs;
    // A function, because the proof differs: the drops are seen on the spot, the spray in the list
    // of finished tools.
    std::function<bool(ZL05Player&)> treated;
};

class ZL05HeldByTheMiddle : public ZL05Play, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(ZL05HeldByTheMiddle, TheToolTreatsTheSpotUnderTheFinger) {
    const HeldCase& c = GetParam();
    ASSERT_TRUE(startLevel());
    player.playUpTo(c.step);
    settle(ZL05Player::NEXT_TOOL_MS);
    auto tool = player.trayTool(c.tool);
    auto spot = player.earSpot(c.spot);
    ASSERT_TRUE(tool && spot);
    // Round by the right and down onto the circle from above, so that only where the tool is
    // held counts, not what it brushed on the way.
    eng::Point from = tool->localToGlobal({0, 0});
    // Both points are the objects' own origins in stage coordinates, so the finger takes the tool
    // there and ends exactly on the spot's origin.
    eng::Point to = spot->localToGlobal({0, 0});
    world().press(from.x, from.y);
    world().frames(1);
    // Four legs: across to x = 340, along that edge to 120 above the spot, back over the spot,
    // then straight down onto it.
    const std::vector<eng::Point> road{{340, from.y}, {340, to.y - 120}, {to.x, to.y - 120}, to};
    eng::Point at = from;
    for (const eng::Point& next : road) {
        // Six equal moves a leg, each with its own frame, so the tool travels and does not jump.
        // At i = 6, t is exactly 1 and the leg ends on its corner.
        for (int i = 1; i <= 6; ++i) {
            double t = double(i) / 6;
            world().move(at.x + (next.x - at.x) * t, at.y + (next.y - at.y) * t);
            world().frames(1);
        }
        at = next;
    }
    // The finger stays down through the hold and the check; the release comes after, so letting go
    // cannot be what treats the spot.
    world().advance(c.holdMs);
    EXPECT_TRUE(c.treated(player)) << c.tool << " held by its middle over " << c.spot;
    world().release();
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ZL05HeldByTheMiddle,
    ::testing::Values(HeldCase{"ear drops", ZL05Player::Step::TapThrough, "tool6", "dirty6_1", ZL05Player::HOLD_MS,
                               [](ZL05Player& p) {
                                   // Any status other than NORMAL will do: the hold has to start
                                   // the treatment, not finish it.
                                   auto spot = p.ears()->cureModule()->getCureItemByName("dirty6_1");
                                   return spot && spot->status() != tc::CureItemStatus::NORMAL;
                               }},
                      HeldCase{"water spray", ZL05Player::Step::Spray, "tool10", "dirty10_1", 3500,
                               [](ZL05Player&) {
                                   // The spray counts only when its tool is ticked, which asks for
                                   // the whole treatment within the 3500 ms of holding.
                                   const auto& done = tc::ZL032_ears_RecordToolOver::toolOverArr;
                                   return std::find(done.begin(), done.end(), "tool10") != done.end();
                               }}),
    test::CaseName{});

}  // namespace
}  // namespace test

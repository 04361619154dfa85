/*
 * Plays the whole level once in a child's order, with one lost wound pop-up on the way, and checks
 * the state between steps. The static tool record is followed as it grows, shrinks on the failure
 * and empties at the end, while the holder collects the reports the level sends out. The checks
 * sit between player steps that already wait for animations, so moving one can make it look at a
 * half-finished scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/display/MouseEvent.h"
#include "game/GameEvent.h"
#include "game/levels/ZL05/ZL05Fixture.h"
#include "levels/ZL05/ZL032_ears_WaterSpray.h"
#include "levels/ZL05/ZL032_ears_WoundPanel.h"
#include "levels/kit/RecordToolOvers.h"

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
    EXPECT_FALSE(level->body()->visible());
    EXPECT_FALSE(level->eyes()->listening());

    player.revealEar();
    EXPECT_FALSE(ears->magnifier());
    player.tool2();
    player.tweezers();
    ASSERT_TRUE(ears->woundPanel());
    EXPECT_EQ(tc::ZL032_ears_RecordToolOver::toolOverArr, (Records{"tool1", "tool2", "tool3"}));
    // Must come before the win: it shows that closing undoes tool3's record while leaving tool1
    // and tool2 in place.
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
    // spray() returns one frame after letting go, so the completion is still pending here.
    EXPECT_TRUE(holder->reports.empty());

    // 3400 ms in all, enough for the ending to run and the report to go out.
    settle(1800 + 1000 + 600);
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_COMPLETE});
    EXPECT_EQ(level->body()->currentFrame(), 2) << "the patient smiles at the end";
    EXPECT_EQ(plays("ZL032_ears_sound_applause"), 1u);
    EXPECT_TRUE(tc::ZL032_ears_RecordToolOver::toolOverArr.empty());
    settle(1000);
    expectReleased();
    // A second completion from a leftover timer would show up in these five seconds.
    settle(5000);
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 1);
}

}  // namespace
}  // namespace test

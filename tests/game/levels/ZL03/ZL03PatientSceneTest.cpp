/*
 * Follows the level from the doctor's entrance through the patient scene, the airway and lung
 * panels and the records, checking what the child sees and what a broken-off action leaves behind.
 * Tests start the level, let player carry out the steps before the one of interest, then compare
 * frames, positions, ticks and sound counts. A clip's frame number stands for its state, so many
 * checks read frames. Steps depend on order: a panel exists only after the tool before it has done
 * its work, and moves have to be given time to finish.
 */
#include <gtest/gtest.h>

#include "game/GameBackgroundSoundManager.h"
#include "game/levels/ZL03/ZL03Fixture.h"
#include "engine/media/SoundEffectManager.h"
#include "levels/ZL03/LevelMusics_ZL030.h"
#include "levels/kit/GuideHands.h"

namespace test {
namespace {

[[maybe_unused]] constexpr double W = 375, H = 512;

class ZL03PatientScene : public ZL03Fixture {
protected:
    std::shared_ptr<eng::TimelineClip> stripClip(const std::string& name) {
        return std::dynamic_pointer_cast<eng::TimelineClip>(player.stripTool(name));
    }
    std::shared_ptr<eng::TimelineClip> patientClip(const std::string& name) {
        return std::dynamic_pointer_cast<eng::TimelineClip>(player.patientPart(name));
    }
};

TEST_F(ZL03PatientScene, TheDoctorBringsTheStripUpWithTheAlternativesAndTheGuide) {
    ASSERT_TRUE(startLevel());
    EXPECT_EQ(level->levelID(), "ZL030");
    auto music = tc::GameBackgroundSoundManager::getCurrentBackgroundSound();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->soundName(), "ZL030Copy31_sound_bg");
    // Every sound the level's table names must be registered, and the row's id is printed for one
    // that is not.
    for (const auto& row : tc::LevelMusics_ZL030::instance().rows()) EXPECT_TRUE(eng::SoundEffectManager::instance().sound(row.id)) << row.id;

    eng::Rect patient = level->patient()->getBounds(level.get());
    // The patient fills nine tenths of the stage height: 0.9 * 512 = 460.8. Its y is then 512 -
    // 230.4 = 281.6, half its own height above the lower edge.
    EXPECT_NEAR(patient.height, 0.9 * H, 1e-6);
    EXPECT_NEAR(level->patient()->y(), H - patient.height / 2, 1e-6);
    EXPECT_EQ(level->strip()->y(), H) << "parked below the stage";
    EXPECT_FALSE(level->doctor()->getChildByName("dialogBox")->visible());

    world().advance(900);
    EXPECT_EQ(level->doctor()->x(), 0);
    EXPECT_TRUE(level->doctor()->getChildByName("dialogBox")->visible());
    // Frame 5 is the locked look of an alternative; opening it brings frame 1.
    EXPECT_EQ(stripClip("elseTool_2")->currentFrame(), 5);
    EXPECT_EQ(stripClip("elseTool_3")->currentFrame(), 5);
    player.greetTheDoctor();
    EXPECT_FALSE(level->doctor()->visible());
    EXPECT_EQ(plays("ZL030_somthing_enter_fx"), 2u) << "at OK and once the doctor is out";
    double bar = level->strip()->getChildByName("ToolBar")->getBounds(level.get()).height;
    // The strip rises by exactly the height of its bar, from 512 to 512 minus that height.
    EXPECT_NEAR(level->strip()->y(), H - bar, 1e-6);
    auto guide = tc::PlayerGuide__quib_90::instance();
    EXPECT_EQ(guide->parentRaw(), level.get());
    EXPECT_TRUE(guide->guiding());
    for (int i = 2; i <= 5; ++i) EXPECT_FALSE(player.stripTool("tool" + std::to_string(i))->visible());
}

TEST_F(ZL03PatientScene, TheLockedAlternativesOpenByTapsTheBadgedOneByTwo) {
    ASSERT_TRUE(startLevel());
    player.greetTheDoctor();
    auto second = stripClip("elseTool_2"), third = stripClip("elseTool_3");
    eng::Point secondHome{second->x(), second->y()};
    player.pressOn(second);
    player.moveTo(player.patientPart("dirty1_1"));
    // The position is compared while the pointer is still held over the forehead, so a tool that
    // had followed it would be caught there.
    EXPECT_EQ(second->x(), secondHome.x) << "a locked alternative is not lifted";
    player.letGo();
    player.tap(second);
    EXPECT_EQ(second->currentFrame(), 1);
    player.tap(third);
    // The third alternative needs two taps: its frame reads 5 after the first, which also sends
    // the host one message, and 1 after the second.
    EXPECT_EQ(third->currentFrame(), 5) << "the first tap is the badge's";
    EXPECT_EQ(harness.host().count("PLOVANTI_SHOW_EMBED_UI_AD"), 1);
    player.tap(third);
    EXPECT_EQ(third->currentFrame(), 1);
    player.coolTheForehead(1);  // the third one opened; the first one still does the job
    EXPECT_TRUE(level->ticked(1));
}

TEST_F(ZL03PatientScene, AnAlternativeLetGoAnywhereGlidesHomeAndOneThatTouchesTheForeheadStaysUntilItIsCool) {
    ASSERT_TRUE(startLevel());
    player.greetTheDoctor();
    // The frames of this tool tell the story below: 3 while it is carried, 4 once it touches the
    // forehead, 2 when the forehead is cool.
    auto ice = stripClip("elseTool_1");
    eng::Point home{ice->x(), ice->y()};
    // Let go over the chest: all three come back and the strip waits for the glide.
    player.pressOn(ice);
    player.moveTo(player.patientPart("dirty5_1"));
    EXPECT_EQ(ice->currentFrame(), 3);
    EXPECT_FALSE(stripClip("elseTool_2")->visible());
    EXPECT_FALSE(level->strip()->getChildByName("ToolBar")->visible());
    player.letGo();
    EXPECT_TRUE(stripClip("elseTool_2")->visible());
    // The strip takes no input during the glide, so a second tool cannot be picked up before the
    // first is back in its place.
    EXPECT_FALSE(level->strip()->mouseChildren());
    world().advance(GLIDE_HOME_MS);
    EXPECT_EQ(ice->x(), home.x);
    EXPECT_TRUE(level->strip()->mouseChildren());
    EXPECT_EQ(plays("ZL030_sound_Panel_Up_fx"), 1u);

    // A lost finger lets go of it too.
    player.pressOn(ice);
    player.moveTo(player.patientPart("dirty5_1"));
    // Losing focus ends the drag without a release from the pointer, so the tool has to go home
    // and the stage listener has to go by this path as well.
    world().stage().focusLost();
    world().advance(GLIDE_HOME_MS);
    EXPECT_EQ(ice->x(), home.x);
    EXPECT_FALSE(world().stage().hasEventListener(eng::MouseEvent::MOUSE_UP));

    // Touching the forehead is enough: the spot cools by itself while the pointer is let go.
    player.pressOn(ice);
    player.moveTo(player.patientPart("dirty1_1"));
    EXPECT_EQ(ice->currentFrame(), 4);
    player.letGo();
    auto forehead = patientClip("dirty1_1");
    EXPECT_TRUE(forehead->isPlaying());
    EXPECT_FALSE(stripClip("elseTool_2")->visible()) << "the others stay away until the strip changes";
    // The pointer is already up, so the clip reaching its last frame within this second shows that
    // the touch alone started the cooling.
    world().advance(1000);
    EXPECT_EQ(forehead->currentFrame(), forehead->totalFrames());
    for (const char* name : {"elseTool_1", "elseTool_2", "elseTool_3"}) EXPECT_EQ(stripClip(name)->currentFrame(), 2) << name;
    // The tick and the change to tool2 come later than the end of the cooling, hence the further
    // wait.
    world().advance(2000);
    EXPECT_TRUE(level->ticked(1));
    EXPECT_EQ(level->toolLink(), 2);
    EXPECT_TRUE(player.stripTool("tool2")->visible());
    EXPECT_FALSE(ice->visible());
    // With tool2 on show the strip rests 2 units lower than it did when the alternatives first
    // came up.
    EXPECT_NEAR(level->strip()->y(), H - level->strip()->getChildByName("ToolBar")->getBounds(level.get()).height + 2, 1e-6);
}

TEST_F(ZL03PatientScene, AClosedAirwayLeavesTheTorchForAFreshPanelAndAFinishedOneBringsTheSyrup) {
    ASSERT_TRUE(startLevel());
    player.greetTheDoctor();
    player.coolTheForehead();
    player.toTheAirway();
    auto first = level->airwayPanel();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->x(), 0);
    EXPECT_FALSE(level->strip()->visible());
    // Half of the airway cleared, then closed.
    player.treat(player.inAirway("tool1"), player.inAirway("BoxMc/dirtyMc/dirty1_3"));
    player.tap(player.inAirway("closeBtn"));
    player.settle(PANEL_SLIDES_MS);
    // The test still holds the panel, so a missing parent means that it was taken off the stage,
    // not that it was destroyed.
    EXPECT_FALSE(first->parentRaw());
    EXPECT_FALSE(level->ticked(3));
    EXPECT_EQ(level->toolLink(), 3);
    EXPECT_TRUE(level->strip()->visible());
    EXPECT_TRUE(level->strip()->mouseChildren());
    // The torch's spot is back on frame 1, which lets the same treatment be repeated to open
    // another panel.
    EXPECT_EQ(patientClip("dirty3_1")->currentFrame(), 1);

    // Counted before the second attempt, so the difference covers the torch and the whole airway
    // together, and a praise from the panel on top of the level's would show as two.
    std::size_t praisesBefore = praises();
    player.treat(player.stripTool("tool3"), player.patientPart("dirty3_1"));
    player.settle(PANEL_SLIDES_MS);
    auto second = level->airwayPanel();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    auto again = std::dynamic_pointer_cast<eng::TimelineClip>(player.inAirway("BoxMc/dirtyMc/dirty1_3"));
    EXPECT_EQ(again->currentFrame(), 1) << "a new panel starts clean of progress";
    player.clearTheAirway();
    EXPECT_TRUE(level->ticked(3));
    EXPECT_EQ(praises(), praisesBefore + 1) << "one praise, from the level";
    EXPECT_EQ(level->toolLink(), 4);
}

TEST_F(ZL03PatientScene, TheRecordsAreTickedStepByStep) {
    ASSERT_TRUE(startLevel());
    player.reachTheLungs();
    for (int record = 1; record <= 6; ++record) EXPECT_TRUE(level->ticked(record)) << record;
    EXPECT_FALSE(level->ticked(7));
    player.findTheLump();
    player.clearTheGiblets();
    player.dragThrough(player.inLungs("toolMc/tool2"), {player.inLungs("dirtyMc/dirty2_1")});
    // The 22 frames are long enough for the clearing panel to exist and short enough to catch it
    // on its way in. The next checks depend on this: they show that records 7 to 12 are ticked
    // before the panel has arrived.
    world().frames(22);
    ASSERT_TRUE(level->withPanel());
    EXPECT_NE(level->withPanel()->x(), 0) << "still sliding in";
    for (int record = 7; record <= 12; ++record) EXPECT_TRUE(level->ticked(record)) << record;
}

TEST_F(ZL03PatientScene, TheLumpOpensTheGibletsAndAClosedPopUpLetsTheChildTryAgain) {
    ASSERT_TRUE(startLevel());
    player.reachTheLungs();
    auto lungs = level->lungPanel();
    ASSERT_TRUE(lungs);
    player.findTheLump(2);
    auto first = lungs->popup();
    ASSERT_TRUE(first);
    EXPECT_TRUE(popupOpen("gamebAYPlane"));
    EXPECT_FALSE(lungs->strip()->visible());
    // One spot is treated before closing, so the pop-up is left half done and not merely opened
    // and shut.
    player.treat(player.inGiblets("tool1"), player.inGiblets("dirtyMc/dirty1_3"));
    player.tap(player.inGiblets("closeBtn"));
    world().advance(POPUP_ZOOMS_MS);
    EXPECT_FALSE(popupOpen("gamebAYPlane"));
    EXPECT_TRUE(lungs->strip()->visible());
    // The lump has to show again after the close, or there would be nothing to treat on the second
    // try. It disappears for good only when the giblets are cleared.
    EXPECT_TRUE(player.inLungs("dirtyMc/dirty1_1")->visible());
    player.treat(player.inLungs("toolMc/elseTool_2"), player.inLungs("dirtyMc/dirty1_1"));
    ASSERT_TRUE(lungs->popup());
    EXPECT_NE(lungs->popup(), first);
    player.clearTheGiblets();
    EXPECT_FALSE(player.inLungs("dirtyMc/dirty1_1")->visible());
    EXPECT_TRUE(player.inLungs("toolMc/tool2")->visible());
    // Finishing the pop-up swaps the strip: the alternatives leave and tool2 takes over for the
    // dust.
    EXPECT_FALSE(player.inLungs("toolMc/elseTool_1")->visible());
}

// The records open at their icon with the pop-up's sound, close at their own button, and keep
// their ticks from one opening to the next.
TEST_F(ZL03PatientScene, TheRecordsOpenAtTheIconCloseAtTheirButtonAndKeepTheirTicks) {
    ASSERT_TRUE(startLevel());
    player.greetTheDoctor();
    player.coolTheForehead();
    ASSERT_TRUE(level->ticked(1));
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        // Read afresh in each round, so that the first opening and the second must each add
        // exactly one sound.
        std::size_t sounds = plays("ZL030_somthing_enter_fx");
        player.tap(level->recordIcon());
        world().advance(POPUP_ZOOMS_MS);
        EXPECT_TRUE(popupOpen("recordPanel"));
        EXPECT_EQ(plays("ZL030_somthing_enter_fx"), sounds + 1);
        // A ticked and an unticked record are both checked, so a panel that ticked everything on
        // reopening would fail as surely as one that forgot.
        EXPECT_TRUE(level->ticked(1));
        EXPECT_FALSE(level->ticked(2));
        player.tap(level->recordPanel()->getChildByName("closeBtn"));
        world().advance(POPUP_ZOOMS_MS);
        EXPECT_FALSE(popupOpen("recordPanel"));
    }
    // The level plays on underneath.
    player.toTheAirway();
    EXPECT_TRUE(level->airwayPanel());
}

}  // namespace
}  // namespace test

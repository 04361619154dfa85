/*
 * Drives the clearing panel through a simulated child and checks how its two gated tools, tool14
 * and tool15, cut short the work of the ordinary ones, and how the panel recovers when a drag or a
 * pop-up is broken off. Each test begins with reachPanel, which plays the earlier steps. It then
 * acts through player and reads the result from the panel's state, clip frames, the games kept by
 * the holder and the counts of praises and events. Animations and delayed changes show only after
 * the world's clock has been moved on, so the waits have to come before the checks that rely on
 * them.
 */
#include <gtest/gtest.h>

#include "game/GameEvent.h"
#include "game/levels/ZL03/ZL03Fixture.h"
#include "levels/ZL03/LevelMusics_ZL030.h"

namespace test {
namespace {

using tc::GameEvent;

class ZL03ClearingPanel : public ZL03Fixture {
protected:
    // The level started and played up to the clearing panel standing in place.
    std::shared_ptr<tc::ZL030Copy31WithPanel> reachPanel() {
        // A fatal assertion cannot be used in a function that returns a value, so a failed start
        // comes back as null and each test asserts the result before using it.
        if (!startLevel()) return nullptr;
        player.reachTheClearing();
        return level->withPanel();
    }
    std::shared_ptr<eng::TimelineClip> clip(const std::string& path) {
        // The cast gives null for a part that is not a timeline clip, and callers use the result
        // at once, so the path has to name a clip.
        return std::dynamic_pointer_cast<eng::TimelineClip>(player.inWith(path));
    }
    // Presses a gated tool and says whether it followed the pointer.
    bool pressMoves(const std::string& tool) {
        // The resting place is read before the press, and the comparison is made while the pointer
        // is still down, because a released tool can travel home and would then look as if it had
        // never moved.
        auto t = player.inWith(tool);
        eng::Point home{t->x(), t->y()};
        player.pressOn(t);
        player.moveTo(player.inWith("dirtyMc/dirty10_1"));
        bool moved = t->x() != home.x || t->y() != home.y;
        player.letGo();
        player.settle(500);
        return moved;
    }
    void expectLastGame(const char* id, const char* label) {
        // A failure here leaves only this helper, which is enough to keep back() from being called
        // on an empty list. A game without a label compares as an empty string instead of
        // throwing.
        ASSERT_FALSE(holder->games.empty());
        EXPECT_EQ(holder->games.back().id, id);
        EXPECT_EQ(holder->games.back().label.value_or(""), label);
    }
};

TEST_F(ZL03ClearingPanel, TheVacuumsGateAsksForTheBookGameUntilItIsWonThenClearsEveryBitAtOnce) {
    auto panel = reachPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->x(), 0);
    EXPECT_TRUE(panel->gate(1)->closed());
    EXPECT_FALSE(pressMoves("toolMc/tool14")) << "a gated tool is not dragged";
    expectLastGame("XY002", "书");
    holder->answer(false);
    EXPECT_TRUE(panel->gate(1)->closed()) << "a lost game leaves the gate";
    EXPECT_FALSE(pressMoves("toolMc/tool14"));
    // Each press on the closed gate adds one game: the first press made one, and the press after
    // the lost game makes two.
    EXPECT_EQ(holder->games.size(), 2u) << "and the next press asks again";
    holder->answer(true);
    EXPECT_FALSE(panel->gate(1)->closed());
    EXPECT_FALSE(player.inWith("toolMc/tool14/SmGame")->visible());

    // Two bits go into the bin with the tweezers first; the vacuum takes the rest.
    player.pressOn(player.inWith("toolMc/tool9"));
    // The pointer stays down for both rounds. A bit that has been picked up turns invisible, so
    // each round takes the first one still showing: if round one takes dx9_1, round two moves on
    // to dx9_2.
    for (int n = 0; n < 2; ++n) {
        for (int i = 1; i <= 4; ++i)
            if (auto piece = player.inWith("dirtyMc/dx9_" + std::to_string(i)); piece->visible()) {
                player.moveTo(piece);
                break;
            }
        // The bin has to finish sliding in before the tweezers move to it, since the target point
        // is taken from where hitMc stands at that moment.
        world().advance(BIN_SLIDES_IN_MS);
        player.moveTo(player.inWith("LjBox/hitMc"));
    }
    player.letGo();
    player.settle(1000);
    EXPECT_EQ(panel->piecesInBin(), 2);
    EXPECT_EQ(panel->bin()->x(), 190) << "the bin stays in after a release";
    player.treat(player.inWith("toolMc/tool14"), player.inWith("dirtyMc/dirty14_1"));
    player.settle(PANEL_SETTLES_MS);
    EXPECT_FALSE(panel->clampStepOn());
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(player.inWith("dirtyMc/dx9_" + std::to_string(i))->visible()) << i;
    // The bin rests at 190 while it is in use and at 380 once it has gone, so this shows that the
    // vacuum ended the whole tweezers step and not just hid the bits.
    EXPECT_EQ(panel->bin()->x(), 380);
    EXPECT_EQ(panel->toolOnShow(), 10);
    EXPECT_EQ(clip("dirtyMc/dirxt14_1")->currentFrame(), clip("dirtyMc/dirxt14_1")->totalFrames());

    // Sending the vacuum's spot to its end again when the sponge is done changes nothing.
    player.spongeCreamAndLamp();
    // The lamp has been used by now, yet tool 12 stays on show, because the strip moves to 13 only
    // when the monsters are beaten.
    EXPECT_EQ(panel->toolOnShow(), 12);
    player.beatTheMonsters();
    player.sprayTheGerms();
    world().advance(LEVEL_REPORTS_MS);
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 1);
}

TEST_F(ZL03ClearingPanel, TheSongsGateOpensAfterAWinAndTheSongClearsTheGermsTheSprayHadNotTouched) {
    auto panel = reachPanel();
    ASSERT_TRUE(panel);
    player.clampTheBits();
    player.spongeCreamAndLamp();
    player.beatTheMonsters();
    ASSERT_EQ(panel->toolOnShow(), 13);
    EXPECT_TRUE(player.inWith("toolMc/tool15")->visible());
    EXPECT_FALSE(pressMoves("toolMc/tool15"));
    expectLastGame("XY003", "钢琴");
    holder->answer(false);
    EXPECT_TRUE(panel->gate(2)->closed());

    // One germ sprayed, then the song for the other two.
    player.treat(player.inWith("toolMc/tool13"), player.inWith("dirtyMc/dirty13_1"));
    // A treated germ stands on its last frame and an untouched one on frame 1. Checking both
    // proves that the song still has two germs to clear.
    EXPECT_EQ(clip("dirtyMc/dirty13_1")->currentFrame(), clip("dirtyMc/dirty13_1")->totalFrames());
    EXPECT_EQ(clip("dirtyMc/dirty13_2")->currentFrame(), 1);
    player.tap(player.inWith("toolMc/tool15"));
    holder->answer(true);
    // The count is taken after the game is won and just before the song is used, so the single
    // praise expected below can only come from clearing the germs.
    std::size_t praisesBefore = praises();
    player.treat(player.inWith("toolMc/tool15"), player.inWith("dirtyMc/dirty15_1"));
    player.settle(PANEL_SETTLES_MS);
    EXPECT_EQ(praises(), praisesBefore + 1) << "the song's completion, and the spray's is never heard";
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(clip("dirtyMc/dirty13_" + std::to_string(i))->currentFrame(), clip("dirtyMc/dirty13_" + std::to_string(i))->totalFrames());
    world().advance(LEVEL_REPORTS_MS);
    EXPECT_EQ(heard(GameEvent::LEVEL_COMPLETE), 1);
}

TEST_F(ZL03ClearingPanel, WhenTheTweezersFinishFirstTheVacuumsLateCompletionSkipsNoTool) {
    auto panel = reachPanel();
    ASSERT_TRUE(panel);
    player.clampTheBits();
    ASSERT_EQ(panel->toolOnShow(), 10);
    auto vacuumSpot = clip("dirtyMc/dirty14_1");
    // A completion of the vacuum once the tweezers' step is over (as a spot sent to its end by
    // the level would bring) starts no second clearing and no strip change.
    {
        auto module = panel->cureModule();
        tc::CureEvent late(tc::CureEvent::TOOL_ALL_DIRTY_CLEANED, module->getCureItemByName("dirty14_1"),
                           module->getToolItemByName("tool14"));
        // The wait after the event gives a delayed reaction time to show. Without it, the
        // unchanged tool, praise count and frame would prove nothing.
        std::size_t before = praises();
        module->dispatchEvent(late);
        player.settle(STEP_ENDS_MS);
        EXPECT_EQ(panel->toolOnShow(), 10);
        EXPECT_EQ(praises(), before);
        EXPECT_EQ(clip("dirtyMc/dirxt14_1")->currentFrame(), 1);
    }
    EXPECT_EQ(vacuumSpot->currentFrame(), 1);
    std::size_t praisesBefore = praises();
    player.tap(player.inWith("toolMc/tool10"));  // the badge
    player.treat(player.inWith("toolMc/tool10"), player.inWith("dirtyMc/dirty10_1"));
    player.settle(TREATED_MS);
    // Finishing the sponge also moves the vacuum's spot from frame 1 to 2. If that counted as a
    // step of its own, the strip would go from 10 to 12 and a second praise would be heard.
    EXPECT_EQ(vacuumSpot->currentFrame(), 2) << "the vacuum's spot is done with the sponge";
    EXPECT_EQ(praises(), praisesBefore + 1) << "once, for the sponge";
    EXPECT_EQ(panel->toolOnShow(), 11) << "the cream comes next, not the lamp";
    EXPECT_FALSE(clip("dirtyMc/dirxt14_1")->isPlaying());
    EXPECT_EQ(clip("dirtyMc/dirxt14_1")->currentFrame(), 1);
}

TEST_F(ZL03ClearingPanel, ABitCarriedWhenTheFingerIsLostGoesBackAndTheTweezersComeHome) {
    auto panel = reachPanel();
    ASSERT_TRUE(panel);
    auto tweezers = player.inWith("toolMc/tool9");
    eng::Point home{tweezers->x(), tweezers->y()};
    player.pressOn(tweezers);
    player.moveTo(player.inWith("dirtyMc/dx9_1"));
    bool oneHidden = false;
    // Whichever bit the tweezers took will do; the check does not insist on dx9_1.
    for (int i = 1; i <= 4; ++i) oneHidden |= !player.inWith("dirtyMc/dx9_" + std::to_string(i))->visible();
    ASSERT_TRUE(oneHidden) << "a bit is in the tweezers";
    world().stage().focusLost();
    world().frames(1);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(player.inWith("dirtyMc/dx9_" + std::to_string(i))->visible()) << i;
    EXPECT_FALSE(panel->strip()->mouseChildren()) << "no input while they glide home";
    world().advance(GLIDE_HOME_MS);
    EXPECT_EQ(tweezers->x(), home.x);
    EXPECT_EQ(tweezers->y(), home.y);
    EXPECT_TRUE(panel->strip()->mouseChildren());
    EXPECT_TRUE(player.inWith("toolMc/tool14")->visible());
    // A listener left on the stage would keep the broken-off drag alive and react to the next
    // release.
    EXPECT_FALSE(world().stage().hasEventListener(eng::MouseEvent::MOUSE_UP));
    // The pointer moving on no longer carries them.
    world().move(20, 20);
    world().frames(3);
    EXPECT_EQ(tweezers->x(), home.x);
}

TEST_F(ZL03ClearingPanel, TheMonstersClosedUnfinishedLetTheLampOpenAFreshPopUp) {
    auto panel = reachPanel();
    ASSERT_TRUE(panel);
    player.clampTheBits();
    player.spongeAndCream();
    player.shineTheLamp();
    // Holding on to the first pop-up keeps its address in use, so the later comparison really
    // tells a new object from the old one.
    auto first = panel->popup();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->entranceRunning());
    EXPECT_TRUE(popupOpen("MonstergamePlane"));
    player.tap(player.inMonsters("closeBtn"));
    EXPECT_TRUE(popupOpen("MonstergamePlane")) << "the close button waits for the entrance";
    world().advance(MONSTERS_OUT_MS);
    player.tap(player.inMonsters("tool1"));  // the badge
    player.dragThrough(player.inMonsters("tool1"), {player.inMonsters("dirtyMc/dirty1_1$1")});
    // One monster has been treated by now, so the close happens with progress made but the game
    // unfinished. The lamp must stay on show and the next pop-up must not inherit that progress.
    player.tap(player.inMonsters("closeBtn"));
    world().advance(POPUP_ZOOMS_MS);
    EXPECT_FALSE(popupOpen("MonstergamePlane"));
    EXPECT_EQ(panel->toolOnShow(), 12);
    EXPECT_TRUE(player.inWith("toolMc/tool12")->visible());
    EXPECT_TRUE(clip("dirtyMc/dirty13_1/DHMC")->isPlaying()) << "the germs move again";
    player.shineTheLamp();
    ASSERT_TRUE(panel->popup());
    EXPECT_NE(panel->popup(), first);
    world().advance(MONSTERS_OUT_MS);
    for (int i = 1; i <= 4; ++i) {
        auto monster = std::dynamic_pointer_cast<eng::TimelineClip>(player.inMonsters("dirtyMc/dirty1_" + std::to_string(i) + "$1"));
        EXPECT_EQ(monster->currentFrame(), 1) << "a fresh pop-up starts from the beginning";
    }
    player.beatTheMonsters();
    EXPECT_FALSE(player.inWith("dirtyMc/dirty12_1")->visible());
    EXPECT_EQ(panel->toolOnShow(), 13);
}

}  // namespace
}  // namespace test

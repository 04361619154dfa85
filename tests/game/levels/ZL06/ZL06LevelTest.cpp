/*
 * Tests level ZL06 by playing it with the pointer and comparing its state, sounds and reports at
 * chosen moments. Most tests start the level, let the shared player bring it to the page they
 * need, and then make the finer gestures themselves. Because time moves only when a test advances
 * it, checks can sit just before and just after a due moment. Parameterised suites cover the tool
 * order on page 1, the ways of leaving the level, and art that throws while it is being built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/TweenManager.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/core/GameError.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "game/GameEvent.h"
#include "game/levels/ZL06/ZL06Fixture.h"
#include "game/levels/common/WaysOut.h"
#include "levels/ZL06/ZL06Classes.h"
#include "levels/kit/GuideHands.h"
#include "levels/kit/RecordToolOver.h"
#include "levels/kit/RecordToolOvers.h"
#include "modules/cure/ToolItemStatus.h"
#include "property/PropertyManager.h"
#include "support/NamedCase.h"

namespace test {
namespace {

using tc::GameEvent;

// Adds looks into the running level to the shared fixture. The helpers use level directly, so they
// need a startLevel that succeeded.
class ZL06Level : public ZL06Fixture {
protected:
    // An unknown tool gives "none", so a wrong name shows up as a failed comparison and not as a
    // null access.
    std::string statusOf(const std::string& tool) const {
        auto item = level->cureModule()->getToolItemByName(tool);
        return item ? item->status() : std::string("none");
    }
    // Reads the static record and not the level, so it shows what the clipboard's list holds at
    // this moment.
    bool recorded(const std::string& tool) const {
        const auto& list = tc::ZL004RecordToolOver::toolOverArr;
        return std::find(list.begin(), list.end(), tool) != list.end();
    }
    bool shown(const eng::DisplayObjectPtr& obj) const { return obj && obj->visible(); }
    // Turns the origin of the cat's pzMc clip into stage coordinates. The result moves with the
    // cat, so it is taken once the cat has slid in.
    eng::Point noseOnStage() const { return level->actorMc()->getChildByName("pzMc")->localToGlobal({0, 0}); }
    // Presses the mask and moves it in steps until its own contact point reaches the cat's nose.
    void carryMaskToTheNose() {
        auto mask = level->oxygen();
        eng::Point at = TestWorld::centreOf(*mask);
        // The grip is the distance from the mask's own origin to the point pressed. With the mask
        // at x 300 and its centre at 320 the grip is 20, so for a nose at 200 the pointer has to
        // end at 220 to bring the origin onto the nose.
        eng::Point grip{at.x - mask->x(), at.y - mask->y()};
        eng::Point nose = noseOnStage();
        world().press(at.x, at.y);
        world().frames(1);
        // Ten steps with a frame after each let the level notice the touch on the way. The button
        // is left down, so the caller decides when to release.
        for (int i = 1; i <= 10; ++i) {
            world().move(at.x + (nose.x + grip.x - at.x) * i / 10, at.y + (nose.y + grip.y - at.y) * i / 10);
            world().frames(1);
        }
    }
};

// Follows the opening in time order: the state after one frame, then after the tools are bound,
// then after the doctor's OK.
TEST_F(ZL06Level, TheCatSlidesInTheDoctorSpeaksAndOkBringsTheShelf) {
    ASSERT_TRUE(startLevel());
    const double W = 375, H = 512;
    EXPECT_GT(level->actorMc()->x(), W) << "the cat starts beyond the right edge";
    EXPECT_EQ(plays("ZL004_sound_panel"), 1u) << "the panel sound goes with the cat's slide";
    EXPECT_FALSE(level->toolMc()->visible());
    EXPECT_FALSE(level->doctor()) << "the doctor comes once the cat is in";

    world().advance(tc::ZL004::ADD_TOOLS_MS);
    // The cat comes to rest at 0.55 of the stage each way: 206.25 across and 281.6 down.
    EXPECT_DOUBLE_EQ(level->actorMc()->x(), 0.55 * W);
    EXPECT_DOUBLE_EQ(level->actorMc()->y(), 0.55 * H);
    EXPECT_TRUE(level->toolsAdded()) << "the tools are bound 1000 ms after the start";
    ASSERT_TRUE(level->doctor());
    for (const char* hidden : {"tool5", "tool8", "tool9", "tool12", "game2"}) EXPECT_FALSE(shown(player.tool(hidden))) << hidden;
    EXPECT_EQ(statusOf("tool3"), tc::ToolItemStatus::UNAVAILABLE) << "the spray waits for the tweezers";
    EXPECT_EQ(statusOf("tool11"), tc::ToolItemStatus::UNAVAILABLE);
    EXPECT_EQ(statusOf("tool12"), tc::ToolItemStatus::UNAVAILABLE);

    // The cat's slide has already played this sound, so the doctor's two are counted from here.
    std::size_t before = plays("ZL004_sound_panel");
    player.answerDoctor();
    EXPECT_EQ(plays("ZL004_sound_panel"), before + 2) << "one at OK, one when the doctor is out";
    EXPECT_TRUE(level->toolMc()->visible());
    EXPECT_DOUBLE_EQ(level->toolMc()->x(), 0);
    EXPECT_EQ(level->page(), 1);
    EXPECT_LT(level->doctor()->clip()->x(), 0) << "the doctor waits off the left edge";
    // The doctor is kept as a child of the level after sliding out, ready to come back between the
    // pages.
    EXPECT_TRUE(level->doctor()->clip()->parentRaw() == level.get());
}

TEST_F(ZL06Level, TheDoctorBetweenThePagesAnswersOneOkAndTheTicksGoOnTheClipboard) {
    ASSERT_TRUE(startLevel());
    player.answerDoctor();
    player.treatPage(1);
    auto doctor = level->doctor();
    // Looks every 50 ms for up to five seconds. It does not use answerDoctor, because the doctor
    // has to be inspected before OK is pressed.
    for (int i = 0; i < 100 && !doctor->waitingForOk(); ++i) world().advance(POLL_MS);
    ASSERT_TRUE(doctor->waitingForOk());
    EXPECT_EQ(doctor->juMc()->currentFrame(), 2);
    // Passes if the shelf is hidden or if it stands left of 0; either way it is out of reach.
    EXPECT_FALSE(level->toolMc()->visible() && level->toolMc()->x() >= 0) << "the shelf is out while the doctor speaks";
    std::size_t sounds = plays("ZL004_sound_panel");
    world().tap(*doctor->okBtn());
    world().advance(RETAP_MS);
    // The second tap comes 200 ms after the first, while the doctor is still leaving. If it were
    // taken too, the panel sound would be heard more than twice.
    world().tap(*doctor->okBtn());
    world().advance(SHELF_IN_MS);
    EXPECT_EQ(plays("ZL004_sound_panel"), sounds + 2) << "one at OK and one when out, for two taps";
    EXPECT_DOUBLE_EQ(level->toolMc()->x(), 0);
    player.treatPage(2);
    for (int i = 0; i < 100 && !doctor->waitingForOk(); ++i) world().advance(POLL_MS);
    EXPECT_EQ(doctor->juMc()->currentFrame(), 3);
    // By the second visit the first tick must already rest on frame 10, while the second gets
    // another 500 ms to draw itself before it is checked.
    EXPECT_EQ(doctor->clip()->child<eng::TimelineClip>("checkMc1")->currentFrame(), 10) << "the first tick stays";
    world().advance(TICK_DRAWN_MS);
    EXPECT_EQ(doctor->clip()->child<eng::TimelineClip>("checkMc2")->currentFrame(), 10);
}

// The page turns come after exactly four and eight finished tools, in whatever order.
struct PageOrderCase : NamedCase {
    // Each entry is a tool followed by the spots it has to clean, in the order they are played.
    std::vector<std::pair<const char*, std::vector<const char*>>> page1;
};

class ZL06PageOrder : public ZL06Level, public ::testing::WithParamInterface<PageOrderCase> {};

TEST_P(ZL06PageOrder, TheFourthFinishedToolTurnsThePage) {
    ASSERT_TRUE(startLevel());
    player.answerDoctor();
    const auto& steps = GetParam().page1;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& [tool, spots] = steps[i];
        // The name is made a string because comparing two char pointers would compare addresses.
        // Tool4 carries a badge that takes its first tap.
        if (std::string(tool) == "tool4") player.tapBadge(tool);
        for (const char* s : spots) player.treat(player.tool(tool), player.spot(s));
        // The last tool is left out of this check, since finishing it is what turns the page.
        if (i + 1 < steps.size()) {
            EXPECT_EQ(level->toolsOver(), 0) << "after " << i + 1 << " tools";
            EXPECT_EQ(level->page(), 1);
        }
    }
    // Two counters are told apart here: toolIntOver goes up with each finished tool and stands at
    // 4, while toolsOver went from 0 to 1 with the fourth.
    EXPECT_EQ(level->toolIntOver(), 4);
    EXPECT_EQ(level->toolsOver(), 1);
    player.answerDoctor();
    // The page number is read after the doctor's OK, once the new shelf is in.
    EXPECT_EQ(level->page(), 2);
    auto doctor = level->doctor()->clip();
    EXPECT_EQ(doctor->child<eng::TimelineClip>("checkMc1")->currentFrame(), 10) << "the first tick has played";
    EXPECT_EQ(level->doctor()->juMc()->currentFrame(), 2);
}

// The second order begins with the badge tool and ends with tool3, which stays locked until an
// earlier tool has freed it. Both orders have to turn the page at the same count.
INSTANTIATE_TEST_SUITE_P(
    ZL06, ZL06PageOrder,
    ::testing::Values(PageOrderCase{{"in shelf order"},
                                    {{"tool1", {"dirty1_1", "dirty1_2"}}, {"tool2", {"dirty2_1", "dirty2_2"}}, {"tool3", {"dirty3_1"}},
                                     {"tool4", {"dirty4_1"}}}},
                      PageOrderCase{{"thermometer first, spray last"},
                                    {{"tool4", {"dirty4_1"}}, {"tool2", {"dirty2_1", "dirty2_2"}}, {"tool1", {"dirty1_1", "dirty1_2"}},
                                     {"tool3", {"dirty3_1"}}}}),
    CaseName{});

TEST_F(ZL06Level, TheSprayAndThePlasterWaitForTheirToolsAndTheCutForTheBandage) {
    ASSERT_TRUE(startLevel());
    player.answerDoctor();
    // Tries the locked spray first. The full page is played afterwards with the same tool and
    // spot, which shows that the refused try spoilt nothing.
    player.treat(player.tool("tool3"), player.spot("dirty3_1"));
    EXPECT_EQ(player.spot("dirty3_1")->parentRaw(), level->actorMc().get());
    EXPECT_FALSE(level->cureModule()->getCureItemByName("dirty3_1")->cleaned()) << "a locked tool cleans nothing";
    player.treatPage(1);
    player.answerDoctor();

    auto bandage = player.spot("dirty7_1");
    auto cut = player.spot("dirty8_1");
    EXPECT_TRUE(bandage->visible());
    // Bandage and cut take turns being visible: the cut appears when the bandage comes off, and
    // both swap back once the plaster is on.
    EXPECT_FALSE(cut->visible()) << "the cut lies under the bandage";
    EXPECT_EQ(statusOf("tool8"), tc::ToolItemStatus::UNAVAILABLE);
    player.tapBadge("tool7");
    player.treat(player.tool("tool7"), bandage);
    EXPECT_FALSE(bandage->visible());
    EXPECT_TRUE(cut->visible());
    EXPECT_EQ(statusOf("tool8"), tc::ToolItemStatus::NORMAL);
    player.treat(player.tool("tool8"), cut);
    EXPECT_TRUE(bandage->visible()) << "the bandage goes back on";
    // The bandage has played its removal, so it must be rewound to frame 1 to look whole again.
    EXPECT_EQ(std::dynamic_pointer_cast<eng::TimelineClip>(bandage)->currentFrame(), 1);
    EXPECT_FALSE(cut->visible());
    // Cleaned and visible are separate: the bandage counts as cleaned although it is showing
    // again.
    EXPECT_TRUE(level->cureModule()->getCureItemByName("dirty7_1")->cleaned());
    EXPECT_TRUE(level->cureModule()->getCureItemByName("dirty8_1")->cleaned());
}

TEST_F(ZL06Level, ThePlasterGoesOnWithoutTheCircleTipAndTheNextToolHasItAgain) {
    ASSERT_TRUE(startLevel());
    player.answerDoctor();
    player.treatPage(1);
    player.answerDoctor();
    player.tapBadge("tool7");
    player.treat(player.tool("tool7"), player.spot("dirty7_1"));
    // Lifts a tool, reads the tip flag while it is still held, then lets it go and waits for it to
    // return to the shelf. The flag belongs to the whole module, so it has to be read during the
    // drag.
    auto lift = [this](const char* tool) {
        world().press(*player.tool(tool));
        world().frames(1);
        world().move(60, 300);
        world().frames(2);
        bool tip = level->cureModule()->showTip;
        world().release();
        world().advance(TOOL_HOME_MS);
        return tip;
    };
    EXPECT_FALSE(lift("tool8"));
    // Tool5 is lifted after the plaster on purpose: it would get no tip if the plaster's setting
    // stayed on.
    EXPECT_TRUE(lift("tool5"));
}

// Compares one zooming tool, tool1, with one that does not zoom, tool4, using the same lift and
// the same wait.
TEST_F(ZL06Level, TheCatGrowsOnlyForItsFiveZoomingTools) {
    ASSERT_TRUE(startLevel());
    player.answerDoctor();
    // Growth is measured against the size the cat has on this stage, so a cat at scale 0.5 should
    // reach 0.6.
    double scale = level->actorMc()->scaleX();
    world().press(*player.tool("tool1"));
    world().frames(1);
    world().move(100, 200);
    world().advance(CAT_GROWN_MS);
    EXPECT_NEAR(level->actorMc()->scaleX(), scale * 1.2, 1e-6);
    EXPECT_FALSE(level->toolMc()->mouseChildren()) << "the shelf rests while the cat is big";
    world().release();
    world().advance(CAT_SHRUNK_MS);
    EXPECT_NEAR(level->actorMc()->scaleX(), scale, 1e-6);
    EXPECT_TRUE(level->toolMc()->mouseChildren());

    // Without this tap the press below would go to the badge and the thermometer would not be
    // lifted.
    player.tapBadge("tool4");
    world().press(*player.tool("tool4"));
    world().frames(1);
    world().move(100, 200);
    // Waits as long as for tool1, so any growth would have had time to show.
    world().advance(CAT_GROWN_MS);
    EXPECT_NEAR(level->actorMc()->scaleX(), scale, 1e-6) << "the thermometer does not zoom";
    world().release();
}

// The oxygen mask: away from the nose it glides home, on the nose it stays 6 s.
TEST_F(ZL06Level, TheOxygenMaskGoesHomeFromAnywhereButStaysOnTheNoseForSixSeconds) {
    ASSERT_TRUE(startLevel());
    world().advance(tc::ZL004::ADD_TOOLS_MS);
    auto mask = level->oxygen();
    eng::Point home = level->oxygenPoint();
    EXPECT_NEAR(home.y, 358, 1e-9);
    EXPECT_LT(home.x, 375);

    world().drag(*mask, eng::Point{200, 440});
    EXPECT_NE(mask->x(), home.x);
    world().advance(MASK_BACK_HOME_MS);
    EXPECT_DOUBLE_EQ(mask->x(), home.x) << "released away from the cat, back home in 0.3 s";
    // The stage has a mouse-up listener only while the mask is dragged, so its absence shows that
    // the drag has ended.
    EXPECT_FALSE(world().stage().hasEventListener(eng::MouseEvent::MOUSE_UP));

    eng::Point nose = noseOnStage();
    carryMaskToTheNose();
    EXPECT_TRUE(mask->isPlaying()) << "the mask puffs once it is on";
    EXPECT_FALSE(world().stage().hasEventListener(eng::MouseEvent::MOUSE_UP)) << "the drag ended at the touch";
    // The touch has already ended the drag, so this late release must not send the mask home.
    world().release();
    world().advance(MASK_SETTLED_MS);
    EXPECT_NEAR(mask->x(), nose.x, 1e-6);
    EXPECT_NEAR(mask->y(), nose.y, 1e-6);
    // With the 400 ms before it, this is 5800 ms after the release, just under the six seconds.
    // The next 500 ms lead to 6300, which leaves room for the 0.3 s glide.
    world().advance(MASK_NEARLY_STAYED_MS);
    EXPECT_NEAR(mask->x(), nose.x, 1e-6) << "still on the nose just before six seconds";
    world().advance(MASK_GONE_HOME_MS);
    EXPECT_DOUBLE_EQ(mask->x(), home.x);
    EXPECT_DOUBLE_EQ(mask->y(), home.y);
}

TEST_F(ZL06Level, APressOnTheMaskDuringItsStayTakesAwayThePendingGlideHome) {
    ASSERT_TRUE(startLevel());
    world().advance(tc::ZL004::ADD_TOOLS_MS);
    auto mask = level->oxygen();
    carryMaskToTheNose();
    world().release();
    world().advance(MASK_PART_STAYED_MS);
    // Makes sure the mask is still in its stay; otherwise the press below would prove nothing
    // about the pending glide.
    ASSERT_NEAR(mask->x(), noseOnStage().x, 1e-6);
    // The child picks the mask up again and holds it by the cat's tail.
    world().press(*mask);
    world().frames(1);
    world().move(300, 420);
    world().frames(1);
    // 2000 ms on the nose and 5000 ms in the hand pass the six seconds, so a glide that was still
    // pending would have started by now.
    world().advance(MASK_HELD_PAST_STAY_MS);
    EXPECT_FALSE(eng::TweenManager::instance().isTweening(mask.get())) << "no glide home pulls the held mask away";
    // The tolerance of 40 allows for the mask being gripped somewhere other than its exact centre.
    EXPECT_NEAR(TestWorld::centreOf(*mask).x, 300, 40);
    world().release();
    world().advance(MASK_SETTLED_MS);
    EXPECT_DOUBLE_EQ(mask->x(), level->oxygenPoint().x);
}

TEST_F(ZL06Level, TheBonePanelClosedUnfinishedComesAgainWithTheXRayAndFinishedFreesTheCast) {
    ASSERT_TRUE(startLevel());
    player.reachPage3();
    player.treatUpToTheBonePanel();
    // Holding a reference keeps the first panel alive after the level drops it, so it can still be
    // examined and compared with the second one.
    auto first = level->bonePanel();
    ASSERT_TRUE(first);
    EXPECT_TRUE(recorded("tool10"));
    // Eight tools from the first two pages, then tool9 and tool10, make ten.
    EXPECT_EQ(level->toolIntOver(), 10);
    EXPECT_FALSE(first->bonePanel()->mouseChildren()) << "the panel takes no presses while it drops";
    // The panel is still dropping and its sheet is already up, so a tap on the home button's place
    // must not produce a report.
    world().tap(*level->homeButton());
    EXPECT_TRUE(holder->reports.empty()) << "the dim sheet covers the home button";

    world().advance(BONE_PANEL_DOWN_MS);
    world().tap(*player.inBonePanel("closeBtn"));
    world().advance(BONE_PANEL_SHUT_MS);
    EXPECT_FALSE(first->parentRaw()) << "the panel slid away and the level took it";
    EXPECT_FALSE(recorded("tool10")) << "an unfinished bone is not on the record";
    EXPECT_EQ(statusOf("tool10"), tc::ToolItemStatus::NORMAL);
    EXPECT_TRUE(player.spot("dirty10_1")->visible());

    // No badge tap this time: the advert was dealt with on the first use. The X-ray is counted
    // again, which takes the count from 10 to 11.
    player.treat(player.tool("tool10"), player.spot("dirty10_1"));
    ASSERT_TRUE(level->bonePanel());
    EXPECT_NE(level->bonePanel(), first);
    EXPECT_EQ(level->toolIntOver(), 11);
    EXPECT_EQ(level->page(), 3) << "past eight the count turns no page";
    EXPECT_TRUE(recorded("tool10"));

    auto panel = level->bonePanel();
    int boneOver = 0, removed = 0;
    // The listeners go on the second panel, so closing the first one adds nothing to these counts.
    panel->addEventListener(tc::ZL004BonePanel::BONE_OVER, eng::anonymous([&](eng::Event&) { ++boneOver; }));
    panel->addEventListener(tc::ZL004BonePanel::REMOVE_BONE_PANEL, eng::anonymous([&](eng::Event&) { ++removed; }));
    world().advance(BONE_PANEL_DOWN_MS);
    EXPECT_FALSE(player.inBonePanel("dirtys/dirty14_1")->visible()) << "the crack shows once the bone is set";
    EXPECT_EQ(statusOf("tool11"), tc::ToolItemStatus::UNAVAILABLE);
    player.treat(player.inBonePanel("tools/tool13"), player.inBonePanel("dirtys/dirty13_1"));
    EXPECT_TRUE(player.inBonePanel("dirtys/dirty14_1")->visible());
    EXPECT_FALSE(player.inBonePanel("dirtys/dirty13_1")->visible());
    eng::Point from = TestWorld::centreOf(*player.inBonePanel("tools/tool14"));
    eng::Point to = TestWorld::centreOf(*player.inBonePanel("dirtys/dirty14_1"));
    // Uses a plain drag because treat would wait a further 1500 ms, and the close tap has to fall
    // in the pause between the finished bone and the panel's own leaving.
    world().drag(*player.inBonePanel("tools/tool14"), to);
    (void)from;
    world().advance(GLUE_DONE_MS);
    EXPECT_EQ(boneOver, 1);
    // Closed during the wait after the bone is done: the record keeps the X-ray, one leave.
    world().tap(*player.inBonePanel("closeBtn"));
    // Long enough for the close and the timed leaving to have both happened, so a count of one
    // shows that they did not both remove the panel.
    world().advance(BONE_PANEL_LEAVES_MS);
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(recorded("tool10"));
    // A finished bone locks the X-ray, whereas the early close above left it ready for use.
    EXPECT_EQ(statusOf("tool10"), tc::ToolItemStatus::UNAVAILABLE);
    EXPECT_FALSE(player.spot("dirty10_1")->visible());
    EXPECT_EQ(statusOf("tool11"), tc::ToolItemStatus::NORMAL);
}

TEST_F(ZL06Level, TheJuicerRefusesWrongFruitsAndClosedEarlyReportsNothing) {
    ASSERT_TRUE(startLevel());
    player.reachPage3();
    auto launcher = player.tool("game2");
    ASSERT_TRUE(shown(launcher));
    int over = 0;
    // Opens the juicer from its launcher and hangs the counter on the new panel. Each opening
    // makes another panel, so the listener has to be added again, while the count runs on across
    // both.
    auto openJuicer = [&] {
        world().tap(*launcher);
        world().advance(JUICER_IN_MS);
        auto juicer = level->juicer();
        if (juicer) juicer->addEventListener(tc::ZL004JuicerPanel::JUICER_OVER, eng::anonymous([&](eng::Event&) { ++over; }));
        return juicer;
    };
    auto juicer = openJuicer();
    ASSERT_TRUE(juicer);
    // A copy of the draw, used below for the checks and for choosing a fruit that was not ordered.
    auto drawnFruits = juicer->itemArr();
    ASSERT_EQ(drawnFruits.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(drawnFruits[i] >= 1 && drawnFruits[i] <= 8);
        EXPECT_EQ(std::count(drawnFruits.begin(), drawnFruits.end(), drawnFruits[i]), 1) << "no fruit twice";
        auto item = std::dynamic_pointer_cast<eng::TimelineClip>(player.inJuicer("items/item" + std::to_string(i + 1)));
        // The card's frame number is the fruit's number: a draw of 5, 2, 7 puts item1 on frame 5,
        // item2 on 2 and item3 on 7.
        EXPECT_EQ(item->currentFrame(), drawnFruits[i]) << "the order card shows the draw in order";
    }
    auto guide = tc::ZL004PlayerGuide::instance();
    EXPECT_TRUE(guide->guiding());
    // The hand's end point is compared with the spot of fruit 1 whatever was drawn, so it need not
    // be the spot of an ordered fruit.
    eng::Point spot1 = player.inJuicer("dirtys/dirty1_1")->localToGlobal({0, 0});
    EXPECT_NEAR(guide->pointB().x, spot1.x, 1e-6) << "the hand always ends on the first spot";

    // Finds the lowest number that was not drawn. A draw of 1, 2, 5 gives 3, and with three fruits
    // drawn it never goes beyond 4.
    int wrong = 1;
    while (std::count(drawnFruits.begin(), drawnFruits.end(), wrong)) ++wrong;
    auto fruit = player.inJuicer("tools/tool" + std::to_string(wrong));
    double homeX = fruit->x();
    std::size_t errors = plays("ZL004_sound_cwu");
    eng::Point at = TestWorld::centreOf(*fruit);
    world().press(at.x, at.y);
    world().frames(1);
    // Moves straight up, so any sideways shift of the fruit comes from the shake and any upward
    // one from following the finger.
    world().move(at.x, at.y - 80);
    world().frames(2);
    EXPECT_EQ(plays("ZL004_sound_cwu"), errors + 1);
    EXPECT_GT(fruit->x(), homeX) << "the wrong fruit shakes to the right";
    EXPECT_NEAR(TestWorld::centreOf(*fruit).y, at.y, 1e-6) << "and does not follow the finger";
    world().release();
    // Still inside the shake, so the error count must stay where it is. After FRUIT_SHAKEN_MS the
    // fruit answers again.
    world().tap(at.x, at.y);
    EXPECT_EQ(plays("ZL004_sound_cwu"), errors + 1) << "a press during the shake does nothing";
    world().advance(FRUIT_SHAKEN_MS);
    EXPECT_DOUBLE_EQ(fruit->x(), homeX);
    world().drag(*fruit, *player.inJuicer("dirtys/dirty1_1"));
    world().advance(FRUIT_REFUSED_MS);
    EXPECT_EQ(plays("ZL004_sound_cwu"), errors + 2) << "each press after the shake is refused again";
    EXPECT_TRUE(fruit->visible() && fruit->parentRaw()) << "a wrong fruit never goes in";

    // One right fruit goes in before the close, so the next opening can show that the count starts
    // from 0 again.
    player.treat(player.inJuicer("tools/tool" + std::to_string(drawnFruits[0])),
                 player.inJuicer("dirtys/dirty" + std::to_string(drawnFruits[0]) + "_1"));
    EXPECT_EQ(juicer->fruitsInt(), 1);
    world().tap(*player.inJuicer("closeBtn"));
    world().advance(JUICER_SHUT_MS);
    // Closing early sends no JUICER_OVER, which is why the launcher stays and tool12 remains
    // locked.
    EXPECT_EQ(over, 0);
    EXPECT_FALSE(juicer->open());
    EXPECT_FALSE(juicer->parentRaw()) << "the juicer's container goes with its pop-up";
    EXPECT_TRUE(shown(launcher)) << "the launcher stays for another try";
    EXPECT_EQ(statusOf("tool12"), tc::ToolItemStatus::UNAVAILABLE);

    auto again = openJuicer();
    ASSERT_TRUE(again);
    EXPECT_NE(again, juicer);
    EXPECT_EQ(again->fruitsInt(), 0);
    for (int n : std::vector<int>(again->itemArr()))
        player.treat(player.inJuicer("tools/tool" + std::to_string(n)), player.inJuicer("dirtys/dirty" + std::to_string(n) + "_1"));
    // All three fruits are in, so the close button must no longer stop the juice.
    world().tap(*player.inJuicer("closeBtn"));
    EXPECT_TRUE(again->open()) << "the close button is dead once the juice is being made";
    auto clip = again->juicer();
    while (clip->currentFrame() < 118 && world().now() < 600000) world().frames(1);
    EXPECT_EQ(over, 0);
    // This single frame takes the clip from 118 to 119, and the event, the hidden launcher and the
    // freed tool12 must all come with it.
    world().frames(1);
    EXPECT_EQ(clip->currentFrame(), 119);
    EXPECT_EQ(over, 1);
    EXPECT_FALSE(shown(launcher));
    EXPECT_EQ(statusOf("tool12"), tc::ToolItemStatus::NORMAL);
    // Stops 100 ms before the pop-up is due to go, then moves 200 ms on, which is 100 ms past it.
    world().advance(tc::ZL004JuicerPanel::REMOVE_DELAY_MS - JUST_BEFORE_MS);
    EXPECT_TRUE(again->open());
    world().advance(JUST_BEFORE_MS + JUST_AFTER_MS);
    EXPECT_FALSE(again->open());
    EXPECT_FALSE(again->parentRaw());
}

TEST_F(ZL06Level, TheLastSpotCompletesBeforeItsToolsOwnDoneEvent) {
    ASSERT_TRUE(startLevel());
    player.reachPage3();
    player.treatUpToTheBonePanel();
    player.treatBonePanel();
    player.treat(player.tool("tool11"), player.spot("dirty11_1"));
    player.makeJuice();
    // The count and the praise sounds are noted before the last spot. The level ends at that spot,
    // so what normally follows a finished tool must not be added.
    int count = level->toolIntOver();
    // Either of the two sounds may serve as praise, so their sum is compared.
    std::size_t praise = plays("ZL004_enter_guo_fx") + plays("ZL004_sound_drink_fx");
    player.treat(player.tool("tool12"), player.spot("dirty12_1"));
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_COMPLETE});
    EXPECT_EQ(level->toolIntOver(), count) << "no count for the last tool";
    EXPECT_EQ(plays("ZL004_enter_guo_fx") + plays("ZL004_sound_drink_fx"), praise) << "no praise after the end";
    expectReleased();
    // The level has ended, so the home button must not add a quit report after the completion.
    world().tap(*level->homeButton());
    EXPECT_EQ(holder->reports, std::vector<std::string>{GameEvent::LEVEL_COMPLETE});
}

// Every way out of the level, each played on a fresh level.
class ZL06WayOut : public WaysOut<ZL06WayOut, ZL06Level> {
public:
    // Each entry holds a name, the play that leads up to the leaving, the way out itself and the
    // report expected. The list is built when the suite is registered, before a fixture exists, so
    // the steps receive the test object as an argument.
    static std::vector<WayOut<ZL06WayOut>> ways() {
        auto home = [](ZL06WayOut& t) { t.world().tap(*t.level->homeButton()); };
        auto shellQuits = [](ZL06WayOut& t) { theShellQuits(*t.level); };
        return {
            {"home while the doctor speaks", [](ZL06WayOut& t) { t.world().advance(DOCTOR_SPEAKS_MS); }, home,
             GameEvent::LEVEL_QUIT},
            {"home with the mask on the nose",
             [](ZL06WayOut& t) {
                 t.player.answerDoctor();
                 // Leaves while the mask's six-second stay is running, so its glide home is still
                 // pending when the level goes.
                 t.carryMaskToTheNose();
                 t.world().release();
             },
             home, GameEvent::LEVEL_QUIT},
            {"home on page 2",
             [](ZL06WayOut& t) {
                 t.player.answerDoctor();
                 t.player.treatPage(1);
                 t.player.answerDoctor();
                 t.player.treat(t.player.tool("tool5"), t.player.spot("dirty5_1"));
             },
             home, GameEvent::LEVEL_QUIT},
            {"the shell quits with the record pop-up open",
             [](ZL06WayOut& t) {
                 t.player.answerDoctor();
                 for (const char* s : {"dirty2_1", "dirty2_2"})
                     t.player.treat(t.player.tool("tool2"), t.player.spot(s));
                 t.world().tap(*t.level->recordIcon());
                 t.world().advance(RECORD_POPUP_IN_MS);
                 // The holder is one child of the stage, so more than one means the pop-up has
                 // been put beside it.
                 ASSERT_GT(t.world().stage().numChildren(), 1) << "the record pop-up is up";
             },
             shellQuits, GameEvent::LEVEL_QUIT},
            {"the shell quits with the juicer open",
             [](ZL06WayOut& t) {
                 t.player.reachPage3();
                 t.world().tap(*t.player.tool("game2"));
                 t.world().advance(JUICER_IN_MS);
                 ASSERT_TRUE(t.level->juicer() && t.level->juicer()->open());
             },
             shellQuits, GameEvent::LEVEL_QUIT},
            {"the level leaves the stage with the bone panel open",
             [](ZL06WayOut& t) {
                 t.player.reachPage3();
                 // The X-ray has just called the panel and it is still dropping in, so the level
                 // is taken away in the middle of a movement.
                 t.player.treatUpToTheBonePanel();
             },
             [](ZL06WayOut& t) { t.level->removeFromParent(); }, NO_REPORT},
        };
    }
};

// Watching for eight seconds outlasts the mask's stay and glide, so a timer left running would
// come due while the test still looks.
TEST_P(ZL06WayOut, ReportsAsItShouldAndLeavesNothingBehind) {
    play({.leaving = LEAVING_MS, .watched = LONGEST_DELAY_MS});
}

INSTANTIATE_TEST_SUITE_P(ZL06, ZL06WayOut, ::testing::ValuesIn(ZL06WayOut::ways()), CaseName{});

}  // namespace
}  // namespace test

namespace test {
namespace {

// Art that breaks while it is made, as a pack lacking a part the level asks for would.
class BrokenZL06Art : public eng::Sprite {
public:
    // Throws from the hook that runs when the symbol is built, so the failure appears in the
    // middle of the level's own work.
    void symbolBuilt() { throw eng::GameError("art: ZL06.swf: broken on purpose"); }
};

struct BrokenPartCase : NamedCase {
    // The name under which the broken class is registered, which decides the part that fails.
    const char* symbol;
    // Plays up to the moment the part is made.
    std::function<void(ZL06Player&, TestWorld&)> reach;
};

class ZL06BrokenArt : public ZL06Fixture, public ::testing::WithParamInterface<BrokenPartCase> {};

TEST_P(ZL06BrokenArt, ArtThatFailsWhenItIsMadeLeavesTheLevelOnce) {
    auto& classes = eng::ClassRegistry::forModule(tc::ZL06_MODULE);
    // Registered after SetUp has filled the registry and before the level loads, so the broken
    // class is the one found for this symbol.
    classes.registerClass<BrokenZL06Art>(GetParam().symbol);
    // The result is kept and asserted later, because a failed ASSERT here would skip the removal
    // below and leave the broken class in the shared registry for later tests.
    bool started = startLevel() != nullptr;
    if (started) GetParam().reach(player, world());
    world().advance(LEAVING_MS);
    classes.remove(GetParam().symbol);
    ASSERT_TRUE(started);
    // Compares the whole list, so a second quit report would fail as surely as none.
    EXPECT_EQ(holder->reports, std::vector<std::string>{tc::GameEvent::LEVEL_QUIT});
    EXPECT_TRUE(level->tornDown());
    EXPECT_FALSE(world().stage().hasEventListener(eng::MouseEvent::MOUSE_MOVE));
}

// The cases differ in when the part is made: the shelf during startLevel, so nothing more is
// played; the doctor once ADD_TOOLS_MS has passed; the juicer at the tap on its launcher on page
// 3.
INSTANTIATE_TEST_SUITE_P(
    ZL06, ZL06BrokenArt,
    ::testing::Values(BrokenPartCase{{"the shelf"}, "ZL004_tools", [](ZL06Player&, TestWorld&) {}},
                      BrokenPartCase{{"the doctor"}, "ZL004_doctor", [](ZL06Player&, TestWorld& w) { w.advance(tc::ZL004::ADD_TOOLS_MS); }},
                      BrokenPartCase{{"the juicer"}, "ZL004_panel_3",
                                     [](ZL06Player& p, TestWorld& w) {
                                         p.reachPage3();
                                         w.tap(*p.tool("game2"));
                                     }}),
    CaseName{});

}  // namespace
}  // namespace test

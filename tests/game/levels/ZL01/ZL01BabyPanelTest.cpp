/*
 * Drives the baby panel of level ZL01 through the pointer and checks its layout, gates, page
 * turns, closing and return, pop-up and ways out. Nearly every test starts with reachPanel(),
 * which starts the level and treats the patient, because the panel doesn't exist before that. From
 * there the player finds parts by path and moves the tools, the world's clock is stepped, and the
 * results are read from the panel, the level, the holder's game requests and the sound counts. The
 * strip's tools unlock one after another, so they have to be treated in order, and a gate's game
 * has to be answered before its tool can be dragged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include "engine/anim/TweenManager.h"
#include "game/GameEvent.h"
#include "game/levels/ZL01/ZL01Fixture.h"
#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "levels/ZL01/LevelMusics_Copy030.h"
#include "levels/kit/GuideHands.h"
#include "property/PropertyManager.h"

namespace test {
namespace {

// The stage size from which the expected positions are worked out. W is also the x of a closed
// panel, which then starts exactly at the right edge.
constexpr double W = 375, H = 512;

class ZL01BabyPanel : public ZL01Fixture {
protected:
    // The level started and its patient treated: the baby panel stands in place.
    std::shared_ptr<tc::ZL029BabyMc_Copy030> reachPanel() {
        // A level that fails to start gives null here, so each caller asserts the result before it
        // touches the panel.
        if (!startLevel()) return nullptr;
        player.treatPatient();
        return level->babyPanel();
    }
    // Gives null if the object at the path is not a TimelineClip. Callers read currentFrame()
    // straight from the result, so the path must name a clip.
    std::shared_ptr<eng::TimelineClip> panelClip(const std::string& path) {
        return std::dynamic_pointer_cast<eng::TimelineClip>(player.inPanel(path));
    }
    // Both flags have to be on. A container with just one of them off counts as taking no input.
    static bool takesInput(const eng::Container& obj) { return obj.mouseEnabled() && obj.mouseChildren(); }
    // Adds up the plays of five sounds, so a test can count one praise per finished tool without
    // knowing which of the five was played.
    std::size_t praises() const {
        std::size_t n = 0;
        for (const char* s : {"ZL029_enter_guo_fx_copy30", "ZL029_sound_drink_fx_copy30", "ZL029_child_Great_copy30",
                              "ZL029_child_goodjob_copy30", "ZL029_child_fantastic_copy30"})
            n += plays(s);
        return n;
    }
    // Lifts a tool of the panel onto a spot and lets go at once.
    void dab(const eng::DisplayObjectPtr& tool, const eng::DisplayObjectPtr& spot) {
        // Both centres are read once, before the press, so a spot that moves during the drag is
        // not followed. Unlike player.treat(), no settling time comes after the release, which
        // lets the caller watch what happens next.
        eng::Point from = TestWorld::centreOf(*tool), to = TestWorld::centreOf(*spot);
        world().press(from.x, from.y);
        world().frames(1);
        // Six equal steps with a frame after each, so the drag passes through points in between:
        // from x 70 to 190 the pointer stops at 90, 110, 130, 150, 170 and 190.
        for (int i = 1; i <= 6; ++i) {
            world().move(from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6);
            world().frames(1);
        }
        world().release();
        world().frames(1);
    }
    // Page 1 up to the gate of "tool3".
    void treatUpToTheGate() {
        // Two tools get finished here: tool1 needs both of its spots, and tool2 needs its badge
        // tapped first, since the badge takes the first tap. That unlocks tool3, whose gate is
        // still shut.
        player.treat(player.inPanel("toolMc/tools1/tool1"), player.inPanel("dirtyMc/dirty1_1"));
        player.treat(player.inPanel("toolMc/tools1/tool1"), player.inPanel("dirtyMc/dirty1_2"));
        player.tapBadge(player.inPanel("toolMc/tools1/tool2"));
        player.treat(player.inPanel("toolMc/tools1/tool2"), player.inPanel("dirtyMc/dirty2_1"), ZL01Player::HOLD_MS);
    }
};

TEST_F(ZL01BabyPanel, ThePanelIsLaidOutOnTheStageAndStartsOnItsFirstPage) {
    auto panel = reachPanel();
    ASSERT_TRUE(panel);
    auto clip = panel->clip();
    auto dirty = player.inPanel("dirtyMc");
    // The bounds are taken in the panel clip's coordinates, so the scaling of dirtyMc counts. At
    // 0.81 of 375 the box is 303.75 wide and, being centred, begins at x 35.625.
    eng::Rect box = dirty->getBounds(clip.get());
    EXPECT_NEAR(box.width, 0.81 * W, 1e-6);
    EXPECT_NEAR(box.x + box.width / 2, W / 2, 1e-6);
    EXPECT_NEAR(dirty->y(), tc::LayoutUtils::screenHeightToFlashHeight(85 * tc::GameInfo::dpiScaleFactor), 1e-9);
    auto strip = panel->strip();
    EXPECT_EQ(strip->x(), 0);
    // The bar's lower edge has to meet the bottom of the stage: a bar 100 units high would put the
    // strip at y 412.
    EXPECT_NEAR(strip->y(), H - strip->getChildByName("ToolBar")->getBounds(clip.get()).height, 1e-6);
    EXPECT_NEAR(strip->getBounds(clip.get()).width, W, 1e-6);
    auto close = player.inPanel("CloseBtn");
    EXPECT_EQ(close->y(), dirty->y());
    // One side of 50 is enough, because the aspect correction may leave the other side different.
    EXPECT_TRUE(std::abs(close->width() - 50) < 1e-6 || std::abs(close->height() - 50) < 1e-6);

    EXPECT_EQ(panel->currentPage(), 1);
    EXPECT_FALSE(player.inPanel("toolMc/tools2")->visible());
    EXPECT_FALSE(player.inPanel("toolMc/tools3")->visible());
    // Frame 2 is the look of a tool that can't be used yet. tool3 goes to frame 1 once the two
    // tools before it are done.
    EXPECT_EQ(panelClip("toolMc/tools1/tool3")->currentFrame(), 2);
    EXPECT_EQ(panelClip("toolMc/tools3/tool8")->currentFrame(), 2);
    EXPECT_EQ(tc::PlayerGuide::instance()->parentRaw(), panel.get()) << "the guide starts at IDSMC";
}

TEST_F(ZL01BabyPanel, EveryPagesToolsStandInTheStripsSlots) {
    ASSERT_TRUE(reachPanel());
    // The plank's three round slots, in the strip's own units.
    const double SLOTS[] = {70, 187, 305};
    for (int page = 1; page <= 3; ++page) {
        auto tools = std::dynamic_pointer_cast<eng::Container>(player.inPanel("toolMc/tools" + std::to_string(page)));
        ASSERT_TRUE(tools);
        for (int i = 0; i < tools->numChildren(); ++i) {
            auto tool = tools->getChildAt(i);
            // A tool's x counts from its page's container, so the container's x is added to
            // compare it with the slots. The tolerance is under one unit: 186.4 matches the slot
            // at 187, while 188.2 matches none.
            double x = tools->x() + tool->x();
            bool inASlot = std::any_of(std::begin(SLOTS), std::end(SLOTS), [x](double s) { return std::abs(x - s) < 1; });
            EXPECT_TRUE(inASlot) << tool->name() << " of page " << page << " at " << x;
        }
    }
}

TEST_F(ZL01BabyPanel, AGateAsksForItsGameOnEveryPressUntilTheGameIsWon) {
    auto panel = reachPanel();
    ASSERT_TRUE(panel);
    treatUpToTheGate();
    auto tool3 = panelClip("toolMc/tools1/tool3");
    EXPECT_EQ(tool3->currentFrame(), 1);
    eng::Point home{tool3->x(), tool3->y()};
    // The panel's own entry has already played this sound, so the gate's play is measured against
    // a count taken now and not against zero.
    std::size_t enterSounds = plays("ZL029_somthing_enter_fx_copy30");

    // A press with a move away from the tool would drag an open one. Here it must bring a game
    // request and leave the tool where it was.
    world().press(TestWorld::centreOf(*tool3).x, TestWorld::centreOf(*tool3).y);
    world().move(200, 200);
    world().frames(2);
    world().release();
    ASSERT_EQ(holder->games.size(), 1u);
    EXPECT_EQ(holder->games[0].id, "XY001");
    EXPECT_EQ(holder->games[0].label, std::optional<std::string>("齿轮"));
    EXPECT_EQ(plays("ZL029_somthing_enter_fx_copy30"), enterSounds + 1);
    EXPECT_EQ(tool3->x(), home.x) << "the press started no drag";
    EXPECT_EQ(tool3->currentFrame(), 1);

    // A lost game keeps the miniGame badge up, so the next tap has to add a second request and not
    // reuse the first.
    holder->answer(false);
    EXPECT_TRUE(tool3->getChildByName("miniGame")->visible());
    world().tap(*tool3);
    EXPECT_EQ(holder->games.size(), 2u) << "a lost game leaves the gate";

    holder->answer(true);
    EXPECT_FALSE(tool3->getChildByName("miniGame")->visible());
    EXPECT_EQ(tool3->currentFrame(), 1);
    // After the win the same kind of press and move has to reach frame 3, the dragging look, while
    // the number of requests stays at 2.
    eng::Point from = TestWorld::centreOf(*tool3);
    world().press(from.x, from.y);
    world().frames(1);
    world().move(40, 300);
    world().frames(1);
    EXPECT_EQ(tool3->currentFrame(), 3) << "after a win the next press drags";
    EXPECT_EQ(holder->games.size(), 2u);
    world().release();
}

TEST_F(ZL01BabyPanel, TheStripDipsToTheNextPageAfterTheThirdAndTheSixthTool) {
    auto panel = reachPanel();
    ASSERT_TRUE(panel);
    treatUpToTheGate();
    world().tap(*player.inPanel("toolMc/tools1/tool3"));
    holder->answer(true);
    auto strip = panel->strip();
    const double rest = panel->stripRestY();
    // The lowest point of the dip is the stage height plus the bar's height cut to whole units: a
    // bar of 120.7 gives 632. That puts the strip wholly below the stage.
    const double down = H + std::trunc(strip->getChildByName("ToolBar")->height());
    for (int page = 2; page <= 3; ++page) {
        SCOPED_TRACE(page);
        // dab() is used for the tool that ends a page because treat() would also wait for its
        // settling time, and the start of the dip would be missed.
        if (page == 2) dab(player.inPanel("toolMc/tools1/tool3"), player.inPanel("dirtyMc/dirty3_1"));
        else dab(player.inPanel("toolMc/tools2/tool6"), player.inPanel("dirtyMc/dirty6_1"));
        // The loop below steps single frames until the count changes, so the checks after it see
        // the very frame on which the page turns. NEVER_MS ends the wait if that never happens.
        int before = panel->finishedTools();
        while (panel->finishedTools() == before && world().now() < ZL01Player::NEVER_MS) world().frames(1);
        EXPECT_EQ(panel->finishedTools(), page == 2 ? 3 : 6);
        EXPECT_FALSE(takesInput(*strip));
        EXPECT_EQ(panel->currentPage(), page) << "the next page shows while the strip dips";
        world().advance(ZL01Player::STRIP_DIP_MS);
        EXPECT_NEAR(strip->y(), down, 1e-9);
        // Input stays off at the bottom of the dip as well. It comes back when the strip has risen
        // to its rest, so no tool can be lifted from a moving strip.
        EXPECT_FALSE(takesInput(*strip));
        world().advance(ZL01Player::STRIP_RISE_MS);
        EXPECT_NEAR(strip->y(), rest, 1e-9);
        EXPECT_TRUE(takesInput(*strip));
        // The second round needs tool6, which follows tool4 and tool5 on the same page. Treating
        // these two now takes the count from 3 to 5, and the next dab makes it 6.
        if (page == 2) {
            player.treat(player.inPanel("toolMc/tools2/tool4"), player.inPanel("dirtyMc/dirty4_1"), ZL01Player::HOLD_MS);
            player.treat(player.inPanel("toolMc/tools2/tool5"), player.inPanel("dirtyMc/dirty5_1"));
        }
    }
    player.tapBadge(player.inPanel("toolMc/tools3/tool7"));
    player.treat(player.inPanel("toolMc/tools3/tool7"), player.inPanel("dirtyMc/dirty7_1"));
    EXPECT_EQ(panel->finishedTools(), 7);
    EXPECT_EQ(panel->currentPage(), 3) << "the seventh tool turns no page";
    EXPECT_EQ(praises(), 7u);
}

TEST_F(ZL01BabyPanel, ClosingThePanelAndScanningAgainBringsItBackAsItWasLeft) {
    auto panel = reachPanel();
    ASSERT_TRUE(panel);
    player.treatBabyPage(1);
    // Stops after the first tool of page 2, so there is a half-done page to find again: four tools
    // finished, tool5 open.
    player.treat(player.inPanel("toolMc/tools2/tool4"), player.inPanel("dirtyMc/dirty4_1"), ZL01Player::HOLD_MS);
    ASSERT_EQ(panel->finishedTools(), 4);

    world().tap(*player.inPanel("CloseBtn"));
    EXPECT_FALSE(takesInput(*panel));
    world().advance(ZL01Player::PANEL_SLIDE_MS);
    // Closing parks the panel at x 375 and keeps it as a child of the level. That is what lets its
    // progress survive until the next scan.
    EXPECT_EQ(panel->x(), W);
    EXPECT_EQ(panel->parentRaw(), level.get()) << "kept beside the stage";
    EXPECT_TRUE(level->patient()->visible());
    EXPECT_TRUE(level->strip()->visible());
    EXPECT_TRUE(level->detector()->visible());
    // The detector's spot is back on its first frame, ready for another scan.
    EXPECT_EQ(clipAt("dirty4_1")->currentFrame(), 1);

    player.treat(level->detector(), at("dirty4_1"), 0);
    // The same object has to come back: a newly made panel would have lost the four finished
    // tools.
    EXPECT_EQ(level->babyPanel(), panel);
    EXPECT_EQ(panel->x(), 0);
    EXPECT_TRUE(takesInput(*panel));
    EXPECT_EQ(panel->finishedTools(), 4);
    EXPECT_EQ(panel->currentPage(), 2);
    // Frame 2 also marks a tool that is done, so here it means finished for tool4, while frame 1
    // shows that tool5 is still open.
    EXPECT_EQ(panelClip("toolMc/tools2/tool4")->currentFrame(), 2);
    EXPECT_EQ(panelClip("toolMc/tools2/tool5")->currentFrame(), 1);
    EXPECT_FALSE(level->patient()->visible());
}

TEST_F(ZL01BabyPanel, ALaterEntryTakesNoInputUntilThePanelIsInPlace) {
    auto panel = reachPanel();
    ASSERT_TRUE(panel);
    world().tap(*player.inPanel("CloseBtn"));
    world().advance(ZL01Player::PANEL_SLIDE_MS);
    dab(level->detector(), at("dirty4_1"));
    while (panel->x() == W && world().now() < ZL01Player::NEVER_MS) world().frames(1);
    // Tells the two ends of the wait apart: the slide has begun, or the time ran out with the
    // panel still parked at W.
    ASSERT_LT(panel->x(), W);
    EXPECT_FALSE(takesInput(*panel));
    world().advance(ZL01Player::PANEL_SLIDE_MS);
    EXPECT_TRUE(takesInput(*panel));
}

TEST_F(ZL01BabyPanel, TheLastToolOpensThePopUpWithItsOwnSoundAndNoPraise) {
    auto panel = reachPanel();
    ASSERT_TRUE(panel);
    for (int page = 1; page <= 3; ++page) player.treatBabyPage(page);
    EXPECT_EQ(panel->finishedTools(), 7);
    EXPECT_EQ(praises(), 7u);
    ASSERT_TRUE(panel->popup());
    EXPECT_EQ(plays("ZL029_somthing_enter_fx_copy30"), 4u) << "the panel's entry, two gates and the pop-up";
    // The property is looked up inside the loader's scope, where the level's code works. The guard
    // holds that scope until the end of the block.
    eng::ScopeGuard asTheLevel(loader->scope());
    EXPECT_TRUE(tc::PropertyManager::getProperty("gamePlane"));
    EXPECT_FALSE(tc::PlayerGuide::instance()->guiding());
    EXPECT_NE(tc::PlayerGuide::instance()->parentRaw(), panel.get());
}

TEST_F(ZL01BabyPanel, ThePopUpToolsWorkInEitherOrderAndTheLevelEndsASecondAfterThePanelLeft) {
    auto panel = reachPanel();
    ASSERT_TRUE(panel);
    for (int page = 1; page <= 3; ++page) player.treatBabyPage(page);
    // tool2 goes first to show that the order is free. tool1 then does one of its two spots, which
    // leaves dirty1_1 to finish the pop-up.
    player.treat(player.inPopup("tool2"), player.inPopup("dirty2_1"), ZL01Player::HOLD_MS);
    player.treat(player.inPopup("tool1"), player.inPopup("dirty1_2"), ZL01Player::HOLD_MS);
    EXPECT_EQ(panel->parentRaw(), level.get());
    // The last spot: from here on, step by step.
    auto tool = player.inPopup("tool1");
    auto spot = player.inPopup("dirty1_1");
    eng::Point from = TestWorld::centreOf(*tool), to = TestWorld::centreOf(*spot);
    world().press(from.x, from.y);
    world().frames(1);
    // The pointer stays pressed on the spot after these steps, since the spot needs a held tool.
    // It is let go after the panel has left.
    for (int i = 1; i <= 6; ++i) {
        world().move(from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6);
        world().frames(1);
    }
    while (panel->parentRaw() && world().now() < ZL01Player::NEVER_MS) world().frames(1);
    world().release();
    // At the end of the level the panel loses its parent, whereas the close button merely parks it
    // beside the stage.
    EXPECT_FALSE(panel->parentRaw());
    EXPECT_TRUE(level->patient()->visible());
    EXPECT_TRUE(level->strip()->visible());
    // The detector stays hidden this time; after the close button it is shown again for another
    // scan.
    EXPECT_FALSE(level->detector()->visible());
    for (const char* face : {"browMcTo/browMc", "mouthMcTo/mouthMc"})
        EXPECT_EQ(std::dynamic_pointer_cast<eng::TimelineClip>(world().find(*level->patient(), face))->currentFrame(), 2) << face;
    for (const char* spotName : {"dirty2_1", "dirty3_1"})
        EXPECT_EQ(std::dynamic_pointer_cast<eng::TimelineClip>(player.patientPart(spotName))->currentFrame(), 1) << spotName;
    {
        eng::ScopeGuard asTheLevel(loader->scope());
        EXPECT_FALSE(tc::PropertyManager::getProperty("gamePlane"));
    }
    // Reads the report just before and just after it is due: with a delay of 1000 ms that is at
    // 990 and then at 1010 after the panel left.
    world().advance(ZL01Player::COMPLETE_MS - ZL01Player::A_MOMENT_MS);
    EXPECT_EQ(heard("ge_levelComplete"), 0);
    world().advance(2 * ZL01Player::A_MOMENT_MS);
    EXPECT_EQ(heard("ge_levelComplete"), 1);
    // The extra wait gives a second completion or a late quit the time to turn up in the list.
    world().advance(ZL01Player::ALL_THROUGH_MS);
    EXPECT_EQ(holder->reports, std::vector<std::string>{"ge_levelComplete"});
}

TEST_F(ZL01BabyPanel, LeavingTheLevelTakesThePanelsGuideAndPopUpWithIt) {
    struct WayOut {
        const char* what;
        bool inThePopUp;
        std::function<void()> leave;
    };
    // The lambdas capture the fixture and read level and holder when they are called. So they act
    // on the objects made by the latest SetUp(), although the table is built before the first
    // round.
    const WayOut ways[] = {
        {"the shell quits on the first page", false, [this] {
             tc::GameEvent quit(tc::GameEvent::LEVEL_QUIT);
             level->dispatchEvent(quit);
         }},
        {"the level leaves the stage on the first page", false, [this] { holder->removeChild(level.get()); }},
        {"the shell quits in the pop-up", true, [this] {
             tc::GameEvent quit(tc::GameEvent::LEVEL_QUIT);
             level->dispatchEvent(quit);
         }},
        {"the level leaves the stage in the pop-up", true, [this] { holder->removeChild(level.get()); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // Each way out uses up its level, so each round rebuilds the fixture by hand. The first
        // TearDown() undoes the framework's own SetUp(), and the framework's TearDown() clears up
        // after the last round.
        TearDown();
        SetUp();
        auto panel = reachPanel();
        ASSERT_TRUE(panel);
        auto guide = tc::PlayerGuide::instance();
        if (way.inThePopUp) {
            for (int page = 1; page <= 3; ++page) player.treatBabyPage(page);
            ASSERT_TRUE(panel->popup());
            eng::ScopeGuard asTheLevel(loader->scope());
            ASSERT_TRUE(tc::PropertyManager::getProperty("gamePlane"));
        } else {
            ASSERT_EQ(guide->parentRaw(), panel.get());
        }
        // A second reference keeps the level alive while it is taken away and checked.
        auto keep = level;
        way.leave();
        EXPECT_NE(guide->parentRaw(), panel.get()) << "the guide went with the panel";
        EXPECT_FALSE(guide->guiding());
        {
            eng::ScopeGuard asTheLevel(loader->scope());
            EXPECT_FALSE(tc::PropertyManager::getProperty("gamePlane")) << "no pop-up stays over what comes next";
        }
        // A pop-up exists in just two of the four ways; in the others there is nothing to be
        // closed.
        if (panel->popup()) {
            EXPECT_TRUE(panel->popup()->closed());
        }
        // Longer than the delay before the completion, so a completion timer left running would be
        // heard here.
        world().advance(ZL01Player::ALL_THROUGH_MS);
        EXPECT_EQ(heard("ge_levelComplete"), 0);
    }
}

TEST_F(ZL01BabyPanel, RunByItselfAGateOpensAtTheFirstPress) {
    // Straight on the stage, as when the module file runs alone.
    ASSERT_TRUE(startLevel(true));
    player.treatPatient();
    auto panel = level->babyPanel();
    ASSERT_TRUE(panel);
    treatUpToTheGate();
    auto tool3 = panelClip("toolMc/tools1/tool3");
    world().tap(*tool3);
    EXPECT_FALSE(tool3->getChildByName("miniGame")->visible());
    EXPECT_TRUE(holder->games.empty());
    player.treat(tool3, player.inPanel("dirtyMc/dirty3_1"));
    EXPECT_EQ(panel->finishedTools(), 3);
}

}  // namespace
}  // namespace test

/*
 * Drives a tool with simulated presses, moves and releases against cure spots, and checks its
 * picture, its status, the spot it holds and the events the module reports. build() sets up the
 * common case of one spot and one tool; tests that need other shapes or several spots register
 * them by hand. Gestures start a drag, and frames() and advance() then let clips, hit checks and
 * tweens run. take() hands over the events recorded so far and empties the record, so an expected
 * list covers just the step since the previous take().
 */
#include <gtest/gtest.h>

#include "engine/display/Shape.h"
#include "game/cure/CureFixture.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/ToolItemProperty.h"
#include "property/core/DragableProperty.h"

namespace {

using tc::CureEvent;
using tc::CureItemProperty;
using tc::CureItemStatus;
using tc::CureModule;
using tc::ToolItemProperty;
using tc::ToolItemStatus;
using Lines = std::vector<std::string>;

class ToolItemTest : public test::CureFixture {
protected:
    // Tests that loop over cases put a new module here, so that no spot or tool of the previous
    // case is still registered.
    std::shared_ptr<CureModule> module = std::make_shared<CureModule>();

    // A spot of eight frames at (200, 200) and a tool at (60, 420) with the given flags.
    void build(int toolFlags, int spotFlags = 0, int frames = 8) {
        spotUi = spotClip("dirty1_1", frames, 200, 200);
        toolUi = toolClip("tool1", 60, 420);
        spot = module->addCureItemUI(spotUi, spotFlags);
        tool = module->addToolItemUI(toolUi, toolFlags);
        // Listening comes after both registrations, so the record begins with the first gesture
        // and holds nothing from the setup.
        listen(module);
    }
    eng::TimelineClipPtr spotUi, toolUi;
    tc::CureItemPtr spot;
    tc::ToolItemPtr tool;
};

// Each flag ends the drag at the moment of the catch, while the finger is still down. The flags
// differ in where the picture ends up and in whether the tool can be dragged again, and the last
// two cases settle which flag wins when two are set.
TEST_F(ToolItemTest, CatchFlagsEndTheDragInTheirOwnWay) {
    struct Case {
        const char* what;
        int flags;
        bool onDisplay;    // right after the catch
        bool backInSlot;   // right after the catch
        bool visible;      // right after the catch
        // True if the property manager still holds the tool's drag property after the catch, so
        // the tool can be picked up again.
        bool dragBehaviour;
    };
    // Disappearing takes the picture off its parent but leaves its visible flag true, whereas
    // hiding keeps it on the display, back in its slot, with the flag false. In the combined cases
    // disappear beats zoom out, as the picture is gone at once, and zoom out beats go back, as the
    // tool is not in its slot and has lost its drag property.
    const Case cases[] = {
        {"disappear", ToolItemProperty::DISAPEAR_WHEN_CATCHED, false, false, true, false},
        {"zoom out", ToolItemProperty::ZOOM_OUT_WHEN_CATCHED, true, false, true, false},
        {"go back", ToolItemProperty::GO_BACK_WHEN_CATCHED, true, true, true, true},
        {"hide", ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED, true, true, false, true},
        {"disappear before zoom", ToolItemProperty::DISAPEAR_WHEN_CATCHED | ToolItemProperty::ZOOM_OUT_WHEN_CATCHED, false, false, true, false},
        {"zoom out before go back", ToolItemProperty::ZOOM_OUT_WHEN_CATCHED | ToolItemProperty::GO_BACK_WHEN_CATCHED, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        module = std::make_shared<CureModule>();
        // build() makes clips with the same names at the same places, so the old pair must leave
        // the stage first or it would lie under the new one.
        for (const char* n : {"dirty1_1", "tool1"})
            if (auto old = stage().getChildByName(n)) stage().removeChild(old);
        build(c.flags);
        pressAndMove(*toolUi, centre(*spotUi));
        // The release comes before the change of current spot.
        EXPECT_EQ(take(), (Lines{"toolStatusChange(dragging)", "dirtyCatched(dirty1_1)", "toolStatusChange(normal)", "toolCurrentDirtyChange(dirty1_1)"}));
        EXPECT_EQ(tool->status(), ToolItemStatus::NORMAL);
        EXPECT_EQ(toolUi->parent() != nullptr, c.onDisplay);
        // The slot is the place where build() put the tool, (60, 420). Both coordinates must match
        // for the tool to count as back.
        EXPECT_EQ(toolUi->x() == 60 && toolUi->y() == 420, c.backInSlot);
        EXPECT_EQ(toolUi->visible(), c.visible);
        EXPECT_EQ(tc::PropertyManager::current()->holds(tool->dragableProperty().get()), c.dragBehaviour);
        // The caught spot plays on to its end, whatever the tool did.
        EXPECT_EQ(spot->status(), CureItemStatus::CLEANING);
        // The spot has eight frames, so eight more are enough to reach its end.
        world().frames(8);
        EXPECT_EQ(spot->status(), CureItemStatus::CLEANED);
        // The drag ended at the catch, so lifting the finger now must not report a second change
        // to normal. The record is searched rather than compared, because it also holds the events
        // of the cleaning.
        world().release(10, 10);
        EXPECT_TRUE(std::find(events->begin(), events->end(), "toolStatusChange(normal)") == events->end());
        // Empties the record, or these events would turn up in the next case's exact list.
        take();
    }
}

// The tool shrinks towards (200, 200), the spot's own position, and not towards its centre where
// the pointer is. After 250 ms it is small but still attached; after 550 ms in all it has left its
// parent.
TEST_F(ToolItemTest, ZoomOutShrinksIntoTheSpotOriginThenLeavesTheDisplay) {
    build(ToolItemProperty::ZOOM_OUT_WHEN_CATCHED);
    pressAndMove(*toolUi, centre(*spotUi));
    world().advance(250);
    EXPECT_GT(toolUi->alpha(), 0);
    EXPECT_LT(toolUi->width(), 30);
    ASSERT_TRUE(toolUi->parent());
    world().advance(300);
    EXPECT_EQ(toolUi->parent(), nullptr);
    EXPECT_NEAR(toolUi->x(), 200, 1e-6);
    EXPECT_NEAR(toolUi->y(), 200, 1e-6);
    EXPECT_NEAR(toolUi->alpha(), 0, 1e-9);
    // Without its drag behaviour a press where it stood does nothing.
    world().press(60, 420);
    EXPECT_EQ(tool->status(), ToolItemStatus::NORMAL);
}

// The tool stays on the spot until the cleaning is done and only then goes home. Releasing the
// spot first turns the status back to dragging, and ending the drag then turns it to normal, which
// is why both changes appear in the list.
TEST_F(ToolItemTest, GoBackWhenCleanedSendsTheToolHomeBeforeTheFingerIsLifted) {
    build(ToolItemProperty::GO_BACK_WHEN_CLEANED, 0, 3);
    pressAndMove(*toolUi, centre(*spotUi));
    // Drops the events of the catch, so the next list starts with the cleaning.
    take();
    // The clip has three frames and was caught on frame 1, so two steps bring it to the last one.
    world().frames(2);
    EXPECT_EQ(take(), (Lines{"dirtyCleaned(dirty1_1)", "moduleAllDirtyCleaned", "dirtyReleased(dirty1_1)", "toolCurrentDirtyChange(null)",
                             "toolStatusChange(dragging)", "toolStatusChange(normal)", "toolAllDirtyCleaned(dirty1_1)"}));
    EXPECT_EQ(toolUi->x(), 60);
    EXPECT_EQ(toolUi->y(), 420);
    // The finger is still down here. The tool must no longer follow it, and the later release must
    // report nothing.
    world().move(300, 300);
    EXPECT_EQ(toolUi->x(), 60);
    world().release(300, 300);
    EXPECT_TRUE(take().empty());
}

// Runs once with the hide flag alone and once with the go-back flag added. Alone, the tool shows
// itself again when the spot is clean; with both flags it stays hidden.
TEST_F(ToolItemTest, HiddenUntilCleanedFadesBackInUnlessItAlsoGoesBackWhenCleaned) {
    for (int extra : {0, ToolItemProperty::GO_BACK_WHEN_CLEANED}) {
        SCOPED_TRACE(extra);
        module = std::make_shared<CureModule>();
        for (const char* n : {"dirty1_1", "tool1"})
            if (auto old = stage().getChildByName(n)) stage().removeChild(old);
        build(ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED | extra, 0, 3);
        pressAndMove(*toolUi, centre(*spotUi));
        EXPECT_FALSE(toolUi->visible());
        // The hidden tool already stands in its slot, so it reappears there and not over the spot.
        EXPECT_EQ(toolUi->x(), 60);
        world().frames(2);
        ASSERT_EQ(spot->status(), CureItemStatus::CLEANED);
        if (extra) {
            EXPECT_FALSE(toolUi->visible());
        } else {
            EXPECT_TRUE(toolUi->visible());
            // The fade starts near zero, so the tool is visible but still faint at this point.
            // Another 350 ms complete it.
            EXPECT_LT(toolUi->alpha(), 0.5);
            world().advance(350);
            EXPECT_DOUBLE_EQ(toolUi->alpha(), 1);
        }
        world().release(10, 10);
    }
}

// The spot covers x 200 to 260 and y 200 to 240. With the origin at x 180 nothing is caught
// although the pictures overlap; at x 201 the origin is one unit inside and the spot is caught.
TEST_F(ToolItemTest, WithoutAHitAreaOnlyTheToolOriginCounts) {
    spotUi = spotClip("dirty1_1", 5, 200, 200, 60, 40);
    // A big picture that covers the spot while its origin lies beside it.
    toolUi = toolClip("tool1", 60, 420, 100);
    spot = module->addCureItemUI(spotUi);
    tool = module->addToolItemUI(toolUi);
    pressAndMove(*toolUi, {180, 220});
    EXPECT_EQ(tool->currentCureItem(), nullptr);
    EXPECT_EQ(tool->status(), ToolItemStatus::DRAGGING);
    moveTo({180, 220}, {201, 220}, 1);
    EXPECT_EQ(tool->currentCureItem(), spot);
    world().release(201, 220);
}

TEST_F(ToolItemTest, AHitAreaCatchesByBoundingBoxOverlap) {
    spotUi = spotClip("dirty1_1", 5, 200, 200, 60, 40);
    toolUi = toolClip("tool1", 60, 420, 20);
    // The tip of the tool: a small box 40 units right of the origin.
    auto tip = std::make_shared<eng::Sprite>();
    // The tool finds its hit area by this child name, as the check of hitMC() below shows.
    tip->setName("hit_mc");
    tip->graphics().beginFill(0xff0000);
    tip->graphics().drawRect(40, -5, 10, 10);
    tip->graphics().endFill();
    toolUi->addChild(tip);
    spot = module->addCureItemUI(spotUi);
    tool = module->addToolItemUI(toolUi);
    EXPECT_EQ(tool->hitMC(), tip);
    // Origin left of the spot, tip just inside its left edge.
    pressAndMove(*toolUi, {155, 220});
    EXPECT_EQ(tool->currentCureItem(), spot);
    // Now the tip covers x 180 to 190 and no longer touches the spot, so it is let go.
    moveTo({155, 220}, {140, 220}, 1);
    EXPECT_EQ(tool->currentCureItem(), nullptr);
    world().release(140, 220);
}

// The point (230, 230) lies in both spots, which cover 200 to 260 by 200 to 240 and 210 to 270 by
// 210 to 250. The spot registered first wins, and the other must stay untouched.
TEST_F(ToolItemTest, OfTwoOverlappingTargetsTheEarlierOneIsCaught) {
    auto a = module->addCureItemUI(spotClip("dirty1_1", 5, 200, 200));
    auto b = module->addCureItemUI(spotClip("dirty1_2", 5, 210, 210));
    toolUi = toolClip("tool1", 60, 420);
    tool = module->addToolItemUI(toolUi);
    pressAndMove(*toolUi, {230, 230});
    EXPECT_EQ(tool->currentCureItem(), a);
    EXPECT_EQ(b->status(), CureItemStatus::NORMAL);
    world().release(230, 230);
}

// One drag visits both spots without lifting the finger. The names make the difference: the ending
// $1 marks the spot that goes on cleaning by itself once it has been caught.
TEST_F(ToolItemTest, MovingOffAPlainSpotStopsItPartWayAndAnAutoCleanSpotPlaysOn) {
    auto plainUi = spotClip("dirty1_1", 10, 200, 100);
    auto autoUi = spotClip("dirty1_2$1", 10, 200, 300);
    auto plain = module->addCureItemUI(plainUi);
    auto autoClean = module->addCureItemUI(autoUi);
    toolUi = toolClip("tool1", 60, 450);
    tool = module->addToolItemUI(toolUi);
    pressAndMove(*toolUi, centre(*plainUi));
    world().frames(2);
    moveTo(centre(*plainUi), {20, 20}, 1);
    // The frame is read from the clip instead of being written as a number, and the checks below
    // compare against it.
    int stoppedAt = plainUi->currentFrame();
    EXPECT_GT(stoppedAt, 1);
    EXPECT_EQ(plain->status(), CureItemStatus::NORMAL);
    world().frames(3);
    EXPECT_EQ(plainUi->currentFrame(), stoppedAt);

    moveTo({20, 20}, centre(*autoUi), 2);
    moveTo(centre(*autoUi), {20, 20}, 1);
    EXPECT_EQ(autoClean->status(), CureItemStatus::CLEANING);
    // Twelve frames are more than the ten of the clip, so it must have finished although the tool
    // has long moved away.
    world().frames(12);
    EXPECT_EQ(autoClean->status(), CureItemStatus::CLEANED);

    // Caught again, the stopped one goes on from where it stood.
    moveTo({20, 20}, centre(*plainUi), 1);
    world().frames(1);
    EXPECT_EQ(plainUi->currentFrame(), stoppedAt + 1);
    world().release(20, 20);
}

// Lifting the finger over a spot does not stop its cleaning, and the tool keeps it as its current
// spot. Only the hit check of the next drag notices that the tool is elsewhere and lets the spot
// go.
TEST_F(ToolItemTest, ANewDragThatMissesTheStillPlayingSpotReleasesIt) {
    // Twenty frames keep the spot from finishing before the second press.
    build(0, 0, 20);
    pressAndMove(*toolUi, centre(*spotUi));
    world().release(centre(*spotUi).x, centre(*spotUi).y);
    world().frames(2);
    EXPECT_EQ(spot->status(), CureItemStatus::CLEANING);
    take();
    world().press(60, 420);
    // The press alone reports the dragging; the spot is released by the hit check, which needs a
    // frame to run.
    world().frames(1);
    EXPECT_EQ(take(), (Lines{"toolStatusChange(dragging)", "dirtyReleased(dirty1_1)", "toolCurrentDirtyChange(null)"}));
    EXPECT_EQ(spot->status(), CureItemStatus::NORMAL);
    world().release(60, 420);
}

// The first spot cleans itself while the tool is already held over the second. When the first
// finishes, the tool drops its current target, even though that is a different spot, and catches
// it again on a later check.
TEST_F(ToolItemTest, AnAutoCleanSpotFinishingUnderAHeldToolReleasesTheOtherTarget) {
    auto autoUi = spotClip("dirty1_1$1", 6, 40, 40);
    auto otherUi = spotClip("dirty1_2", 30, 200, 200);
    auto autoClean = module->addCureItemUI(autoUi);
    auto other = module->addCureItemUI(otherUi);
    toolUi = toolClip("tool1", 60, 450);
    tool = module->addToolItemUI(toolUi);
    listen(module);
    pressAndMove(*toolUi, centre(*autoUi), 1);
    moveTo(centre(*autoUi), centre(*otherUi), 1);
    EXPECT_EQ(tool->currentCureItem(), other);
    take();
    world().frames(6);
    EXPECT_EQ(autoClean->status(), CureItemStatus::CLEANED);
    auto heard = take();
    // The first four events are the finish and the release, the rest the new catch. They are
    // compared apart so that a failure shows which half went wrong.
    EXPECT_EQ(Lines(heard.begin(), heard.begin() + 4),
              (Lines{"dirtyCleaned(dirty1_1$1)", "dirtyReleased(dirty1_2)", "toolCurrentDirtyChange(null)", "toolStatusChange(dragging)"}));
    // Still over the other target, the next frame catches it again.
    EXPECT_EQ(Lines(heard.begin() + 4, heard.end()),
              (Lines{"dirtyCatched(dirty1_2)", "toolCurrentDirtyChange(dirty1_2)", "toolStatusChange(cleaning)"}));
    EXPECT_EQ(other->status(), CureItemStatus::CLEANING);
    world().release(10, 10);
}

// tool1 is added first and so lies at index 0, below the other two. A press without any movement
// must already raise it to index 2, the top of three.
TEST_F(ToolItemTest, ADraggedToolComesToTheTopOfItsParent) {
    auto tray = std::make_shared<eng::Sprite>();
    stage().addChild(tray);
    toolUi = toolClip("tool1", 60, 420, 30, tray.get());
    toolClip("tool2", 120, 420, 30, tray.get());
    toolClip("tool3", 180, 420, 30, tray.get());
    module->addToolItemUI(toolUi);
    world().press(60, 420);
    EXPECT_EQ(tray->getChildIndex(toolUi.get()), 2);
    world().release(60, 420);
}

// The first spot is passed over because it has been cleaned before, the second because it is not
// available, so the hint belongs to the third.
TEST_F(ToolItemTest, TheDragStartHintShowsAfter300MsOverTheFirstNeverCleanedTarget) {
    auto doneUi = spotClip("dirty1_1$0$1", 3, 40, 40);
    auto hiddenUi = spotClip("dirty1_2", 3, 120, 40);
    auto targetUi = spotClip("dirty1_3", 3, 200, 200);
    module->addCureItemUI(doneUi);
    module->addCureItemUI(hiddenUi)->setAvailable(false);
    module->addCureItemUI(targetUi);
    doneUi->gotoAndStop(3);  // cleaned once, and back on frame 1
    toolUi = toolClip("tool1", 60, 420);
    tool = module->addToolItemUI(toolUi);
    int before = stage().numChildren();

    world().press(60, 420);
    world().advance(299);
    EXPECT_EQ(stage().numChildren(), before);
    world().advance(1);
    ASSERT_EQ(stage().numChildren(), before + 1);
    // The hint is added on top of the stage, so its index equals the number of children there were
    // before.
    auto hint = stage().getChildAt(before);
    // The tip name joins the names of the tool and the target with a colon.
    EXPECT_EQ(tool->currentTipName(), "tool1:dirty1_3");
    // The hint sits at the centre of the spot: (200, 200) plus half of its 60 by 40 size.
    EXPECT_NEAR(hint->x(), 230, 1e-6);
    EXPECT_NEAR(hint->y(), 220, 1e-6);
    // 80 screen pixels at density 1 on an unstretched stage, set on the picture's first frame.
    double natural = eng::ClassSpace::main()->create("CircleTip_C")->width();
    EXPECT_NEAR(hint->scaleX(), 80 / natural, 1e-6);
    EXPECT_NEAR(hint->scaleY(), 80 / natural, 1e-6);
    EXPECT_DOUBLE_EQ(hint->alpha(), 1);  // not the 0.7 the shared hint picture is handed out with
    // The hint lies over the spot, so it must not take the pointer events meant for what is under
    // it.
    EXPECT_FALSE(hint->mouseEnabled());

    // Catching the hinted spot fades the hint out.
    moveTo({60, 420}, centre(*targetUi), 2);
    world().advance(600);
    EXPECT_EQ(hint->parent(), nullptr);
    world().release(10, 10);
}

// The hint is due 300 ms after the press. A release at 200 ms must cancel it for good, so the test
// waits far beyond the due time.
TEST_F(ToolItemTest, AHintNotYetShownIsCancelledByAQuickReleaseAndNoneShowsWithShowTipOff) {
    build(0);
    int before = stage().numChildren();
    world().press(60, 420);
    world().advance(200);
    world().release(60, 420);
    world().advance(1000);
    EXPECT_EQ(stage().numChildren(), before);

    module->showTip = false;
    world().press(60, 420);
    world().advance(1000);
    EXPECT_EQ(stage().numChildren(), before);
    world().release(60, 420);

    // A listener of the "dragging" report can switch it off for one drag.
    module->showTip = true;
    // The status is already dragging when this listener is called, and turning the flag off here
    // still prevents the hint. The flag must therefore be read after the report, not before it.
    module->addEventListener(CureEvent::TOOL_STATUS_CHANGE, eng::anonymous([this](eng::Event&) {
                                 if (tool->status() == ToolItemStatus::DRAGGING) module->showTip = false;
                             }));
    world().press(60, 420);
    world().advance(1000);
    EXPECT_EQ(stage().numChildren(), before);
    world().release(60, 420);
}

// The sound is looked up at each drag start, so clearing it after the first tap silences the
// second and the count stays at 1.
TEST_F(ToolItemTest, TheClickSoundPlaysAtEachDragStartUnlessTheLevelClearsIt) {
    build(0);
    world().tap(60, 420);
    EXPECT_EQ(plays("ClickSound1_C"), 1u);
    module->toolItemClickSound = nullptr;
    world().tap(60, 420);
    EXPECT_EQ(plays("ClickSound1_C"), 1u);
}

// Each round passes through dragging, normal and unavailable. If one of these changes added a drag
// property without removing the old one, the registry would be larger after three rounds.
TEST_F(ToolItemTest, StatusChangesNeverPileUpDragBehavioursInTheRegistry) {
    build(0, 0, 3);
    auto registry = tc::PropertyManager::current();
    std::size_t entries = registry->size();
    for (int i = 0; i < 3; ++i) {
        world().press(60, 420);
        world().frames(1);
        world().release(60, 420);
        tool->setAvailable(false);
        tool->setAvailable(true);
    }
    EXPECT_EQ(registry->size(), entries);
    // Still one press listener: one press, one "dragging".
    take();
    world().press(60, 420);
    EXPECT_EQ(take(), Lines{"toolStatusChange(dragging)"});
    world().release(60, 420);
}

// Unlike a plain spot, which goes on from where it stood, this one returns to frame 1 as soon as a
// new drag begins, before the tool has come near it.
TEST_F(ToolItemTest, AResetWhenAimedSpotStartsOverAtEachDragStart) {
    build(0, CureItemProperty::RESET_WHEN_AIMED, 10);
    pressAndMove(*toolUi, centre(*spotUi));
    world().frames(3);
    moveTo(centre(*spotUi), {20, 20}, 1);
    world().release(20, 20);
    // Makes sure there is progress to lose, as otherwise the check for frame 1 would prove
    // nothing.
    EXPECT_GT(spotUi->currentFrame(), 1);
    world().press(60, 420);
    EXPECT_EQ(spotUi->currentFrame(), 1);
    EXPECT_EQ(spot->status(), CureItemStatus::NORMAL);
    world().release(60, 420);
}

}  // namespace

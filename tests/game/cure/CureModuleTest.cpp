/*
 * Checks how a CureModule ties spots and tools together: by the keys in their instance names, by
 * the flags after the key, and by the tools a tool depends on. Items are added through the module,
 * a tool is dragged onto a spot or the spot's clip is sent to its end, and the resulting events
 * are compared line by line, so their order is part of what is fixed here. Availability is worked
 * out anew when items are added, and several tests rest on which item was added first.
 */
#include <gtest/gtest.h>

#include "engine/core/GameError.h"
#include "game/cure/CureFixture.h"
#include "modules/cure/CureItemProperty.h"
#include "modules/cure/CureName.h"
#include "modules/cure/MCToolItem.h"
#include "modules/cure/ToolItemProperty.h"

namespace {

using tc::CureEvent;
using tc::CureItemProperty;
using tc::CureModule;
using tc::ToolItemProperty;
using Lines = std::vector<std::string>;

class CureModuleTest : public test::CureFixture {
protected:
    // A new module for each test, with no items yet, so keys such as "dirty1_1" can be used again
    // in the next one.
    std::shared_ptr<CureModule> module = std::make_shared<CureModule>();
};

// Follows the full order of events. During play the spot reports before its tool on each frame. At
// the end the module completes before the tool releases the spot, and the tool's own completion
// comes last, once its status is back to dragging.
TEST_F(CureModuleTest, OneWholeDragHeldUntilTheSpotIsCleanReportsInTheAgreedOrder) {
    auto spotUi = spotClip("dirty1_1", 5, 200, 200);
    auto toolUi = toolClip("tool1", 60, 420);
    listen(module);
    auto spot = module->addCureItemUI(spotUi);
    auto tool = module->addToolItemUI(toolUi);
    // Drops whatever the two adds may have reported, as the listener was attached before them.
    take();

    world().press(60, 420);
    EXPECT_EQ(take(), Lines{"toolStatusChange(dragging)"});
    moveTo({60, 420}, centre(*spotUi));
    EXPECT_EQ(take(), (Lines{"dirtyCatched(dirty1_1)", "toolCurrentDirtyChange(dirty1_1)", "toolStatusChange(cleaning)"}));

    // The clip was caught on frame 1 of 5, so four frames bring it to the end and give four pairs
    // of progress lines, the last pair ahead of "dirtyCleaned".
    world().frames(4);
    EXPECT_EQ(take(true), (Lines{"dirtyCleaningProgress(dirty1_1)", "toolCleaningProgress(dirty1_1)", "dirtyCleaningProgress(dirty1_1)",
                                 "toolCleaningProgress(dirty1_1)", "dirtyCleaningProgress(dirty1_1)", "toolCleaningProgress(dirty1_1)",
                                 "dirtyCleaningProgress(dirty1_1)", "toolCleaningProgress(dirty1_1)", "dirtyCleaned(dirty1_1)",
                                 "moduleAllDirtyCleaned", "dirtyReleased(dirty1_1)", "toolCurrentDirtyChange(null)",
                                 "toolStatusChange(dragging)", "toolAllDirtyCleaned(dirty1_1)"}));
    EXPECT_EQ(spot->status(), tc::CureItemStatus::CLEANED);
    EXPECT_EQ(spotUi->currentFrame(), 5);
    EXPECT_TRUE(tool->allTargetCureItemCleaned());

    eng::Point p = centre(*spotUi);
    world().release(p.x, p.y);
    // Letting go changes only the status, since the spot was already released when it became
    // clean. The tool is back at its starting point at once, with no frame run in between.
    EXPECT_EQ(take(), Lines{"toolStatusChange(normal)"});
    EXPECT_EQ(toolUi->x(), 60);
    EXPECT_EQ(toolUi->y(), 420);
}

// A spot's progress is its current frame over its total: frames 2, 3 and 4 of 4 give 0.5, 0.75 and
// 1.0. The tool averages its two targets, so it reports 0.375 first and 0.625 last, although one
// spot is finished by then.
TEST_F(CureModuleTest, ProgressDataIsTheFrameShareOfTheSpotAndTheMeanOfTheTool) {
    auto aUi = spotClip("dirty1_1", 4, 200, 200);
    spotClip("dirty1_2", 4, 40, 40);
    module->addCureItemUI(aUi);
    module->addCureItemUI(stage().child<eng::TimelineClip>("dirty1_2"));
    module->addToolItemUI(toolClip("tool1", 60, 420));
    std::vector<double> spotData, toolData;
    module->addEventListener(CureEvent::DIRTY_CLEANING_PROGRESS, eng::anonymous([&](eng::Event& e) {
                                 spotData.push_back(static_cast<CureEvent&>(e).data().asNumber());
                             }));
    module->addEventListener(CureEvent::TOOL_CLEANING_PROGRESS, eng::anonymous([&](eng::Event& e) {
                                 toolData.push_back(static_cast<CureEvent&>(e).data().asNumber());
                             }));
    pressAndMove(*stage().child<eng::TimelineClip>("tool1"), centre(*aUi));
    world().frames(3);
    EXPECT_EQ(spotData, (std::vector<double>{0.5, 0.75, 1.0}));
    // The other target stands on frame 1 of 4, so the mean starts above 0.
    ASSERT_EQ(toolData.size(), 3u);
    EXPECT_DOUBLE_EQ(toolData[0], (0.5 + 0.25) / 2);
    EXPECT_DOUBLE_EQ(toolData[2], (1.0 + 0.25) / 2);
}

// Letting go does not release the spot: the tool keeps it as its current one and goes on reporting
// its progress until the clip ends.
TEST_F(CureModuleTest, LettingGoEarlyLeavesTheSpotPlayingAndItsEndStillReportsWithoutDragging) {
    auto spotUi = spotClip("dirty1_1", 6, 200, 200);
    auto toolUi = toolClip("tool1", 60, 420);
    listen(module);
    module->addCureItemUI(spotUi);
    auto tool = module->addToolItemUI(toolUi);
    pressAndMove(*toolUi, centre(*spotUi));
    take();
    eng::Point p = centre(*spotUi);
    world().release(p.x, p.y);
    EXPECT_EQ(take(), Lines{"toolStatusChange(normal)"});
    EXPECT_EQ(toolUi->x(), 60);
    EXPECT_EQ(tool->currentCureItem(), module->getCureItemByName("dirty1_1"));

    // Frames 2 to 6 give five progress lines; the sixth world frame adds none.
    world().frames(6);
    auto heard = take(true);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "toolCleaningProgress(dirty1_1)"), 5);
    // Compared with a drag held to the end, there is no "toolStatusChange(dragging)" here, as the
    // tool is already normal and must not fall back into a drag.
    heard = Lines(heard.end() - 4, heard.end());
    EXPECT_EQ(heard, (Lines{"moduleAllDirtyCleaned", "dirtyReleased(dirty1_1)", "toolCurrentDirtyChange(null)", "toolAllDirtyCleaned(dirty1_1)"}));
    EXPECT_EQ(tool->status(), tc::ToolItemStatus::NORMAL);
}

// The fourth name field sets the flag. When the last target is clean the status goes from cleaning
// through dragging and normal to unavailable, and the tool's completion is reported after that.
// The tool is sent home while the pointer is still down.
TEST_F(CureModuleTest, AnUnavailableWhenAllCleanedToolHeldOverItsLastTargetEndsItsDrag) {
    auto spotUi = spotClip("dirty1_1", 3, 200, 200);
    auto toolUi = toolClip("tool1$0$0$0$1", 60, 420);
    listen(module);
    module->addCureItemUI(spotUi);
    auto tool = std::dynamic_pointer_cast<tc::MCToolItem>(module->addToolItemUI(toolUi));
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->propertyValue(), ToolItemProperty::UNAVAILABLE_WHEN_ALL_CLEANED);
    pressAndMove(*toolUi, centre(*spotUi));
    take();
    world().frames(2);
    EXPECT_EQ(take(), (Lines{"dirtyCleaned(dirty1_1)", "moduleAllDirtyCleaned", "dirtyReleased(dirty1_1)", "toolCurrentDirtyChange(null)",
                             "toolStatusChange(dragging)", "toolStatusChange(normal)", "toolStatusChange(unavailable)",
                             "toolAllDirtyCleaned(dirty1_1)"}));
    EXPECT_EQ(toolUi->x(), 60);
    EXPECT_EQ(toolUi->currentFrame(), 2);
    EXPECT_FALSE(toolUi->mouseEnabled());
    // The drag ended by itself, so the real release must report nothing more.
    world().release(10, 10);
    EXPECT_TRUE(take().empty());

    // Made available again it stands on frame 1 and can be dragged.
    tool->setAvailable(true);
    EXPECT_EQ(tool->status(), tc::ToolItemStatus::NORMAL);
    EXPECT_EQ(toolUi->currentFrame(), 1);
    EXPECT_TRUE(toolUi->mouseEnabled());
    world().press(60, 420);
    EXPECT_EQ(tool->status(), tc::ToolItemStatus::DRAGGING);
    // Together with the checks above this fixes the clip's frame for three statuses: 1 for normal,
    // 2 for unavailable and 3 for dragging.
    EXPECT_EQ(toolUi->currentFrame(), 3);
}

// The key is the text before the first "$", and the fields after it are counted from 1. An empty
// field keeps its place, so "$$1" turns on the second. Values such as "true", "01" or a 1 with a
// space beside it leave a field off.
TEST_F(CureModuleTest, InstanceNamesGiveTheKeyAndOnlyFieldsOfExactlyOneSwitchFlagsOn) {
    struct Case {
        std::string name;
        std::string key;
        std::vector<bool> on;  // fields 1..
    };
    const Case cases[] = {
        {"dirty1_1$1", "dirty1_1", {true}},
        {"dirty1_1$0$1", "dirty1_1", {false, true}},
        {"tool3$0$0$0$1", "tool3", {false, false, false, true}},
        {"tool3$true$01$ 1$1 ", "tool3", {false, false, false, false}},
        {"tool3$$1", "tool3", {false, true}},
        {"tool5", "tool5", {false}},
        {"$1", "", {true}},
    };
    for (const auto& c : cases) {
        auto n = tc::CureName::parse(c.name);
        EXPECT_EQ(n.key, c.key) << c.name;
        for (std::size_t i = 0; i < c.on.size(); ++i) EXPECT_EQ(n.field(i + 1), c.on[i]) << c.name << " field " << i + 1;
        // Asking for a field beyond the last one in the name gives false and no error.
        EXPECT_FALSE(n.field(c.on.size() + 1)) << c.name;
    }
}

// Flags from the name and flags passed by the caller end up in one mask. For "tool5$1$0" the first
// field gives 1 and the caller's flag gives 32, so 33 is expected.
TEST_F(CureModuleTest, NameFlagsAreOredWithTheFlagsTheLevelPasses) {
    struct Case {
        std::string name;
        int given;
        int expected;
    };
    const Case spots[] = {
        {"dirty1_1$1", 0, CureItemProperty::AUTO_CLEAN_WHEN_CATCHED},
        {"dirty1_2$0$1", 0, CureItemProperty::RESET_WHEN_CLEANED},
        {"dirty1_3$1$1$1", CureItemProperty::STOP_CLEAN_WHEN_STAY, 1 | 2 | 8},
        {"dirty1_4", CureItemProperty::RESET_WHEN_AIMED, CureItemProperty::RESET_WHEN_AIMED},
    };
    for (const auto& c : spots)
        EXPECT_EQ(module->addCureItemUI(spotClip(c.name, 3, 0, 0), c.given)->propertyValue(), c.expected) << c.name;
    // The name of tool4 turns on both its fifth and its sixth field, yet ZOOM_OUT_WHEN_CATCHED
    // alone is expected.
    const Case tools[] = {
        {"tool1$1", 0, ToolItemProperty::DISAPEAR_WHEN_CATCHED},
        {"tool2$0$1", 0, ToolItemProperty::GO_BACK_WHEN_CLEANED},
        {"tool3$0$0$1", 0, ToolItemProperty::GO_BACK_WHEN_CATCHED},
        {"tool4$0$0$0$0$1$1", 0, ToolItemProperty::ZOOM_OUT_WHEN_CATCHED},
        {"tool5$1$0", ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED, 1 | 32},
    };
    for (const auto& c : tools)
        EXPECT_EQ(module->addToolItemUI(toolClip(c.name, 0, 0), c.given)->propertyValue(), c.expected) << c.name;
    // Items are stored under the key without its fields, so the full instance name with "$" finds
    // nothing.
    EXPECT_TRUE(module->getCureItemByName("dirty1_3"));
    EXPECT_TRUE(module->getToolItemByName("tool4"));
    EXPECT_FALSE(module->getToolItemByName("tool4$0$0$0$0$1$1"));
}

// A tool's prefix is its key with "tool" replaced by "dirty" and "_" added, so "tool1" looks for
// "dirty1_". The underscore keeps "dirty10_1" away from tool1 and "brushes_1" away from brush.
TEST_F(CureModuleTest, ToolsBindTheSpotsWhoseKeysBeginWithTheirDirtyPrefix) {
    struct Case {
        std::string tool;
        std::vector<std::string> targets;
    };
    // The spots are added first, so each tool below finds its targets at the moment it is added.
    // "Dirty1_3" is bound by none of them, because the start of a spot's key has to match in case
    // too.
    for (const char* s : {"dirty1_1", "dirty1_2$1", "dirty10_1", "Dirty1_3", "dirty2_1", "brush_1", "brushes_1", "mytoolBox_1", "mydirtyBox_1"})
        module->addCureItemUI(spotClip(s, 2, 0, 0));
    const Case cases[] = {
        {"tool1", {"dirty1_1", "dirty1_2$1"}},
        {"tool10$1", {"dirty10_1"}},
        {"Tool2", {"dirty2_1"}},
        {"TOOL2b", {}},
        {"brush", {"brush_1"}},
        {"myToolBox", {"mydirtyBox_1"}},
        {"tool7", {}},
    };
    for (const auto& c : cases) {
        auto tool = module->addToolItemUI(toolClip(c.tool, 0, 0));
        std::vector<std::string> names;
        for (const auto& t : tool->targetCureItems()) names.push_back(t->ui()->name());
        EXPECT_EQ(names, c.targets) << c.tool;
    }
    // The word "tool" is found whatever its case, as in "Tool2", but the rest of the key keeps its
    // own case. No spot here begins with "dirty2b_", hence the empty list for this tool above.
    EXPECT_EQ(tc::CureName::targetPrefix("TOOL2b"), "dirty2b_");
}

// The name fields do not make a key different: "dirty1_1$1" clashes with "dirty1_1". The first
// spot stays registered and the tool keeps its single target, so a refused spot leaves no trace in
// either. A null clip is answered with null and does not throw.
TEST_F(CureModuleTest, ASecondSpotUnderTheSameKeyThrowsAndIsNotBound) {
    auto first = module->addCureItemUI(spotClip("dirty1_1", 3, 0, 0));
    auto tool = module->addToolItemUI(toolClip("tool1", 0, 0));
    auto again = spotClip("dirty1_1$1", 3, 0, 0);
    try {
        module->addCureItemUI(again);
        FAIL() << "no error";
    } catch (const eng::GameError& e) {
        EXPECT_EQ(std::string(e.what()), "存在相同命名的护理元素:dirty1_1");
    }
    EXPECT_EQ(module->getCureItemByName("dirty1_1"), first);
    EXPECT_EQ(tool->targetCureItems().size(), 1u);
    EXPECT_EQ(module->addCureItemUI(nullptr), nullptr);
    EXPECT_EQ(module->addToolItemUI(nullptr), nullptr);
    EXPECT_EQ(module->getCureItemByName("nothing"), nullptr);
    EXPECT_EQ(module->getToolItemByName("nothing"), nullptr);
}

// Unlike spots, tools may share a key. A lookup then gives the later one, but the earlier tool can
// still be dragged and its events still go out through the module.
TEST_F(CureModuleTest, ASecondToolUnderTheSameKeyTakesThePlaceAndTheFirstStillReports) {
    auto spotUi = spotClip("dirty1_1", 3, 200, 200);
    module->addCureItemUI(spotUi);
    auto firstUi = toolClip("tool1", 60, 420);
    auto first = module->addToolItemUI(firstUi);
    auto second = module->addToolItemUI(toolClip("tool1$1", 300, 420));
    EXPECT_EQ(module->getToolItemByName("tool1"), second);
    listen(module);
    world().press(60, 420);
    EXPECT_EQ(take(), Lines{"toolStatusChange(dragging)"});
    world().release(60, 420);
}

// A dependency is given by key and linked when a tool of that key is added. Until then it does not
// count, so tool2 starts out normal with an empty list and becomes unavailable only when tool1
// arrives.
TEST_F(CureModuleTest, ItemsAddedInAnyOrderAreBoundAndLinked) {
    // Tool before its spots, dependency named before the tool it names exists.
    auto tool2 = module->addToolItemUI(toolClip("tool2", 100, 420), 0, {"tool1"});
    EXPECT_EQ(tool2->status(), tc::ToolItemStatus::NORMAL);
    EXPECT_TRUE(tool2->dependToolItems().empty());
    module->addCureItemUI(spotClip("dirty2_1", 3, 200, 100));
    EXPECT_EQ(tool2->targetCureItems().size(), 1u);
    auto tool1 = module->addToolItemUI(toolClip("tool1", 60, 420));
    ASSERT_EQ(tool2->dependToolItems().size(), 1u);
    EXPECT_EQ(tool2->dependToolItems()[0], tool1);
    // tool1 has no targets yet, so it never finishes and tool2 waits.
    EXPECT_EQ(tool2->status(), tc::ToolItemStatus::UNAVAILABLE);
    auto spot = module->addCureItemUI(spotClip("dirty1_1", 3, 200, 200));
    EXPECT_EQ(tool1->targetCureItems(), std::vector<tc::CureItemPtr>{spot});
    // Now tool1 has a target, but one that is not clean, so tool2 goes on waiting.
    EXPECT_EQ(tool2->status(), tc::ToolItemStatus::UNAVAILABLE);
}

// tool2 is held on frame 2 until tool1 has cleaned its only target. It is freed right after tool1
// reports completion, while tool1 is still in the player's hand.
TEST_F(CureModuleTest, ADependentToolIsFreedWhenItsDependencyHasCleanedAllItsTargets) {
    auto spot1 = spotClip("dirty1_1", 3, 200, 200);
    auto spot2 = spotClip("dirty2_1", 3, 200, 60);
    auto tool1Ui = toolClip("tool1", 60, 420);
    auto tool2Ui = toolClip("tool2", 160, 420);
    module->addCureItemUI(spot1);
    module->addCureItemUI(spot2);
    module->addToolItemUI(tool1Ui);
    auto tool2 = module->addToolItemUI(tool2Ui, 0, {"tool1"});
    EXPECT_EQ(tool2->status(), tc::ToolItemStatus::UNAVAILABLE);
    EXPECT_EQ(tool2Ui->currentFrame(), 2);

    // Pressing the unavailable tool does nothing.
    listen(module);
    world().tap(160, 420);
    EXPECT_TRUE(take().empty());

    pressAndMove(*tool1Ui, centre(*spot1));
    world().frames(2);
    auto heard = take();
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[heard.size() - 2], "toolAllDirtyCleaned(dirty1_1)");
    EXPECT_EQ(heard.back(), "toolStatusChange(normal)");
    EXPECT_EQ(tool2->status(), tc::ToolItemStatus::NORMAL);
    EXPECT_EQ(tool2Ui->currentFrame(), 1);
    // Ends the drag of tool1 before tool2 is pressed.
    world().release(10, 10);
    world().press(160, 420);
    EXPECT_EQ(tool2->status(), tc::ToolItemStatus::DRAGGING);
}

// The spot added last belongs to neither tool nor target here, yet its add makes the tool
// available again. A level that switches a tool off with setAvailable(false) therefore has to do
// it after its last add.
TEST_F(CureModuleTest, EveryAddRechecksAvailabilityAndUndoesTheLevelsSetAvailable) {
    module->addCureItemUI(spotClip("dirty1_1", 3, 200, 200));
    auto tool = module->addToolItemUI(toolClip("tool1", 60, 420));
    tool->setAvailable(false);
    EXPECT_EQ(tool->status(), tc::ToolItemStatus::UNAVAILABLE);
    module->addCureItemUI(spotClip("dirty9_1", 3, 0, 0));
    EXPECT_EQ(tool->status(), tc::ToolItemStatus::NORMAL);
}

// Having no targets does not count as having cleaned them all, so a dependant would wait for good.
// Calling setAvailable(true) on it frees it without its dependency being met.
TEST_F(CureModuleTest, AToolWithoutTargetsIsDraggableButKeepsItsDependantWaitingUntilSetAvailable) {
    auto loneUi = toolClip("tool1", 60, 420);
    auto lone = module->addToolItemUI(loneUi);
    module->addCureItemUI(spotClip("dirty2_1", 3, 200, 200));
    auto dependant = module->addToolItemUI(toolClip("tool2", 160, 420), 0, {"tool1"});
    // The tool ends up over "dirty2_1" but catches nothing, since a tool takes hold only of its
    // own targets.
    pressAndMove(*loneUi, {200, 200});
    EXPECT_EQ(lone->status(), tc::ToolItemStatus::DRAGGING);
    EXPECT_EQ(lone->currentCureItem(), nullptr);
    world().release(200, 200);
    EXPECT_FALSE(lone->allTargetCureItemCleaned());
    EXPECT_EQ(dependant->status(), tc::ToolItemStatus::UNAVAILABLE);
    dependant->setAvailable(true);
    EXPECT_EQ(dependant->status(), tc::ToolItemStatus::NORMAL);
}

// While a tool is dragging or cleaning, setAvailable changes nothing in either direction. The spot
// has 30 frames so that it is still being cleaned at the last check.
TEST_F(CureModuleTest, SetAvailableOnlyMovesBetweenNormalAndUnavailable) {
    auto spotUi = spotClip("dirty1_1", 30, 200, 200);
    auto toolUi = toolClip("tool1", 60, 420);
    module->addCureItemUI(spotUi);
    auto tool = module->addToolItemUI(toolUi);
    world().press(60, 420);
    tool->setAvailable(true);
    EXPECT_EQ(tool->status(), tc::ToolItemStatus::DRAGGING);
    pressAndMove(*toolUi, centre(*spotUi));
    EXPECT_EQ(tool->status(), tc::ToolItemStatus::CLEANING);
    tool->setAvailable(false);
    EXPECT_EQ(tool->status(), tc::ToolItemStatus::CLEANING);
}

// Completion needs at least one spot and every spot clean. It is announced at each arrival that
// finds this true, so a spot with the reset flag can bring it about more than once.
TEST_F(CureModuleTest, AModuleWithoutSpotsNeverCompletesAndASpotCleanedAgainCompletesItAgain) {
    int completions = 0;
    module->addEventListener(CureEvent::MODULE_ALL_DIRTY_CLEANED, eng::anonymous([&](eng::Event&) { ++completions; }));
    module->addToolItemUI(toolClip("tool1", 60, 420));
    world().frames(5);
    EXPECT_EQ(completions, 0);

    auto resetUi = spotClip("dirty1_1$0$1", 4, 200, 200);
    auto plainUi = spotClip("dirty1_2", 4, 40, 40);
    auto again = module->addCureItemUI(resetUi);
    module->addCureItemUI(plainUi);
    plainUi->gotoAndStop(4);  // the level sends a spot to its end: cleaned with no tool
    EXPECT_EQ(completions, 0);
    resetUi->gotoAndStop(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(again->cleanedTimes(), 1);
    EXPECT_EQ(resetUi->currentFrame(), 1);
    EXPECT_TRUE(again->cleaned());

    // Caught again and on a middle frame it holds completion back; its next end completes again.
    resetUi->gotoAndStop(2);
    // After its reset the spot counts as clean while it stands on frame 1, but not on a frame
    // between the first and the last.
    EXPECT_FALSE(again->cleaned());
    resetUi->gotoAndStop(4);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(again->cleanedTimes(), 2);
}

// Copies an event through clone() and reads back each field, since a copy that lost its spot or
// tool would leave a listener with nothing to act on.
TEST_F(CureModuleTest, AnEventCopyKeepsItsSpotToolAndData) {
    auto spot = module->addCureItemUI(spotClip("dirty1_1", 3, 0, 0));
    auto tool = module->addToolItemUI(toolClip("tool1", 0, 0));
    CureEvent e(CureEvent::TOOL_CLEANING_PROGRESS, spot, tool, 0.5);
    auto copy = std::static_pointer_cast<CureEvent>(e.clone());
    EXPECT_EQ(copy->type(), "toolCleaningProgress");
    EXPECT_EQ(copy->cureItem(), spot);
    EXPECT_EQ(copy->toolItem(), tool);
    EXPECT_EQ(copy->data().asNumber(), 0.5);
    EXPECT_FALSE(copy->bubbles());
    // The module re-sends the spot's own events with the same fields.
    tc::CureItemPtr heardSpot;
    module->addEventListener(CureEvent::DIRTY_CLEANED, eng::anonymous([&](eng::Event& ev) { heardSpot = static_cast<CureEvent&>(ev).cureItem(); }));
    spot->ui()->gotoAndStop(3);
    EXPECT_EQ(heardSpot, spot);
}

}  // namespace

namespace {

// Adding a target rechecks the tool, as in the test of setAvailable above, but here the status is
// normal before and after. With no change of status the input switch must not be set again, or the
// tool could be dragged before the level lets it go.
TEST_F(CureModuleTest, ARegistrationThatLeavesAToolsStatusAsItWasLeavesItsInputAndFrameAlone) {
    auto toolUi = toolClip("tool1", 60, 420);
    module->addToolItemUI(toolUi);
    // The level holds a tool back until it has slid in.
    toolUi->setInputEnabled(false);
    module->addCureItemUI(spotClip("dirty1_1", 5, 200, 200));
    EXPECT_FALSE(toolUi->mouseEnabled());
    world().press(60, 420);
    EXPECT_EQ(module->getToolItemByName("tool1")->status(), tc::ToolItemStatus::NORMAL) << "no drag starts";
    world().release(60, 420);
}

}  // namespace

/*
 * Checks how a draggable tool behaves from press to release: what moves it, where it ends up and
 * which events go out. SetUp lays out a tray with the tool in it, attach() hangs the behaviour on
 * the tool, and simulated pointer input through world then drives it. The listeners set by
 * attach() write into log, along with the tool's position and parent at that moment. One
 * comparison of log therefore covers both the order of the events and the state in which they were
 * sent.
 */
#include <gtest/gtest.h>

#include "engine/anim/TweenManager.h"
#include "game/property/PropertyFixture.h"
#include "property/PropertyEvent.h"
#include "property/core/DragableProperty.h"

namespace {

using tc::DragableProperty;
using tc::PropertyEvent;
using tc::PropertyManager;

// A tray on the stage holding one tool, as a level lays them out.
class DragablePropertyTest : public test::PropertyFixture {
protected:
    void SetUp() override {
        PropertyFixture::SetUp();
        tray = box(10, 10, 20, 300);
        box(30, 30, 0, 0, tray.get());  // something else in the tray, below the tool
        // Added after the other box, so the tool starts as the tray's last child. The
        // move-to-stage test expects it back at that index.
        tool = box(40, 40, 50, 10, tray.get());
    }
    // Registers a new behaviour for the tool under the given key and logs its start and release
    // events. With moveToStage the tool rides on the stage instead of in its tray; with
    // releaseAndBack it returns to where it was picked up.
    std::shared_ptr<DragableProperty> attach(bool moveToStage, bool releaseAndBack, const std::string& key = "drag") {
        auto drag = std::make_shared<DragableProperty>(moveToStage, releaseAndBack, eng::Value("tool1"));
        PropertyManager::addProperty(tool, drag, key);
        drag->addEventListener(PropertyEvent::DRAG_START, eng::on(drag.get(), "start", [this](eng::Event&) { log.push_back("start"); }));
        drag->addEventListener(PropertyEvent::DRAG_RELEASE, eng::on(drag.get(), "release", [this](eng::Event&) {
                                   // Position and parent are read inside the handler, so the entry
                                   // tells whether the tool had already gone back when the event
                                   // was sent.
                                   log.push_back("release@" + std::to_string(int(tool->x())) + "," + std::to_string(int(tool->y())) +
                                                 (tool->parent() == tray ? " in tray" : " elsewhere"));
                               }));
        return drag;
    }
    // The tool's centre on the stage: (20 + 50 + 20, 300 + 10 + 20).
    static constexpr double CX = 90, CY = 330;

    std::shared_ptr<eng::Sprite> tray, tool;
    std::vector<std::string> log;
};

TEST_F(DragablePropertyTest, TheToolFollowsThePointerAndJumpsBackOnReleaseWhenAskedTo) {
    auto drag = attach(false, true);
    world.press(CX - 10, CY + 5);
    EXPECT_TRUE(drag->isDragging());
    world.move(CX + 15, CY + 5);
    world.move(CX + 40, CY - 20);
    // The tool moves by the pointer's distance from the press, wherever it was grabbed: from (80,
    // 335) to (130, 310) is +50 and -25, which takes it from (50, 10) to (100, -15).
    EXPECT_DOUBLE_EQ(tool->x(), 100);
    EXPECT_DOUBLE_EQ(tool->y(), -15);
    world.release(CX + 40, CY - 20);
    EXPECT_FALSE(drag->isDragging());
    // The jump back comes before the release event, so a handler sees 50,10 and not the drop
    // position 100,-15.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "release@50,10 in tray"}));
    EXPECT_EQ(drag->dragData().asText(), "tool1");
}

TEST_F(DragablePropertyTest, WithoutGoBackTheToolStaysWhereItWasDropped) {
    attach(false, false);
    world.press(CX, CY);
    world.move(CX + 50, CY);
    world.release(CX + 50, CY);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "release@100,10 in tray"}));
}

TEST_F(DragablePropertyTest, AReleaseOutsideTheWindowOrALostFocusEndsTheDrag) {
    auto drag = attach(false, true);
    world.press(CX, CY);
    world.move(CX + 30, CY);
    // This point lies left of the stage and below it, so the release does not happen over the
    // tool. The drag has to end all the same.
    world.release(-20, 700);
    EXPECT_FALSE(drag->isDragging());
    // Pressing the old centre again works because the tool has gone back there after the first
    // drag.
    world.press(CX, CY);
    world.move(CX + 30, CY + 30);
    world.stage().focusLost();
    EXPECT_FALSE(drag->isDragging());
    EXPECT_EQ(log, (std::vector<std::string>{"start", "release@50,10 in tray", "start", "release@50,10 in tray"}));
    // The pointer moving on afterwards does not carry the tool along.
    world.move(CX + 90, CY + 60);
    EXPECT_DOUBLE_EQ(tool->x(), 50);
}

TEST_F(DragablePropertyTest, StoppingFromCodeEndsTheDragOnceAndTheLaterReleaseSendsNothing) {
    auto drag = attach(false, true);
    // With no drag running, stopping does nothing and sends no release event.
    drag->stopDragging(true);
    EXPECT_TRUE(log.empty());
    world.press(CX, CY);
    world.move(CX + 20, CY + 20);
    // The argument decides about going back and overrules the constructor's true: the tool stays
    // at 50 + 20, 10 + 20. The pointer is still down here, so the later move and release must find
    // no drag to continue or to end a second time.
    drag->stopDragging(false);
    world.move(CX + 60, CY + 60);
    world.release(CX + 60, CY + 60);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "release@70,30 in tray"}));
}

TEST_F(DragablePropertyTest, WithMoveToStageTheToolRidesOnTheStageUnderThePointerAndReturnsOnTop) {
    attach(true, true);
    world.press(CX - 5, CY + 5);
    EXPECT_EQ(tool->parent().get(), &world.stage());
    EXPECT_EQ(world.stage().getChildIndex(tool.get()), world.stage().numChildren() - 1);
    // In this mode the tool's origin is put on the pointer at the press itself, before any move.
    // The offset at which it was grabbed is not kept, unlike in a drag inside the tray.
    EXPECT_DOUBLE_EQ(tool->x(), CX - 5);
    EXPECT_DOUBLE_EQ(tool->y(), CY + 5);
    world.move(200, 100);
    EXPECT_DOUBLE_EQ(tool->x(), 200);
    EXPECT_DOUBLE_EQ(tool->y(), 100);
    world.release(200, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "release@50,10 in tray"}));
    // Going back restores the parent as well as the position, and puts the tool above its
    // siblings.
    EXPECT_EQ(tray->getChildIndex(tool.get()), tray->numChildren() - 1);
}

TEST_F(DragablePropertyTest, TheTargetHearsTheDragEventsBeforeTheBehavioursListeners) {
    auto drag = attach(false, true);
    tool->addEventListener(PropertyEvent::DRAG_START, eng::on(tool.get(), "t", [&](eng::Event&) { log.push_back("target start"); }));
    tool->addEventListener(PropertyEvent::DRAG_RELEASE, eng::on(tool.get(), "t2", [&](eng::Event&) { log.push_back("target release"); }));
    // A press and release without any move still sends both events, on the target first and then
    // on the behaviour.
    world.tap(CX, CY);
    EXPECT_EQ(log, (std::vector<std::string>{"target start", "start", "target release", "release@50,10 in tray"}));
}

TEST_F(DragablePropertyTest, AttachingAgainDuringADragKeepsTheDragAndASingleListener) {
    auto drag = attach(false, true);
    // Attaches the same behaviour to the same tool from inside its own start event, that is, while
    // the drag is being set up. No key is given this time.
    drag->addEventListener(PropertyEvent::DRAG_START, eng::on(drag.get(), "again", [&](eng::Event&) { PropertyManager::addProperty(tool, drag); }));
    world.press(CX, CY);
    world.move(CX + 30, CY);
    EXPECT_TRUE(drag->isDragging());
    EXPECT_DOUBLE_EQ(tool->x(), 80);
    world.release(CX + 30, CY);
    world.press(CX, CY);
    world.release(CX, CY);
    // Two presses must give two entries. A second press listener left by the repeated attaching
    // would log more, and a second registration would show in the manager's size.
    EXPECT_EQ(std::count(log.begin(), log.end(), "start"), 2);
    EXPECT_EQ(PropertyManager::current()->size(), 1u);
}

TEST_F(DragablePropertyTest, DisposalDuringADragSendsTheToolBackAndEndsItsPresses) {
    auto drag = attach(false, true);
    bool targetHeard = false;
    tool->addEventListener(PropertyEvent::DRAG_RELEASE, eng::on(tool.get(), "t", [&](eng::Event&) { targetHeard = true; }));
    world.press(CX, CY);
    world.move(CX + 30, CY + 30);
    // Removing the behaviour in mid-drag ends the drag as a release would: the tool goes back
    // first, then the target and the behaviour's listeners hear the release event. The data is
    // dropped as well.
    PropertyManager::removeProperty("drag");
    EXPECT_TRUE(targetHeard);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "release@50,10 in tray"}));
    EXPECT_TRUE(drag->dragData().isNone());
    // The pointer is still down from before the removal. Neither the rest of that gesture nor a
    // new press may move the tool or add to log.
    world.move(CX + 60, CY + 60);
    world.release(CX + 60, CY + 60);
    world.press(CX, CY);
    world.move(CX + 60, CY);
    EXPECT_DOUBLE_EQ(tool->x(), 50);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(DragablePropertyTest, AReattachFromTheReleaseOfADisposalStillEndsUnattached) {
    auto drag = attach(false, true);
    // The release event sent during the removal tries to attach the behaviour again. The removal
    // has to win, leaving no target and an empty manager, or the behaviour would survive its own
    // disposal.
    drag->addEventListener(PropertyEvent::DRAG_RELEASE, eng::on(drag.get(), "re", [&](eng::Event&) { PropertyManager::addProperty(tool, drag); }));
    world.press(CX, CY);
    PropertyManager::removeProperty("drag");
    EXPECT_EQ(drag->ui(), nullptr);
    EXPECT_EQ(PropertyManager::current()->size(), 0u);
    world.release(CX, CY);
    world.press(CX, CY);
    EXPECT_FALSE(drag->isDragging());
}

TEST_F(DragablePropertyTest, TweensStillRunningOnTheToolAreFinishedWhenTheDragEnds) {
    attach(false, true);
    eng::TweenManager::instance().to(tool, 2.0, {{"alpha", 0.25}});
    world.press(CX, CY);
    world.advance(300);
    // Only 300 ms of the 2 s fade have passed. Ending the drag takes the tween to its end value,
    // 0.25, rather than stopping it halfway.
    world.release(CX, CY);
    EXPECT_DOUBLE_EQ(tool->alpha(), 0.25);
}

TEST_F(DragablePropertyTest, APressOnAToolOffTheStageIsIgnored) {
    auto drag = attach(false, true);
    world.stage().removeChild(tray);
    eng::MouseEvent down(eng::MouseEvent::MOUSE_DOWN, 0, 0);
    // The event is dispatched by hand because a pointer press on the stage cannot reach a tool
    // that is no longer on it.
    tool->dispatchEvent(down);
    EXPECT_FALSE(drag->isDragging());
    EXPECT_TRUE(log.empty());
}

TEST_F(DragablePropertyTest, AZoomingDragGrowsTheToolAndGivesItBackItsSize) {
    auto drag = std::make_shared<DragableProperty>(false, true, eng::Value(), true);
    PropertyManager::addProperty(tool, drag);
    world.press(CX, CY);
    world.advance(400);
    // The zoom grows the tool by 1.3, so 40 becomes 52 once it has run its course.
    EXPECT_NEAR(tool->width(), 52, 1e-6);
    world.release(CX, CY);
    EXPECT_NEAR(tool->width(), 40, 1e-6);
    // Released while the zoom still runs: the recorded size wins.
    world.press(CX, CY);
    world.advance(100);
    world.release(CX, CY);
    // After 100 ms the tool is somewhere between 40 and 52. Going back to the size noted at the
    // press keeps repeated short drags from adding up.
    EXPECT_NEAR(tool->width(), 40, 1e-6);
    EXPECT_NEAR(tool->height(), 40, 1e-6);
}

}  // namespace

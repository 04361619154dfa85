/*
 * Drags tools off a strip and checks that the patient grows while a tool is held and shrinks back
 * afterwards, with the strip closed to input until the shrinking ends. Each test first calls
 * build, which puts patient, spot and strip on the stage, registers both tools with a cure module
 * and lets the zoom listen to that module. From there tool status changes drive everything: a drag
 * or a drop alters the status, the zoom reacts, and advancing the world's clock plays the change
 * of size.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Sprite.h"
#include "game/cure/CureFixture.h"
#include "levels/common/PatientZoom.h"
#include "modules/cure/ToolItemProperty.h"
#include "modules/cure/ToolItemStatus.h"

namespace {

using tc::ToolItemProperty;

// A patient (100 by 200 at (100, 100)) with one spot on it, and a strip of two tools at the
// bottom: "tool1" hides when it catches the spot, "tool2" only lies over its own (missing) spots.
class PatientZoomTest : public test::CureFixture {
protected:
    // Has to run before anything else in a test, because the shared members are null until then.
    // The figures are an argument, since the amount and the timing of the zoom differ between
    // tests.
    void build(const tc::PatientZoomFigures& figures) {
        patient = std::make_shared<eng::Sprite>();
        patient->graphics().beginFill(0xffccaa);
        patient->graphics().drawRect(0, 0, 100, 200);
        patient->setX(100);
        patient->setY(100);
        stage().addChild(patient);
        spot = spotClip("dirty1_1", 10, 20, 20, 60, 40, patient.get());
        strip = std::make_shared<eng::Sprite>();
        strip->setY(420);
        stage().addChild(strip);
        auto t1 = toolClip("tool1", 60, 40, 30, strip.get());
        auto t2 = toolClip("tool2", 200, 40, 30, strip.get());
        module = std::make_shared<tc::CureModule>();
        module->showTip = false;
        module->addCureItemUI(spot);
        tool1 = module->addToolItemUI(t1, ToolItemProperty::HIDE_UNTILL_CLEANED_WHEN_CATCHED);
        tool2 = module->addToolItemUI(t2);
        zoom = std::make_shared<tc::PatientZoom>(figures, patient, strip);
        zoom->listen(module);
    }
    // Both flags matter: the first covers the strip itself, the second the tools that are its
    // children. One of them being off already counts as closed.
    bool stripTakesInput() const { return strip->mouseEnabled() && strip->mouseChildren(); }
    void liftAndDrop(const tc::ToolItemPtr& tool, eng::Point to) {
        pressAndMove(*tool->ui(), to);
        world().release();
        world().frames(1);
    }

    std::shared_ptr<eng::Sprite> patient, strip;
    std::shared_ptr<eng::TimelineClip> spot;
    std::shared_ptr<tc::CureModule> module;
    tc::ToolItemPtr tool1, tool2;
    std::shared_ptr<tc::PatientZoom> zoom;
};

TEST_F(PatientZoomTest, ADragZoomsThePatientInAndTheReleaseBack) {
    build(tc::PatientZoom::ZL01);
    pressAndMove(*tool2->ui(), {300, 300}, 2);
    EXPECT_TRUE(zoom->zoomed());
    EXPECT_FALSE(stripTakesInput());
    world().advance(250);
    EXPECT_NEAR(patient->scaleX(), 1.1, 1e-9);
    EXPECT_NEAR(patient->scaleY(), 1.1, 1e-9);

    world().release();
    world().frames(1);
    // The flag drops with the release, while the size and the strip follow later: 250 ms more
    // bring the patient from 1.1 times back to 100 by 200.
    EXPECT_FALSE(zoom->zoomed());
    EXPECT_FALSE(stripTakesInput()) << "the strip waits for the end of the zoom back";
    world().advance(250);
    EXPECT_NEAR(patient->width(), 100, 1e-9);
    EXPECT_NEAR(patient->height(), 200, 1e-9);
    EXPECT_TRUE(stripTakesInput());
}

TEST_F(PatientZoomTest, WhileZoomingBackTheStripTakesNoPress) {
    build(tc::PatientZoom::ZL01);
    liftAndDrop(tool2, {300, 300});
    world().frames(1);
    // Aims at the origin of tool1 in stage coordinates. Only single frames have passed since the
    // drop, so the strip is still closed and the press must not start a drag.
    world().press(tool1->ui()->localToGlobal({0, 0}).x, tool1->ui()->localToGlobal({0, 0}).y);
    world().frames(1);
    EXPECT_EQ(tool1->status(), tc::ToolItemStatus::NORMAL);
    world().release();
    world().advance(300);
    pressAndMove(*tool1->ui(), {300, 300}, 2);
    EXPECT_EQ(tool1->status(), tc::ToolItemStatus::DRAGGING);
    EXPECT_TRUE(zoom->zoomed());
}

TEST_F(PatientZoomTest, AToolThatHidesAtTheCatchEndsTheZoomThere) {
    build(tc::PatientZoom::ZL01);
    // The pointer stays down when the tool reaches the spot, so the zoom has to end through the
    // change of status and not through a release.
    pressAndMove(*tool1->ui(), centre(*spot), 6);
    EXPECT_FALSE(tool1->ui()->visible());
    EXPECT_FALSE(zoom->zoomed()) << "the hidden tool is normal again at once";
    EXPECT_TRUE(spot->isPlaying());
    world().release();
    world().advance(400);
    EXPECT_NEAR(patient->scaleX(), 1, 1e-9);
}

TEST_F(PatientZoomTest, TheSameStatusTwiceAndUnavailableChangeNothing) {
    build(tc::PatientZoom::ZL01);
    auto said = [&](const tc::ToolItemPtr& tool) {
        tc::CureEvent e(tc::CureEvent::TOOL_STATUS_CHANGE, nullptr, tool);
        module->dispatchEvent(e);
    };
    tool2->setAvailable(false);
    EXPECT_EQ(zoom->lastStatus(), tc::ToolItemStatus::UNAVAILABLE);
    EXPECT_FALSE(zoom->zoomed());
    // Repeats the event while tool2 is still UNAVAILABLE, so the zoom hears the same status a
    // second time.
    said(tool2);
    tool2->setAvailable(true);
    EXPECT_FALSE(zoom->zoomed());
    world().advance(300);
    EXPECT_NEAR(patient->scaleX(), 1, 1e-9);
    EXPECT_TRUE(stripTakesInput());
}

TEST_F(PatientZoomTest, OnlyTheToolsThatCountZoomWithTheirOwnFigures) {
    build(tc::PatientZoom::ZL06);
    zoom->counts = [](const tc::ToolItem& tool) { return tool.ui()->name() == "tool1"; };
    pressAndMove(*tool2->ui(), {300, 300}, 2);
    EXPECT_FALSE(zoom->zoomed());
    EXPECT_TRUE(zoom->lastStatus().empty()) << "a tool that does not count leaves no status behind";
    world().release();
    world().frames(1);

    pressAndMove(*tool1->ui(), {300, 300}, 2);
    world().advance(650);
    EXPECT_NEAR(patient->scaleX(), 1.2, 1e-9);
    world().release();
    world().frames(1);
    // 450 ms fall just short of the zoom back and the next 100 ms pass its end, which brackets the
    // moment the strip opens.
    world().advance(450);
    EXPECT_FALSE(stripTakesInput()) << "the ZL06 zoom back takes half a second";
    world().advance(100);
    EXPECT_TRUE(stripTakesInput());
    EXPECT_NEAR(patient->width(), 100, 1e-9);
}

}  // namespace

/*
 * Moves the pointer over a stage and checks how a patient's pupils, brow and mouth respond.
 * build() assembles the eyes, hands them to a PatientEyes and lets it listen to the stage, after
 * which a pointer move is enough to trigger the look. The remaining tests cover the end of
 * listening and patients whose eyes are missing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/MouseEvent.h"
#include "levels/common/PatientEyes.h"
#include "support/TestWorld.h"

namespace {

// An eye container at (100, 100) on the stage whose right eye area stands at (rx, 0), the left
// one 40 units further left; a brow and a mouth beside them.
class PatientEyesTest : public ::testing::Test {
protected:
    void build(double rx) {
        eyes = std::make_shared<eng::Sprite>();
        eyes->setX(100);
        eyes->setY(100);
        // Both areas call their pupil "eye", so a pupil has to be looked up through its area.
        for (auto [name, x] : {std::pair{"eye_right", rx}, std::pair{"eye_left", rx - 40}}) {
            auto area = std::make_shared<eng::Sprite>();
            area->setName(name);
            area->setX(x);
            auto pupil = std::make_shared<eng::Shape>();
            pupil->setName("eye");
            area->addChild(pupil);
            eyes->addChild(area);
        }
        world.stage().addChild(eyes);
        // Brow and mouth are not put on the stage; the tests read only their y.
        brow = std::make_shared<eng::Sprite>();
        mouth = std::make_shared<eng::Sprite>();
        look = std::make_shared<tc::PatientEyes>(eyes, "eye_left", "eye_right", 5, 5);
        look->setBrowAndMouth(brow, mouth);
        look->listen(world.stagePtr());
    }
    eng::DisplayObjectPtr pupil(const char* area) const { return eyes->child<eng::Container>(area)->getChildByName("eye"); }

    test::TestWorld world;
    std::shared_ptr<eng::Sprite> eyes, brow, mouth;
    std::shared_ptr<tc::PatientEyes> look;
};

struct LookCase {
    const char* what;
    double rx;
    double pointerX, pointerY;
    double pupilX, pupilY, browY, mouthY;
};

TEST_F(PatientEyesTest, PupilsBrowAndMouthFollowThePointer) {
    const double h = 5 / std::sqrt(2.0);
    // The look is a direction of length 1: pupils move 5 times it, the brow -3 times and the mouth
    // 2 times its vertical part. In the last row the direction is (100, -30) over the root of
    // 10900, about 104.4, giving pupils near (4.79, -1.44), brow 0.86 and mouth -0.57.
    const LookCase cases[] = {
        {"straight below", 0, 100, 200, 0, 5, -3, 2},
        {"to the right", 0, 200, 100, 5, 0, 0, 0},
        {"up and left", 0, 0, 0, -h, -h, 3 / std::sqrt(2.0), -2 / std::sqrt(2.0)},
        // The right eye's own place enters crossed: its x weighs on the up-down look.
        {"right of an eye that stands at x 30", 30, 230, 100, 500 / std::sqrt(10900.0), -150 / std::sqrt(10900.0),
         90 / std::sqrt(10900.0), -60 / std::sqrt(10900.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes the previous row's eyes off the stage; build() then makes fresh parts, so offsets
        // from one row cannot carry into the next.
        world.stage().removeChildren();
        build(c.rx);
        world.move(c.pointerX, c.pointerY);
        // Both pupils get the same offset, although the left eye stands 40 units away, because the
        // direction is measured from the right one.
        for (const char* area : {"eye_left", "eye_right"}) {
            EXPECT_NEAR(pupil(area)->x(), c.pupilX, 1e-9) << area;
            EXPECT_NEAR(pupil(area)->y(), c.pupilY, 1e-9) << area;
        }
        EXPECT_NEAR(brow->y(), c.browY, 1e-9);
        EXPECT_NEAR(mouth->y(), c.mouthY, 1e-9);
    }
}

TEST_F(PatientEyesTest, AfterTheReleaseTheStageHasNoListenerAndTheEyesStayPut) {
    build(0);
    world.move(200, 100);
    ASSERT_TRUE(look->listening());
    look->release();
    EXPECT_FALSE(look->listening());
    EXPECT_FALSE(world.stage().hasEventListener(eng::MouseEvent::MOUSE_MOVE));
    // A listening pair would now look straight down, to (0, 5). Staying at (5, 0) shows that the
    // last look is kept and not set back to the centre.
    world.move(100, 300);
    EXPECT_NEAR(pupil("eye_right")->x(), 5, 1e-9);
    EXPECT_NEAR(pupil("eye_right")->y(), 0, 1e-9);
}

TEST_F(PatientEyesTest, APatientWithoutEyesDoesNotLook) {
    auto blank = std::make_shared<eng::Sprite>();
    world.stage().addChild(blank);
    // One patient has a container without eye areas, the other no container at all. lookAt is
    // called directly, so no listener is needed to reach the missing parts.
    tc::PatientEyes none(blank, "eye_left", "eye_right", 5, 5);
    tc::PatientEyes nothing(nullptr, "eye_left", "eye_right", 5, 5);
    EXPECT_NO_THROW(none.lookAt(10, 10));
    EXPECT_NO_THROW(nothing.lookAt(10, 10));
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Sprite.h"
#include "game/cure/CureFixture.h"
#include "levels/common/DoctorDialog.h"

namespace {

using tc::DoctorDialog;

// A doctor drawn above and right of its origin, 80 by 120, with its speech box, OK button and
// a three-sentence clip.
class DoctorDialogTest : public test::CureFixture {
protected:
    // The child names are the contract with the dialog and with the tests: dialogBox holds okBtn
    // and juMc, while checkMc1 hangs on the doctor itself and is later named as tickClip. Both
    // timeline clips are stopped, so a later frame change or a playing state comes from the
    // dialog. The button reaches x 120, beyond the 80 wide body, so the tests compare with the
    // measured width and not with 80.
    std::shared_ptr<DoctorDialog> makeDoctor(const tc::DoctorVariant& variant) {
        auto doctor = std::make_shared<eng::Sprite>();
        doctor->graphics().beginFill(0xffffff);
        doctor->graphics().drawRect(0, -120, 80, 120);
        doctor->graphics().endFill();
        auto box = std::make_shared<eng::Sprite>();
        box->setName("dialogBox");
        box->setX(60);
        box->setY(-200);
        doctor->addChild(box);
        auto ok = std::make_shared<eng::Sprite>();
        ok->setName("okBtn");
        ok->graphics().beginFill(0x33aa33);
        ok->graphics().drawRect(0, 0, 60, 30);
        ok->graphics().endFill();
        box->addChild(ok);
        auto ju = std::make_shared<eng::TimelineClip>();
        ju->setName("juMc");
        ju->setTotalFrames(3);
        ju->stop();
        box->addChild(ju);
        auto ticks = std::make_shared<eng::TimelineClip>();
        ticks->setName("checkMc1");
        ticks->setTotalFrames(5);
        ticks->stop();
        doctor->addChild(ticks);
        auto made = std::make_shared<DoctorDialog>(variant, doctor);
        stage().addChild(doctor);
        return made;
    }
    void tapOk(DoctorDialog& d) { world().tap(*d.okBtn()); }

    int oks = 0, outs = 0;
};

TEST_F(DoctorDialogTest, SlidesInFromTheLeftEdgeAndAnswersOneOkPerAppearance) {
    auto doctor = makeDoctor(tc::doctor_variants::ZL02);
    EXPECT_DOUBLE_EQ(doctor->clip()->x(), -doctor->clip()->width());
    EXPECT_DOUBLE_EQ(doctor->clip()->y(), 512);
    EXPECT_FALSE(doctor->dialogBox()->visible());

    doctor->appear({}, [&] { ++oks; }, [&] { ++outs; });
    // The last 100 ms are slack, so the check does not fall on the exact end of the movement.
    world().advance(300 + 500 + 100);
    EXPECT_DOUBLE_EQ(doctor->clip()->x(), 0);
    EXPECT_TRUE(doctor->dialogBox()->visible());
    EXPECT_TRUE(doctor->waitingForOk());

    tapOk(*doctor);
    // No time passes between the two presses, so the second arrives while the exit is still under
    // way. It must not call the OK callback again.
    tapOk(*doctor);
    EXPECT_EQ(oks, 1) << "a second press while the doctor leaves does nothing";
    world().advance(400 + 500 + 100);
    EXPECT_EQ(outs, 1);
    EXPECT_DOUBLE_EQ(doctor->clip()->x(), -doctor->clip()->width());
    EXPECT_FALSE(doctor->dialogBox()->visible());
}

TEST_F(DoctorDialogTest, ALaterAppearanceShowsItsSentenceAndPlaysItsTicks) {
    auto doctor = makeDoctor(tc::doctor_variants::ZL06);
    // Both callbacks may be null when the caller does not care about the press or the exit.
    doctor->appear({}, nullptr, nullptr);
    world().advance(1000);
    tapOk(*doctor);
    world().advance(1000);
    DoctorDialog::Appearance second;
    second.inDelay = 0.4;
    // Sentence numbers match timeline frames directly: sentence 2 is expected on frame 2 of juMc.
    second.sentence = 2;
    second.tickClip = "checkMc1";
    doctor->appear(second, [&] { ++oks; }, [&] { ++outs; });
    world().advance(1000);
    EXPECT_EQ(doctor->juMc()->currentFrame(), 2);
    EXPECT_TRUE(doctor->clip()->child<eng::TimelineClip>("checkMc1")->isPlaying());
    tapOk(*doctor);
    world().advance(1000);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(outs, 1);
}

TEST_F(DoctorDialogTest, TheRestingPlaceAndTheClosingWithoutOkFollowTheVariant) {
    auto doctor = makeDoctor(tc::doctor_variants::ZL03);
    // This variant rests higher by 0.7 of its own height. If the clip measures 200, y is 512 - 140
    // = 372, where ZL02 would stay at 512.
    EXPECT_NEAR(doctor->clip()->y(), 512 - 0.7 * doctor->clip()->height(), 1e-9);
    doctor->appear({}, nullptr, [&] { ++outs; });
    world().advance(1000);
    tapOk(*doctor);
    world().advance(1000);
    EXPECT_EQ(outs, 1);
    EXPECT_FALSE(doctor->clip()->visible()) << "this doctor hides once it is out";

    bool arrived = false;
    // comeBack makes the clip and its box visible before any time passes, undoing the hiding at
    // the exit. Only the arrival callback has to wait for the movement.
    doctor->comeBack(2, [&] { arrived = true; });
    EXPECT_TRUE(doctor->clip()->visible());
    EXPECT_TRUE(doctor->dialogBox()->visible());
    world().advance(600);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(doctor->juMc()->currentFrame(), 2);
    tapOk(*doctor);
    EXPECT_FALSE(doctor->waitingForOk()) << "the closing needs no OK";
}

TEST_F(DoctorDialogTest, ReleasedDoctorIgnoresOk) {
    auto doctor = makeDoctor(tc::doctor_variants::ZL05);
    doctor->appear({}, [&] { ++oks; }, nullptr);
    world().advance(1000);
    // Releasing after the doctor has arrived matters: at this point a press would normally count,
    // so zero shows that release() cut the button off.
    doctor->release();
    tapOk(*doctor);
    EXPECT_EQ(oks, 0);
}

}  // namespace

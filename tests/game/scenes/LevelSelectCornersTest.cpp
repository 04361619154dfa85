#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/device/DeviceProfile.h"
#include "game/layout/ScreenShapes.h"
#include "game/scenes/FlowFixture.h"
#include "game/t/LevelsSceneBase.h"
#include "game/t/StartSceneBase.h"
#include "layout/GameInfo.h"

namespace test {
namespace {

constexpr double W = 375, H = 512;

ScreenShape named(const char* preset) { return {preset, *eng::DeviceProfile::preset(preset)}; }

std::vector<ScreenShape> cornerShapes() {
    std::vector<ScreenShape> all = {named("phone"),
                                    named("tablet"),
                                    named("desktop"),
                                    named("iphone"),
                                    named("ipad"),
                                    windowScreen("defaultWindow", 405, 553),
                                    windowScreen("fullScreen1280x1024", 1280, 1024)};
    for (auto& s : screenShapes()) all.push_back(s);
    return all;
}

std::string describe(const eng::Rect& r) {
    return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" + std::to_string(r.height) + ")";
}

class LevelSelectCorners : public FlowFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    GameHarness::Options harnessOptions() const override {
        GameHarness::Options o;
        o.device = GetParam().device;
        return o;
    }
    eng::Rect bounds(const eng::DisplayObject& obj) const { return obj.getBounds(&world().stage()); }

    void expectOnStage(const eng::DisplayObject& obj, const std::string& what) const {
        eng::Rect r = bounds(obj);
        EXPECT_GE(r.x, -0.5) << what << " " << describe(r);
        EXPECT_GE(r.y, -0.5) << what << " " << describe(r);
        EXPECT_LE(r.x + r.width, W + 0.5) << what << " " << describe(r);
        EXPECT_LE(r.y + r.height, H + 0.5) << what << " " << describe(r);
    }
    // A child's finger near a corner button's edge must not land on the button beside it: a
    // small gap stays between them.
    void expectClear(const eng::DisplayObject& corner, const eng::DisplayObject& obj, const std::string& what) const {
        constexpr double GAP = 4;
        eng::Rect c = bounds(corner), b = bounds(obj);
        c = {c.x - GAP, c.y - GAP, c.width + 2 * GAP, c.height + 2 * GAP};
        EXPECT_FALSE(c.intersects(b)) << corner.name() << " " << describe(c) << " over " << what << " " << describe(b);
    }
};

// The corner column's buttons are sized in screen pixels, so they take another share of the
// stage on every device; the level buttons must stay clear of them everywhere.
TEST_P(LevelSelectCorners, NoCornerButtonCoversALevelButton) {
    start();
    advance(1500);
    toLevelSelect();
    for (const char* corner : {"home_mc", "mute_mc"}) {
        expectOnStage(levelsChild(corner), corner);
        for (int n = 1; n <= 6; ++n) expectClear(levelsChild(corner), levelButton(n), "level " + std::to_string(n));
        for (const char* button : {"Box_1_a_mc", "appWall_a_mc", "velKarn_mc_a_"})
            expectClear(levelsChild(corner), levelsChild(button), button);
    }
    for (int n = 1; n <= 6; ++n) expectOnStage(levelButton(n), "level " + std::to_string(n));
    for (const char* button : {"Box_1_a_mc", "appWall_a_mc", "velKarn_mc_a_"}) expectOnStage(levelsChild(button), button);
}

// On the start scene the child reaches the start button and the two promotion buttons; the
// corner column stays off them.
TEST_P(LevelSelectCorners, NoCornerButtonCoversTheStartScenesButtons) {
    start();
    advance(1500);
    for (const char* corner : {"rateMe_mc", "mute_mc"}) {
        expectOnStage(startChild(corner), corner);
        for (const char* button : {"start_mc", "velkarn_mc_a_", "appWall_mc_a_"}) expectClear(startChild(corner), startChild(button), button);
    }
    for (const char* button : {"start_mc", "velkarn_mc_a_", "appWall_mc_a_"}) expectOnStage(startChild(button), button);
}

// The doctor and the patient stand clear of the corner column, so that no corner button seems
// to sit on someone's head: no point of theirs lies on a corner button or the gap around it.
TEST_P(LevelSelectCorners, TheCornerColumnStaysOffTheDoctorAndThePatient) {
    start();
    advance(1500);
    const eng::DisplayObject& people = startChild("ren_mc");
    for (const char* corner : {"rateMe_mc", "mute_mc"}) {
        constexpr double GAP = 4, STEP = 1;
        eng::Rect c = bounds(startChild(corner));
        int touching = 0;
        eng::Point first;
        for (double y = c.y - GAP; y <= c.y + c.height + GAP; y += STEP)
            for (double x = c.x - GAP; x <= c.x + c.width + GAP; x += STEP)
                if (people.hitTestPoint(x, y, true) && touching++ == 0) first = {x, y};
        EXPECT_EQ(touching, 0) << corner << " " << describe(c) << " meets the people first at (" << first.x << "," << first.y << ")";
    }
}

// A corner button is the same small part of the stage on every screen, within a small factor:
// the default phone's is a sixth of the stage's width.
TEST_P(LevelSelectCorners, CornerButtonsKeepTheirShareOfTheStage) {
    start();
    advance(1500);
    toLevelSelect();
    for (const char* corner : {"home_mc", "mute_mc"}) {
        double share = levelsChild(corner).width() / W;
        EXPECT_GE(share, 1.0 / 12) << corner << " at density factor " << tc::GameInfo::dpiScaleFactor;
        EXPECT_LE(share, 1.0 / 5) << corner << " at density factor " << tc::GameInfo::dpiScaleFactor;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, LevelSelectCorners, ::testing::ValuesIn(cornerShapes()), ShapeName());

}  // namespace
}  // namespace test

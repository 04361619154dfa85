#include <gtest/gtest.h>

#include <ostream>

#include "engine/device/DeviceProfile.h"
#include "game/scenes/FlowFixture.h"
#include "game/t/LevelsSceneBase.h"

namespace test {
namespace {

struct CornerCase {
    const char* name;
    const char* preset;  // a named device, or none for the desktop's window standing in
    int windowWidth = 0, windowHeight = 0;
};
std::ostream& operator<<(std::ostream& os, const CornerCase& c) { return os << c.name; }

class LevelSelectCorners : public FlowFixture, public ::testing::WithParamInterface<CornerCase> {
protected:
    GameHarness::Options harnessOptions() const override {
        GameHarness::Options o;
        if (GetParam().preset) o.device = *eng::DeviceProfile::preset(GetParam().preset);
        else o.device.standInWindow(GetParam().windowWidth, GetParam().windowHeight);
        return o;
    }
};

// The corner column's buttons are sized in screen pixels, so they take another share of the
// stage on every device; the level buttons must stay clear of them everywhere.
TEST_P(LevelSelectCorners, NoCornerButtonCoversALevelButton) {
    start();
    advance(1500);
    toLevelSelect();
    auto* stage = &world().stage();
    for (const char* corner : {"home_mc", "mute_mc"}) {
        eng::Rect c = levelsChild(corner).getBounds(stage);
        for (int n = 1; n <= 6; ++n) {
            eng::Rect b = levelButton(n).getBounds(stage);
            EXPECT_FALSE(c.intersects(b)) << corner << " (" << c.x << "," << c.y << " " << c.width << "x" << c.height
                                          << ") over level " << n << " (" << b.x << "," << b.y << " " << b.width << "x"
                                          << b.height << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, LevelSelectCorners,
                         ::testing::Values(CornerCase{"phone", "phone"}, CornerCase{"tablet", "tablet"},
                                           CornerCase{"desktop", "desktop"}, CornerCase{"iphone", "iphone"},
                                           CornerCase{"ipad", "ipad"}, CornerCase{"defaultWindow", nullptr, 405, 553},
                                           CornerCase{"fullScreen1280x1024", nullptr, 1280, 1024}),
                         [](const ::testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test

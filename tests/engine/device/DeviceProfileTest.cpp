/*
 * Checks how a DeviceProfile gets its values: from its defaults, the command line, the environment
 * or the window it is shown in. consumeArgs() takes the options it knows out of the argument list,
 * and standInWindow() afterwards changes only what those options left open. The last test goes
 * through Device, whose static state is reset before and after use.
 */
#include "engine/device/DeviceProfile.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/device/Device.h"
#include "support/NamedCase.h"

namespace {

using eng::DeviceProfile;

TEST(DeviceProfileTest, TheDefaultIsAPortraitPhoneAt320Dpi) {
    DeviceProfile p;
    EXPECT_EQ(p.dpi, 320);
    EXPECT_LT(p.screenWidth, p.screenHeight);
    EXPECT_EQ(p.os.find("win"), std::string::npos);
    EXPECT_EQ(p.os.find("mac"), std::string::npos);
    EXPECT_FALSE(p.appDescriptor);
    EXPECT_EQ(DeviceProfile::preset("phone")->dpi, 320);
}

// One command line with what must be left of it and the profile it must give. The first argument
// is the program's name and always stays.
struct ArgsCase : test::NamedCase {
    std::vector<std::string> args;
    std::vector<std::string> rest;
    std::string os;
    double dpi, width, height;
};

class DeviceProfileArgsTest : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(DeviceProfileArgsTest, TheCommandLineShapesTheProfileAndKeepsOtherArguments) {
    DeviceProfile p;
    // A copy, because consumeArgs() removes arguments from the vector it is given.
    auto args = GetParam().args;
    p.consumeArgs(args);
    EXPECT_EQ(args, GetParam().rest);
    EXPECT_EQ(p.os, GetParam().os);
    EXPECT_EQ(p.dpi, GetParam().dpi);
    EXPECT_EQ(p.screenWidth, GetParam().width);
    EXPECT_EQ(p.screenHeight, GetParam().height);
}

// Order on the command line does not matter between a preset and a detail: "--dpi 200" stands
// before "--device tablet", yet 200 wins and only the screen comes from the tablet. An option with
// a bad value is taken out without effect, while one with no value at all stays in the list.
INSTANTIATE_TEST_SUITE_P(
    Args, DeviceProfileArgsTest,
    ::testing::Values(
        ArgsCase{"nothing", {"tinyclinic"}, {"tinyclinic"}, "Linux 5.15 Android", 320, 600, 960},
        ArgsCase{"dpiAndScreen",
                 {"tinyclinic", "--dpi", "480", "--frames", "3", "--screen", "1080x1920"},
                 {"tinyclinic", "--frames", "3"},
                 "Linux 5.15 Android",
                 480,
                 1080,
                 1920},
        ArgsCase{"presetFirstThenDetails",
                 {"tinyclinic", "--dpi", "200", "--device", "tablet"},
                 {"tinyclinic"},
                 "Linux 5.15 Android",
                 200,
                 768,
                 1024},
        ArgsCase{"desktopPreset", {"x", "--device", "desktop"}, {"x"}, "Windows 10", 96, 1280, 800},
        ArgsCase{"badValuesChangeNothing",
                 {"x", "--dpi", "lots", "--screen", "600by960", "--device", "toaster"},
                 {"x"},
                 "Linux 5.15 Android",
                 320,
                 600,
                 960},
        ArgsCase{"osText", {"x", "--os", "iPhone OS 15 iPad8,1"}, {"x"}, "iPhone OS 15 iPad8,1", 320, 600, 960},
        ArgsCase{"optionWithoutValueIsLeft", {"x", "--dpi"}, {"x", "--dpi"}, "Linux 5.15 Android", 320, 600, 960}),
    test::CaseName());

struct WindowCase : test::NamedCase {
    std::vector<std::string> args;
    double dpi, width, height;
};

class DeviceProfileWindowTest : public ::testing::TestWithParam<WindowCase> {};

// The desktop's window of 405 by 553 pixels, on the profile the command line made.
TEST_P(DeviceProfileWindowTest, TheWindowStandsForTheScreenUnlessOneWasGiven) {
    DeviceProfile p;
    auto args = GetParam().args;
    p.consumeArgs(args);
    // Has to follow consumeArgs(), because the window gives way to a screen or device named there.
    p.standInWindow(405, 553);
    EXPECT_NEAR(p.dpi, GetParam().dpi, 0.05);
    EXPECT_EQ(p.screenWidth, GetParam().width);
    EXPECT_EQ(p.screenHeight, GetParam().height);
}

// For the first case the width would allow 405 / 600 = 0.675, but the height only 553 / 960 =
// 0.576, and the smaller ratio counts. A given density still takes the window's size, whereas a
// given screen or device keeps its own.
INSTANTIATE_TEST_SUITE_P(
    Window, DeviceProfileWindowTest,
    ::testing::Values(
        // The phone's 600 by 960 pixels fit the window at 0.576 of their size: 184 dpi, class 160.
        WindowCase{"thePhoneFittedInTheWindow", {"x"}, 160, 405, 553},
        WindowCase{"aGivenDensityStays", {"x", "--dpi", "160"}, 160, 405, 553},
        WindowCase{"aGivenScreenStays", {"x", "--screen", "1080x1920"}, 320, 1080, 1920},
        WindowCase{"aNamedDeviceStays", {"x", "--device", "phone"}, 320, 600, 960}),
    test::CaseName());

// The table has no expected size, since the screen must become exactly as large as the window.
struct ShapeCase : test::NamedCase {
    double windowWidth, windowHeight, dpi;
};

class DeviceProfileShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// However tall or wide the window, the default phone stands in it at a density class that keeps
// controls sized in pixels near the phone's own share of the screen's width.
TEST_P(DeviceProfileShapeTest, ATallOrWideWindowGetsTheNearestDensityClass) {
    DeviceProfile p;
    p.standInWindow(GetParam().windowWidth, GetParam().windowHeight);
    EXPECT_EQ(p.dpi, GetParam().dpi);
    EXPECT_EQ(p.screenWidth, GetParam().windowWidth);
    EXPECT_EQ(p.screenHeight, GetParam().windowHeight);
}

// The smaller ratio decides here too. For 855 by 1520 it is 855 / 600 = 1.425, which makes 456 dpi
// and so class 480. For 1400 by 1600 it is 1600 / 960, which makes 533, nearer 480 than 640. For
// 200 by 300 it is 300 / 960, which makes 100 and so class 120.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DeviceProfileShapeTest,
    ::testing::Values(
        // 540 / 600 of the phone's width: 288 dpi, nearer 320 than 240.
        ShapeCase{"tallPhoneWindow540x1170", 540, 1170, 320}, ShapeCase{"nineBySixteen855x1520", 855, 1520, 480},
        ShapeCase{"threeByFour768x1024", 768, 1024, 320},
        // A landscape desktop holds the upright phone by its height: 1080 / 600 of it, 576 dpi.
        ShapeCase{"fullScreen1920x1080", 1920, 1080, 640}, ShapeCase{"fullScreen1920x1200", 1920, 1200, 640},
        ShapeCase{"fullScreen1400x1600", 1400, 1600, 480},
        // Beyond the densest class a window stays at it (a density above 640 counts as the lowest).
        ShapeCase{"fullScreen2560x1440", 2560, 1440, 640}, ShapeCase{"tinyWindow200x300", 200, 300, 120}),
    test::CaseName());

TEST(DeviceProfileTest, EnvironmentSettingsApply) {
    ::setenv("TINYCLINIC_DEVICE", "ipad", 1);
    ::setenv("TINYCLINIC_LANGUAGE", "zh-CN", 1);
    ::setenv("TINYCLINIC_DPI", "300", 1);
    DeviceProfile p;
    // The variables are removed straight after this call and before the checks, so they cannot
    // reach a later test.
    p.applyEnvironment();
    ::unsetenv("TINYCLINIC_DEVICE");
    ::unsetenv("TINYCLINIC_LANGUAGE");
    ::unsetenv("TINYCLINIC_DPI");
    EXPECT_EQ(p.os, DeviceProfile::preset("ipad")->os);
    EXPECT_EQ(p.language, "zh-CN");
    // The density set on its own wins over the one that comes with the named device.
    EXPECT_EQ(p.dpi, 300);
}

TEST(DeviceFactsTest, TheDescriptorIsLookedUpWhenAskedFor) {
    // Device keeps its state for the whole process, so the test begins from the defaults and
    // returns to them at the end.
    eng::Device::reset();
    eng::Device::setAppDescriptorPath("/nonexistent/app.xml");
    EXPECT_EQ(eng::Device::appDescriptor(), std::nullopt);
    DeviceProfile p;
    p.appDescriptor = "<id>x</id>";
    // A descriptor in the profile is used although the path set above leads to no file.
    eng::Device::setProfile(p);
    EXPECT_EQ(eng::Device::appDescriptor(), "<id>x</id>");
    eng::Device::reset();
    EXPECT_EQ(eng::Device::dpi(), 320);
}

}  // namespace

/*
 * Starts GameInfo on made-up devices and checks the static values it works out: screen size, stage
 * scales, density, app data, language and debug mode. A test fills a device profile, builds a
 * GameHarness from it and then calls initGameInfo, because the profile has to be in place when the
 * values are read. Only the first init takes effect within a harness, so each device gets a
 * harness of its own. The tables hold one device or descriptor per row with the values expected
 * for it.
 */
#include "layout/GameInfo.h"

#include <gtest/gtest.h>

#include <cmath>

#include "api/API.h"
#include "data/IO.h"
#include "engine/device/Device.h"
#include "manager/EnterFrameManager.h"
#include "manager/TimerManager.h"
#include "support/GameHarness.h"
#include "support/NamedCase.h"

namespace {

using tc::GameInfo;

// The line breaks matter: a field is matched only when its opening and closing tags share a line.
const char* const PORTRAIT = "<application>\n<id>com.example.kids</id>\n<versionNumber>2.1.0</versionNumber>\n"
                             "<initialWindow><aspectRatio>portrait</aspectRatio></initialWindow>\n</application>\n";
const char* const NO_RATIO = "<application>\n<id>com.example.kids</id>\n<versionNumber>2.1.0</versionNumber>\n</application>\n";

// Sets the fields the tables vary and leaves the others, such as the language, at their defaults.
eng::DeviceProfile device(const std::string& os, double w, double h, double dpi, const char* descriptor) {
    eng::DeviceProfile p;
    p.os = os;
    p.screenWidth = w;
    p.screenHeight = h;
    p.dpi = dpi;
    p.appDescriptor = descriptor;
    return p;
}

// The first value of a row is the case name, which belongs to the base; the device and the
// expected results follow.
struct ScreenCase : test::NamedCase {
    eng::DeviceProfile device;
    double screenWidth, screenHeight, scaleX, scaleY;
    bool isPC, isPad;
};

class GameInfoScreenTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(GameInfoScreenTest, TheScreenComesFromTheDeviceAndTheDescriptor) {
    const ScreenCase& c = GetParam();
    test::GameHarness::Options o;
    o.device = c.device;
    test::GameHarness h(o);
    // The stage is designed at 375 by 512, and a scale is the screen side over the stage side: 600
    // / 375 = 1.6 and 960 / 512 = 1.875.
    h.initGameInfo(375, 512);
    EXPECT_EQ(GameInfo::stage.get(), &h.stage());
    EXPECT_EQ(GameInfo::stageOriginalWidth, 375);
    EXPECT_EQ(GameInfo::stageOriginalHeight, 512);
    EXPECT_DOUBLE_EQ(GameInfo::screenWidth, c.screenWidth);
    EXPECT_DOUBLE_EQ(GameInfo::screenHeight, c.screenHeight);
    EXPECT_DOUBLE_EQ(GameInfo::stageScaleX, c.scaleX);
    EXPECT_DOUBLE_EQ(GameInfo::stageScaleY, c.scaleY);
    EXPECT_EQ(GameInfo::isPC, c.isPC);
    EXPECT_EQ(GameInfo::isPad, c.isPad);
    // A pad enlarges by 1.3; other devices, desktops included, stay at 1.
    EXPECT_DOUBLE_EQ(GameInfo::screenScaleFactor, c.isPad ? 1.3 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GameInfoScreenTest,
    ::testing::Values(
        ScreenCase{"portraitPhone", device("Linux 5.15 Android", 600, 960, 320, PORTRAIT), 600, 960, 1.6, 1.875, false, false},
        ScreenCase{"portraitPhoneReportedSideways", device("Linux 5.15 Android", 960, 600, 320, PORTRAIT), 600, 960, 1.6, 1.875,
                   false, false},
        ScreenCase{"noAspectRatioMeansLandscape", device("Linux 5.15 Android", 600, 960, 320, NO_RATIO), 960, 600, 960.0 / 375,
                   600.0 / 512, false, false},
        ScreenCase{"noDescriptorMeansLandscape", device("Linux 5.15 Android", 600, 960, 320, ""), 960, 600, 960.0 / 375,
                   600.0 / 512, false, false},
        ScreenCase{"windowsDesktop", device("Windows 10", 1920, 1080, 96, PORTRAIT), 375, 512, 1, 1, true, false},
        ScreenCase{"macDesktop", device("Mac OS 10.15.7", 2560, 1600, 220, PORTRAIT), 375, 512, 1, 1, true, false},
        ScreenCase{"linuxDesktopUsesTheFullScreen", device("Linux 6.1", 1280, 800, 96, NO_RATIO), 1280, 800, 1280.0 / 375,
                   800.0 / 512, false, true},
        ScreenCase{"padAt160Dpi", device("Linux 5.15 Android", 600, 960, 160, PORTRAIT), 600, 960, 1.6, 1.875, false, true},
        ScreenCase{"exactly6Point8InchesIsNoPad", device("Linux 5.15 Android", 32, 60, 10, PORTRAIT), 32, 60, 32.0 / 375,
                   60.0 / 512, false, false}),
    test::CaseName());

struct DensityCase : test::NamedCase {
    const char* os;
    double dpi;
    double factor;
};

class GameInfoDensityTest : public ::testing::TestWithParam<DensityCase> {};

// The factor depends on the two arguments alone, so no harness and no init are needed here.
TEST_P(GameInfoDensityTest, TheDensityFactorFollowsTheBandsOrTheIOSRule) {
    EXPECT_DOUBLE_EQ(GameInfo::densityFactor(GetParam().os, GetParam().dpi), GetParam().factor)
        << GetParam().os << " at " << GetParam().dpi;
}

// The Linux rows sit on the edges of the bands: 200 opens 1.5, 280 opens 2, 320 still belongs to 2
// and 480 to 3. Below 200 and above 640 the factor falls back to 1. For iOS names the bands do not
// hold: 326 dpi would give 3 on Linux but gives 2 for the iPhone, and 264 dpi would give 1.5 but
// gives 2 for the iPad.
INSTANTIATE_TEST_SUITE_P(Densities, GameInfoDensityTest,
                         ::testing::Values(DensityCase{"linux199dpi", "Linux", 199, 1}, DensityCase{"linux200dpi", "Linux", 200, 1.5},
                                           DensityCase{"linux279point9dpi", "Linux", 279.9, 1.5},
                                           DensityCase{"linux280dpi", "Linux", 280, 2}, DensityCase{"linux320dpi", "Linux", 320, 2},
                                           DensityCase{"linux320point5dpi", "Linux", 320.5, 3},
                                           DensityCase{"linux480dpi", "Linux", 480, 3}, DensityCase{"linux640dpi", "Linux", 640, 4},
                                           DensityCase{"linux641dpi", "Linux", 641, 1},
                                           DensityCase{"iPhone", "iPhone OS 15 iPhone13,2", 326, 2},
                                           DensityCase{"iPhoneNamedIPad", "iPhone OS 15 iPhone13,2 iPad", 280, 3},
                                           DensityCase{"iPod", "iPhone OS iPod9,1", 326, 2},
                                           DensityCase{"iPad", "iPhone OS 15 iPad8,1", 264, 2},
                                           DensityCase{"otherIOSName", "iTouch OS", 326, 1}),
                         test::CaseName());

TEST(GameInfoTest, InitReadsTheDescriptorLanguageAndDensity) {
    test::GameHarness::Options o;
    // 326 dpi lies just past the 320 edge, hence the factor 3 below instead of 2.
    o.device = device("Linux 5.15 Android", 600, 960, 326, PORTRAIT);
    o.device.language = "zh-CN";
    test::GameHarness h(o);
    h.initGameInfo();
    EXPECT_EQ(GameInfo::appPackageID, std::string(GameInfo::APP_ID_PREFIX) + "com.example.kids");
    EXPECT_EQ(GameInfo::appAspectRatio, "portrait");
    EXPECT_EQ(GameInfo::appVersion, "2.1.0");
    EXPECT_TRUE(GameInfo::isCN);
    EXPECT_FALSE(GameInfo::isiOS);
    EXPECT_DOUBLE_EQ(GameInfo::dpiScaleFactor, 3);
    // The diagonal in inches comes from the two sides, each divided by the dpi, here about 3.47.
    EXPECT_NEAR(GameInfo::screenSizeInInch, std::hypot(600.0 / 326, 960.0 / 326), 1e-12);
    EXPECT_TRUE(GameInfo::timerManager);
    EXPECT_TRUE(GameInfo::enterFrameManager);
    EXPECT_FALSE(GameInfo::debug());
}

// An empty optional means that the field must stay unset, which is not the same as an empty
// string.
struct DescriptorCase : test::NamedCase {
    const char* os;
    const char* descriptor;
    std::optional<std::string> id, ratio, version;
};

class GameInfoDescriptorTest : public ::testing::TestWithParam<DescriptorCase> {};

// Fields are read in the order id, ratio, version, and the first one missing ends the reading.
// NO_RATIO therefore yields no version although its text contains one.
TEST_P(GameInfoDescriptorTest, DescriptorFieldsStopAtTheFirstMissingTag) {
    const DescriptorCase& c = GetParam();
    test::GameHarness::Options o;
    o.device = device(c.os, 600, 960, 320, c.descriptor);
    test::GameHarness h(o);
    h.initGameInfo();
    EXPECT_EQ(GameInfo::appPackageID, c.id);
    EXPECT_EQ(GameInfo::appAspectRatio, c.ratio);
    EXPECT_EQ(GameInfo::appVersion, c.version);
}

// On Linux the id gets the prefix "app.", on iOS it stays bare. In the last row the first id is
// split over two lines and passed over, so the second one, b, is taken.
INSTANTIATE_TEST_SUITE_P(
    Descriptors, GameInfoDescriptorTest,
    ::testing::Values(
        DescriptorCase{"full", "Linux", PORTRAIT, "app.com.example.kids", "portrait", "2.1.0"},
        DescriptorCase{"iosKeepsTheBareId", "iPhone OS iPhone", PORTRAIT, "com.example.kids", "portrait", "2.1.0"},
        DescriptorCase{"noId", "Linux", "<aspectRatio>portrait</aspectRatio><versionNumber>1</versionNumber>", std::nullopt,
                       std::nullopt, std::nullopt},
        DescriptorCase{"noRatio", "Linux", NO_RATIO, "app.com.example.kids", std::nullopt, std::nullopt},
        DescriptorCase{"noVersion", "Linux", "<id>a</id>\n<aspectRatio>landscape</aspectRatio>", "app.a", "landscape",
                       std::nullopt},
        DescriptorCase{"idAcrossLinesIsSkipped", "Linux", "<id>\nbroken</id>\n<id>b</id><aspectRatio>any</aspectRatio>", "app.b",
                       "any", std::nullopt}),
    test::CaseName());

TEST(GameInfoTest, TheDescriptorShippedWithTheProgramIsReadWhenTheProfileGivesNone) {
    test::GameHarness h;
    // Stops with the path in the message when the shipped descriptor cannot be read, since the
    // values below all depend on it or on the default device.
    ASSERT_TRUE(eng::Device::appDescriptor()) << eng::Device::appDescriptorPath();
    h.initGameInfo();
    EXPECT_EQ(GameInfo::appPackageID, "app.com.tinyclinic.game");
    EXPECT_EQ(GameInfo::appAspectRatio, "portrait");
    EXPECT_EQ(GameInfo::appVersion, "1.0.0");
    EXPECT_DOUBLE_EQ(GameInfo::screenWidth, 600);
    EXPECT_DOUBLE_EQ(GameInfo::screenHeight, 960);
    EXPECT_DOUBLE_EQ(GameInfo::dpiScaleFactor, 2);
}

TEST(GameInfoTest, OnlyTheFirstInitCounts) {
    test::GameHarness h;
    h.initGameInfo(375, 512, false);
    // Stored between the two inits: the second asks for debug, which would wipe this value if it
    // were obeyed.
    tc::IO::writeData("level1_completed", true);
    // Holding the pointer keeps the manager alive, so equality later means that it was not
    // replaced.
    auto timers = GameInfo::timerManager;
    h.initGameInfo(800, 600, true);
    EXPECT_EQ(GameInfo::stageOriginalWidth, 375);
    EXPECT_FALSE(GameInfo::debug());
    EXPECT_EQ(GameInfo::timerManager, timers);
    EXPECT_EQ(tc::IO::readData("level1_completed"), eng::Value(true));
}

TEST(GameInfoTest, LanguageCodesOtherThanChinaAreNotCN) {
    // Only the full code zh-CN counts as CN; a bare zh or another region does not.
    for (const char* lang : {"zh-TW", "en", "zh"}) {
        test::GameHarness::Options o;
        o.device.language = lang;
        test::GameHarness h(o);
        h.initGameInfo();
        EXPECT_FALSE(GameInfo::isCN) << lang;
    }
}

TEST(GameInfoTest, DebugStartWipesTheSavedDataAndWarnsAfterTheHostComes) {
    test::GameHarness h;
    // Saved before the init, because the wipe belongs to a debug start.
    tc::IO::writeData("level1_completed", true);
    h.initGameInfo(375, 512, true);
    EXPECT_TRUE(GameInfo::debug());
    EXPECT_TRUE(tc::IO::readData("level1_completed").isNone());
    h.host().installAt(1000);
    // With the host in place from 1000 ms, no warning is out by 5999 ms, and exactly one is by
    // 6199 ms.
    h.advance(5999);
    EXPECT_EQ(h.host().count("PLOVANTI_SHOW_INFO"), 0);
    h.advance(200);
    EXPECT_EQ(h.host().count("PLOVANTI_SHOW_INFO"), 1);
    EXPECT_EQ(h.host().count("PLOVANTI_BASE_ALERT"), 1);
}

TEST(GameInfoTest, BeforeInitTheSizesAreNotNumbersAndTheScalesOne) {
    test::GameHarness h;
    // NaN equals nothing, not even itself, so only isnan can test for it. A size used before init
    // makes the result NaN, while a scale of 1 changes nothing.
    EXPECT_TRUE(std::isnan(GameInfo::screenWidth));
    EXPECT_TRUE(std::isnan(GameInfo::stageOriginalHeight));
    EXPECT_EQ(GameInfo::stageScaleX, 1);
    EXPECT_EQ(GameInfo::dpiScaleFactor, 1);
    EXPECT_FALSE(GameInfo::stage);
}

}  // namespace

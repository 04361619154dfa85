/*
 * Works out the device, screen and app facts that layout code reads as static fields. The order
 * inside init matters: the platform flags come first, because reading the descriptor and choosing
 * the screen size depend on them, and the aspect ratio from the descriptor then decides which
 * screen side is the width. The scales and the tablet test are derived last from those sizes.
 */
#include "layout/GameInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/IO.h"
#include "engine/device/Device.h"
#include "engine/display/Stage.h"
#include "engine/time/Scope.h"
#include "manager/EnterFrameManager.h"
#include "manager/TimerManager.h"

namespace tc {

namespace {

std::string lower(std::string s) {
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Only the text is lowered, so part must be given in lower case.
bool containsNoCase(const std::string& text, const char* part) { return lower(text).find(part) != std::string::npos; }

// The first text within one line between open and the next close after it.
std::optional<std::string> between(const std::string& doc, const std::string& open, const std::string& close) {
    std::size_t from = 0;
    for (;;) {
        std::size_t a = doc.find(open, from);
        if (a == std::string::npos) return std::nullopt;
        std::size_t start = a + open.size();
        std::size_t lineEnd = doc.find_first_of("\r\n", start);
        std::size_t b = doc.find(close, start);
        if (b == std::string::npos) return std::nullopt;
        // A close that lies beyond the end of the line does not count; the search then goes on
        // from one character after this open.
        if (lineEnd == std::string::npos || b <= lineEnd) return doc.substr(start, b - start);
        from = a + 1;
    }
}

}  // namespace

// Turns dots per inch into a scale step. An "iphone" at 326 gives ceil(326 / 163) = 2 and an
// "ipad" at 264 gives 2 as well. Elsewhere the first matching band wins: 240 gives 1.5, 320 gives
// 2, 480 gives 3.
double GameInfo::densityFactor(const std::string& os, double d) {
    bool ios = containsNoCase(os, "iphone") || containsNoCase(os, "ipad") || containsNoCase(os, "itouch");
    if (ios) {
        double f = 1;
        if (containsNoCase(os, "iphone") || containsNoCase(os, "ipod")) f = std::ceil(d / 163);
        if (containsNoCase(os, "ipad")) f = std::ceil(d / 132);
        return f;
    }
    if (d < 200) return 1;
    if (d < 280) return 1.5;
    if (d <= 320) return 2;
    if (d <= 480) return 3;
    if (d <= 640) return 4;
    return 1;
}

// Needs isiOS to be set already: the id "demo" stays "demo" on iOS and becomes "app.demo"
// elsewhere. Reading stops at the first missing tag, and the fields after it keep their values.
void GameInfo::readAppDescriptor(const std::optional<std::string>& descriptor) {
    if (!descriptor) return;
    auto id = between(*descriptor, "<id>", "</id>");
    if (!id) return;
    appPackageID = isiOS ? *id : std::string(APP_ID_PREFIX) + *id;
    auto ratio = between(*descriptor, "aspectRatio>", "</aspectRatio");
    if (!ratio) return;
    appAspectRatio = *ratio;
    appVersion = between(*descriptor, "<versionNumber>", "</versionNumber>");
}

double GameInfo::designWidth() {
    return std::isfinite(stageOriginalWidth) ? stageOriginalWidth : double(eng::Stage::DESIGN_WIDTH);
}

double GameInfo::designHeight() {
    return std::isfinite(stageOriginalHeight) ? stageOriginalHeight : double(eng::Stage::DESIGN_HEIGHT);
}

void GameInfo::init(std::shared_ptr<eng::Stage> stage_, std::int32_t designWidth, std::int32_t designHeight, bool debug) {
    // The guard is the stage pointer, so after a call with a null stage the next call runs in
    // full; the managers made by the earlier one are then disposed before being replaced.
    if (stage) return;
    stage = stage_;
    _initialised = true;
    {
        // The registries live for the run, whichever module called first.
        eng::ScopeGuard g(eng::Scope::root());
        if (timerManager) timerManager->dispose();
        if (enterFrameManager) enterFrameManager->dispose();
        timerManager = std::make_shared<TimerManager>();
        enterFrameManager = std::make_shared<EnterFrameManager>(stage);
    }
    const std::string& os = eng::Device::os();
    isPC = containsNoCase(os, "win") || containsNoCase(os, "mac");
    isiOS = containsNoCase(os, "iphone") || containsNoCase(os, "ipad") || containsNoCase(os, "itouch");
    readAppDescriptor(eng::Device::appDescriptor());
    stageOriginalWidth = designWidth;
    stageOriginalHeight = designHeight;
    // On a PC the screen counts as exactly the design size, so both stage scales come out as 1.
    if (isPC) {
        screenWidth = designWidth;
        screenHeight = designHeight;
    } else {
        // Without a stage yet, the device's own full-screen size stands in for the stage's.
        double fw = stage ? stage->fullScreenWidth() : eng::Device::profile().screenWidth;
        double fh = stage ? stage->fullScreenHeight() : eng::Device::profile().screenHeight;
        bool portrait = appAspectRatio && *appAspectRatio == "portrait";
        // The sides are ordered by the app's orientation, not by how the device reports them: 1080
        // by 1920 becomes 1920 by 1080 unless the ratio is "portrait".
        screenWidth = portrait ? std::min(fw, fh) : std::max(fw, fh);
        screenHeight = portrait ? std::max(fw, fh) : std::min(fw, fh);
    }
    stageScaleX = screenWidth / stageOriginalWidth;
    stageScaleY = screenHeight / stageOriginalHeight;
    double dpi = eng::Device::dpi();
    // The diagonal in inches: 2048 by 1536 at 264 dpi is about 7.76 by 5.82, so 9.7, which is over
    // the limit and sets isPad.
    screenSizeInInch = std::sqrt(std::pow(screenWidth / dpi, 2) + std::pow(screenHeight / dpi, 2));
    isPad = screenSizeInInch > 6.8;
    if (isPad) screenScaleFactor = 1.3;
    isCN = containsNoCase(eng::Device::language(), "cn");
    dpiScaleFactor = densityFactor(os, dpi);
    _debug = debug;
    if (debug) IO::deleteAllData();
}

void GameInfo::resetForTests() {
    if (timerManager) timerManager->dispose();
    if (enterFrameManager) enterFrameManager->dispose();
    stage.reset();
    isPC = isiOS = isPad = isCN = false;
    // NaN rather than 0 marks a size as unknown; the isfinite tests on the design size rely on it.
    stageOriginalWidth = stageOriginalHeight = screenWidth = screenHeight = screenSizeInInch = NOT_A_NUMBER;
    timerManager.reset();
    enterFrameManager.reset();
    appAspectRatio.reset();
    appPackageID.reset();
    appVersion.reset();
    stageScaleX = stageScaleY = dpiScaleFactor = screenScaleFactor = 1;
    _debug = false;
    _initialised = false;
}

}  // namespace tc

#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class Stage;
}

namespace tc {

class TimerManager;
class EnterFrameManager;

// Device, screen and app facts, set by the first init and only read after it.
class GameInfo {
public:
    static constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
    // Put before the app id on systems other than iOS.
    static constexpr const char* APP_ID_PREFIX = "app.";

    // Only the first call takes effect; later calls return at once, whatever they pass.
    static void init(std::shared_ptr<eng::Stage> stage, std::int32_t designWidth, std::int32_t designHeight,
                     bool debug = false);
    static bool debug() { return _debug; }
    // The design size init was given; the default design size before it has run.
    static double designWidth();
    static double designHeight();

    static inline std::shared_ptr<eng::Stage> stage;
    static inline bool isPC = false;
    static inline bool isiOS = false;
    static inline bool isPad = false;
    static inline bool isCN = false;
    static inline double stageOriginalWidth = NOT_A_NUMBER;
    static inline double stageOriginalHeight = NOT_A_NUMBER;
    static inline double screenWidth = NOT_A_NUMBER;
    static inline double screenHeight = NOT_A_NUMBER;
    static inline double screenSizeInInch = NOT_A_NUMBER;
    static inline std::shared_ptr<TimerManager> timerManager;
    static inline std::shared_ptr<EnterFrameManager> enterFrameManager;
    static inline std::optional<std::string> appAspectRatio;
    static inline std::optional<std::string> appPackageID;
    static inline std::optional<std::string> appVersion;
    static inline double stageScaleX = 1;
    static inline double stageScaleY = 1;
    static inline double dpiScaleFactor = 1;
    static inline double screenScaleFactor = 1;

    // Pure rules of init, exposed so their tables can be checked on their own.
    static double densityFactor(const std::string& os, double dpi);
    static bool initialised() { return _initialised; }

    // Tests only: back to the state before the first init (the managers are disposed).
    static void resetForTests();

private:
    static void readAppDescriptor(const std::optional<std::string>& descriptor);
    static inline bool _debug = false;
    static inline bool _initialised = false;
};

}  // namespace tc

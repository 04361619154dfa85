#include "levels/ZL05/ZL032_ears_Config.h"

#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"

namespace tc {

namespace {
double buttonPixels() {
    return ZL032_ears_Config::BUTTON_PIXELS * GameInfo::dpiScaleFactor * (GameInfo::isPad ? ZL032_ears_Config::PAD_BUTTON_SHARE : 1);
}
}  // namespace

double ZL032_ears_Config::USUALLY_BTN_WIDTH() {
    return LayoutUtils::screenWidthToFlashWidth(buttonPixels());
}

double ZL032_ears_Config::USUALLY_BTN_HEIGHT() {
    return LayoutUtils::screenHeightToFlashHeight(buttonPixels());
}

double ZL032_ears_Config::buttonY(double buttonHeight) {
    return buttonHeight / 2 + LayoutUtils::screenHeightToFlashHeight(BUTTON_TOP_PIXELS * GameInfo::dpiScaleFactor);
}

}  // namespace tc

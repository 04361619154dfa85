/*
 * Turns screen-pixel figures into stage units for the corner buttons and places the record icon
 * with them.
 */
#include "levels/ZL05/ZL032_ears_Config.h"

#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"
#include "property/PropertyManager.h"
#include "property/core/ButtonProperty.h"

namespace tc {

namespace {
double buttonPixels() {
    // With a density factor of 2 this gives 100 pixels, or 150 on a pad.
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

void ZL032_ears_Config::placeRecordIcon(eng::DisplayObject& icon) {
    // The size is corrected first because both coordinates derive from it: a final width of 100
    // puts x at 60.
    LayoutUtils::adjustSize(icon);
    icon.setX(0.6 * icon.width());
    icon.setY(buttonY(icon.height()));
    PropertyManager::addProperty(icon.self(), std::make_shared<ButtonProperty>());
}

}  // namespace tc

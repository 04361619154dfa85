/*
 * Cuts fractions toward zero at each step: 101 pixels at a density factor of 2 give 50.
 */
#include "levels/kit/AppWallButtonSize.h"

#include <cmath>

#include "layout/GameInfo.h"
#include "layout/LayoutUtils.h"

namespace tc {

int appWallButtonSize(double units) {
    double pixels = std::trunc(LayoutUtils::flashWidthToScreenWidth(std::trunc(units)));
    return static_cast<int>(std::trunc(pixels / GameInfo::dpiScaleFactor));
}

}  // namespace tc

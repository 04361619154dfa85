/*
 * Converts between screen pixels and design units, and resizes objects so that they keep their
 * shape on a stage stretched unevenly. The figures come from GameInfo, so init has to run first;
 * before it the conversions give NaN. The fitting methods pick one scale for both axes and then
 * correct a single axis by the ratio of the stage scales. A separate map keeps placements by name,
 * which can be applied to an object later.
 */
#include "layout/LayoutUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/display/DisplayObject.h"
#include "layout/GameInfo.h"

namespace tc {

namespace {

// Rejects zero as well as NaN and infinity, because these values end up as divisors.
bool usable(double v) { return std::isfinite(v) && v != 0; }

// Drops the fraction. NaN and infinity become 0, since casting them to an integer is undefined.
std::int32_t toInt(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<std::int32_t>(std::trunc(v));
}

}  // namespace

// With a design width of 960 on a 1920 pixel screen, 480 pixels are 240 units; the flash-to-screen
// methods go the other way.
double LayoutUtils::screenXToFlashX(double pixels) { return GameInfo::stageOriginalWidth * (pixels / GameInfo::screenWidth); }
double LayoutUtils::screenYToFlashY(double pixels) { return GameInfo::stageOriginalHeight * pixels / GameInfo::screenHeight; }
double LayoutUtils::screenWidthToFlashWidth(double pixels) { return pixels / GameInfo::screenWidth * GameInfo::stageOriginalWidth; }
double LayoutUtils::screenHeightToFlashHeight(double pixels) {
    return pixels / GameInfo::screenHeight * GameInfo::stageOriginalHeight;
}
double LayoutUtils::flashXToScreenX(double units) { return units / GameInfo::stageOriginalWidth * GameInfo::screenWidth; }
double LayoutUtils::flashYToScreenY(double units) { return units / GameInfo::stageOriginalHeight * GameInfo::screenHeight; }
double LayoutUtils::flashWidthToScreenWidth(double units) { return units / GameInfo::stageOriginalWidth * GameInfo::screenWidth; }
double LayoutUtils::flashHeightToScreenHeight(double units) {
    return units / GameInfo::stageOriginalHeight * GameInfo::screenHeight;
}

// Shrinks the axis that the stage stretches more. With scales 2 and 1.5 a width of 100 becomes 75,
// which shows as 150 pixels, just as 100 would at scale 1.5. Each further call shrinks the object
// again.
void LayoutUtils::adjustSize(eng::DisplayObject& obj) {
    double sx = GameInfo::stageScaleX, sy = GameInfo::stageScaleY;
    if (!usable(sx) || !usable(sy) || !usable(obj.width()) || !usable(obj.height())) return;
    if (sx > sy) obj.setWidth(obj.width() * sy / sx);
    else obj.setHeight(obj.height() * sx / sy);
}

// The inverse of one adjustSize call: with scales 2 and 1.5, a width of 75 goes back to 100.
void LayoutUtils::resetSize(eng::DisplayObject& obj) {
    double sx = GameInfo::stageScaleX, sy = GameInfo::stageScaleY;
    if (!usable(sx) || !usable(sy) || !usable(obj.width()) || !usable(obj.height())) return;
    if (sx > sy) obj.setWidth(obj.width() / sy * sx);
    else obj.setHeight(obj.height() / sx * sy);
}

// Gives the object the exact width and lets the height follow. A natural 200 by 100 set to 400 at
// stage scales 2 and 1.5 gets s = 2 and a height of 200 * 2 / 1.5 = 266.7, so it shows as 800 by
// 400 pixels.
void LayoutUtils::adjustWidthTo(eng::DisplayObject& obj, double width) {
    double sx = GameInfo::stageScaleX, sy = GameInfo::stageScaleY;
    double keepX = obj.scaleX(), keepY = obj.scaleY();
    obj.setScaleX(1);
    obj.setScaleY(1);
    double unit = obj.width();
    if (!usable(unit) || !usable(sx) || !usable(sy)) {
        // Measuring has already set both scales to 1, so the old ones must be put back before
        // giving up.
        obj.setScaleX(keepX);
        obj.setScaleY(keepY);
        return;
    }
    double s = width / unit;
    obj.setScaleX(s);
    obj.setScaleY(s);
    obj.setHeight(obj.height() * sx / sy);
}

// The mirror case: the height is exact and the width is corrected. A natural 200 by 100 set to
// height 50 at the same scales ends 75 wide.
void LayoutUtils::adjustHeightTo(eng::DisplayObject& obj, double height) {
    double sx = GameInfo::stageScaleX, sy = GameInfo::stageScaleY;
    double keepX = obj.scaleX(), keepY = obj.scaleY();
    obj.setScaleX(1);
    obj.setScaleY(1);
    double unit = obj.height();
    if (!usable(unit) || !usable(sx) || !usable(sy)) {
        obj.setScaleX(keepX);
        obj.setScaleY(keepY);
        return;
    }
    double s = height / unit;
    obj.setScaleX(s);
    obj.setScaleY(s);
    obj.setWidth(obj.width() * sy / sx);
}

void LayoutUtils::adjustSizeToRec(eng::DisplayObject& obj, const eng::Rect& rect) {
    eng::Rect b = obj.localBounds();
    if (!usable(b.width) || !usable(b.height)) return;
    // The smaller ratio lets both sides fit; adjustSize then only shrinks one side, so the object
    // stays inside the rectangle.
    double s = std::min(rect.width / b.width, rect.height / b.height);
    obj.setScaleX(s);
    obj.setScaleY(s);
    adjustSize(obj);
    // Read back from the real size, because adjustSize may have left the two axes with different
    // factors.
    double kx = obj.width() / b.width;
    double ky = obj.height() / b.height;
    double left = b.left() * kx, right = b.right() * kx;
    double top = b.top() * ky, bottom = b.bottom() * ky;
    // Subtracting left allows for an origin away from the left edge: bounds from -50 to 50 in a
    // rectangle 200 wide at x 0 give 50 + 50 = 100.
    obj.setX(rect.x + (rect.width - (right - left)) / 2 - left);
    obj.setY(rect.y + (rect.height - (bottom - top)) / 2 - top);
}

void LayoutUtils::adjustSize(const std::shared_ptr<eng::DisplayObject>& obj) {
    if (obj) adjustSize(*obj);
}
void LayoutUtils::resetSize(const std::shared_ptr<eng::DisplayObject>& obj) {
    if (obj) resetSize(*obj);
}
void LayoutUtils::adjustWidthTo(const std::shared_ptr<eng::DisplayObject>& obj, double width) {
    if (obj) adjustWidthTo(*obj, width);
}
void LayoutUtils::adjustHeightTo(const std::shared_ptr<eng::DisplayObject>& obj, double height) {
    if (obj) adjustHeightTo(*obj, height);
}
void LayoutUtils::adjustSizeToRec(const std::shared_ptr<eng::DisplayObject>& obj, const eng::Rect& rect) {
    if (obj) adjustSizeToRec(*obj, rect);
}

// In all six the margin is subtracted from the position: on a 1920 pixel wide screen a margin of
// 20 gives left -20, right 1900 and centre 940.
std::int32_t LayoutUtils::getStateTop(std::int32_t margin) { return -margin; }
std::int32_t LayoutUtils::getStateLeft(std::int32_t margin) { return -margin; }
std::int32_t LayoutUtils::getStateBottom(std::int32_t margin) { return toInt(GameInfo::screenHeight - margin); }
std::int32_t LayoutUtils::getStateRight(std::int32_t margin) { return toInt(GameInfo::screenWidth - margin); }
std::int32_t LayoutUtils::getStateCenterX(std::int32_t margin) { return toInt(GameInfo::screenWidth / 2 - margin); }
std::int32_t LayoutUtils::getStateCenterY(std::int32_t margin) { return toInt(GameInfo::screenHeight / 2 - margin); }

void LayoutUtils::setGameObjInfo(const std::string& name, std::int32_t offsetX, std::int32_t offsetY, double scale,
                                 std::int32_t rotation) {
    // A second record under the same name replaces the first.
    _uiInfoMap[name] = GameObjInfo{offsetX, offsetY, scale, rotation};
}

std::optional<GameObjInfo> LayoutUtils::getGameObjInfo(const std::string& name) {
    auto it = _uiInfoMap.find(name);
    if (it == _uiInfoMap.end()) return std::nullopt;
    return it->second;
}

void LayoutUtils::setConfigInfo(eng::DisplayObject& obj, const std::string& name) {
    auto info = getGameObjInfo(name);
    if (!info) return;
    obj.setX(info->offsetX);
    obj.setY(info->offsetY);
    obj.setScaleX(info->scale);
    obj.setScaleY(info->scale);
    // Position and scale are replaced but rotation is added, so applying a record of 30 twice
    // turns the object by 60.
    obj.setRotation(obj.rotation() + info->rotation);
}

void LayoutUtils::resetForTests() { _uiInfoMap.clear(); }

}  // namespace tc

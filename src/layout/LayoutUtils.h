/*
 * Offers static helpers that relate design units to the real screen and place objects accordingly.
 * They hold no screen figures of their own but read those in GameInfo at each call. The resizing
 * helpers change the object in place, and the only state kept here is the map of named placements.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Geometry.h"
#include "layout/GameObjInfo.h"

namespace eng {
class DisplayObject;
}

namespace tc {

// Conversions between screen pixels and design-stage units, and the aspect corrections that
// undo the stage's uneven stretch on one object.
class LayoutUtils {
public:
    // These four take pixels and return design units; the next four do the reverse.
    static double screenXToFlashX(double pixels);
    static double screenYToFlashY(double pixels);
    static double screenWidthToFlashWidth(double pixels);
    static double screenHeightToFlashHeight(double pixels);
    static double flashXToScreenX(double units);
    static double flashYToScreenY(double units);
    static double flashWidthToScreenWidth(double units);
    static double flashHeightToScreenHeight(double units);

    // Each leaves an object of zero size (or a null pointer) unchanged.
    static void adjustSize(eng::DisplayObject& obj);
    // Undoes one adjustSize, provided the stage scales have not changed in between.
    static void resetSize(eng::DisplayObject& obj);
    // The given side is in design units and is met exactly; the other side follows from the
    // object's natural proportions.
    static void adjustWidthTo(eng::DisplayObject& obj, double width);
    static void adjustHeightTo(eng::DisplayObject& obj, double height);
    // Scales the object to fit inside the rectangle and centres it there.
    static void adjustSizeToRec(eng::DisplayObject& obj, const eng::Rect& rect);
    static void adjustSize(const std::shared_ptr<eng::DisplayObject>& obj);
    static void resetSize(const std::shared_ptr<eng::DisplayObject>& obj);
    static void adjustWidthTo(const std::shared_ptr<eng::DisplayObject>& obj, double width);
    static void adjustHeightTo(const std::shared_ptr<eng::DisplayObject>& obj, double height);
    static void adjustSizeToRec(const std::shared_ptr<eng::DisplayObject>& obj, const eng::Rect& rect);

    // These results are whole screen pixels, not design units.
    static std::int32_t getStateTop(std::int32_t margin = 0);
    static std::int32_t getStateLeft(std::int32_t margin = 0);
    static std::int32_t getStateBottom(std::int32_t margin = 0);
    static std::int32_t getStateRight(std::int32_t margin = 0);
    static std::int32_t getStateCenterX(std::int32_t margin = 0);
    static std::int32_t getStateCenterY(std::int32_t margin = 0);

    // The scale applies to both axes.
    static void setGameObjInfo(const std::string& name, std::int32_t offsetX = 0, std::int32_t offsetY = 0,
                               double scale = 1, std::int32_t rotation = 0);
    static std::optional<GameObjInfo> getGameObjInfo(const std::string& name);
    // A name without a record leaves the object as it is.
    static void setConfigInfo(eng::DisplayObject& obj, const std::string& name);

    static void resetForTests();

private:
    // Shared by all callers; entries stay until replaced or until resetForTests.
    static inline std::map<std::string, GameObjInfo> _uiInfoMap;
};

}  // namespace tc

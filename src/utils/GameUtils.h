#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Bitmap.h"
#include "engine/display/BitmapData.h"
#include "engine/display/Container.h"
#include "engine/display/Sprite.h"
#include "engine/display/TimelineClip.h"

namespace tc {

// Display teardown, bitmap makers, the stage photo, the camera roll, the rating page and the
// time format of the analytics.
class GameUtils {
public:
    // Empties a container from its topmost child down: bitmaps free their pixels and let go of
    // them, containers are emptied in turn, shapes lose their drawing.
    static void distorySprite(const std::shared_ptr<eng::Container>& container);
    // Stops the clip and empties it: clips inside are torn down in turn, bitmaps free their pixels,
    // shapes lose their drawing, other children (plain containers too) are only removed.
    static void distoryMc(const std::shared_ptr<eng::TimelineClip>& clip);
    static std::shared_ptr<eng::TimelineClip> clearMc(const std::shared_ptr<eng::TimelineClip>& clip);

    // A maker of the class or symbol of that name in the current class space; empty when there is
    // no such class.
    static std::function<eng::DisplayObjectPtr()> getResClass(const std::string& name);
    // A bitmap symbol as a new object centred on its origin, and the same inside a new container.
    static eng::DisplayObjectPtr creatbitmap(const std::string& kind);
    static std::shared_ptr<eng::Sprite> creatBitmap(const std::string& kind);

    // The whole stage at screen size; objects marked to stay out of photos are hidden only while
    // it is drawn. The caller owns the pixels.
    static eng::BitmapDataPtr getStageSnapshot();
    // True when the picture was saved to the device's camera roll.
    static bool saveImage(const eng::BitmapData& picture);
    static bool saveImage(const eng::BitmapDataPtr& picture) { return picture && saveImage(*picture); }
    static void gotoRateMe();
    // Whole seconds rounded up and "s" below a minute, else whole minutes rounded up and "m".
    static std::string formatTrackTime(std::int32_t ms);

    static void setCurRole(int v) { _curRole = v; }
    static int getCurRole() { return _curRole; }
    static void setCurIce(int v) { _curIce = v; }
    static int getCurIce() { return _curIce; }

private:
    static inline int _curRole = 0;
    static inline int _curIce = 0;
};

}  // namespace tc

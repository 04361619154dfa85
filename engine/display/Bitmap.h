/*
 * Places shared pixels in the display tree, working out bounds and hit area from the current
 * BitmapData on every call.
 */
#pragma once
#include "engine/display/BitmapData.h"
#include "engine/display/DisplayObject.h"

namespace eng {

// Shows a BitmapData; a pointer hit on it goes to its parent.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(BitmapDataPtr data = nullptr, bool smoothing = false) : _data(std::move(data)), _smoothing(smoothing) { setKind(Kind::Bitmap); }
    BitmapDataPtr bitmapData() const { return _data; }
    void setBitmapData(BitmapDataPtr d) {
        _data = std::move(d);
        // Pixel edits raise the data's own version, but swapping the pointer does not, so the swap
        // is reported here.
        markContentChanged();
    }
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool s) { _smoothing = s; }
    Rect contentBounds() const override { return _data ? Rect{0, 0, double(_data->width()), double(_data->height())} : Rect{}; }
    // Tests the rectangle alone, so fully transparent pixels count as hits too.
    bool hitContent(const Point& p) const override { return contentBounds().contains(p.x, p.y); }

private:
    BitmapDataPtr _data;
    bool _smoothing;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace eng

#pragma once
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"

namespace eng {

// A vector picture (SVG) from an art library, drawn at its intrinsic size from (0, 0) and
// rasterised by the renderer per scale. A pointer hit on it goes to its parent.
class Picture : public DisplayObject {
public:
    struct Source {
        std::string key;                 // unique per picture (pack + path), for render caches
        std::string svg;                 // the SVG document text
        double width = 0, height = 0;    // intrinsic size in local units
    };
    explicit Picture(std::shared_ptr<const Source> src) : _src(std::move(src)) { setKind(Kind::Picture); }
    const std::shared_ptr<const Source>& source() const { return _src; }
    Rect contentBounds() const override { return _src ? Rect{0, 0, _src->width, _src->height} : Rect{}; }
    // Pictures are hit by their box; art draws them tight to the shape they show.
    bool hitContent(const Point& p) const override { return contentBounds().contains(p.x, p.y); }

private:
    std::shared_ptr<const Source> _src;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace eng

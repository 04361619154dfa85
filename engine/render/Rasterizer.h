#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/display/Graphics.h"
#include "engine/display/Picture.h"
#include "engine/display/TextField.h"
#include "engine/render/RasterImage.h"

typedef struct _RsvgHandle RsvgHandle;
typedef struct _PangoContext PangoContext;

namespace eng {

// Turns vector content into pixels with Cairo: Graphics paths, SVG pictures (librsvg) and text
// (Pango). Every call rasterises afresh; the texture cache decides when a call is needed.
class Rasterizer {
public:
    Rasterizer();
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    // scaleX/scaleY: pixels per local unit. maxSide limits the image; the scale is lowered to fit.
    // opaque draws every fill and stroke at full alpha (shapes used as masks cover fully).
    RasterImage graphics(const Graphics& g, double scaleX, double scaleY, bool opaque = false) const;
    RasterImage picture(const std::shared_ptr<const Picture::Source>& src, double scaleX, double scaleY);
    RasterImage text(const TextField& tf, double scaleX, double scaleY) const;

    // Size of the text itself in local units, laid out as text() lays it out.
    void measureText(const TextField& tf, double& w, double& h) const;
    // Where text() puts the laid-out text in the field's local space when drawn at `scale` pixels
    // per unit (glyphs snap to whole pixels, so the scale matters a little): its logical extents
    // (the lines' full height), or with `ink` the extents of the glyphs' ink.
    Rect textLayoutRect(const TextField& tf, double scale, bool ink = false) const;

    // Pixels of a raster that is done with (uploaded): the next raster is made in their memory
    // instead of memory fresh from the system, which costs a page fault per 4 KB on first touch.
    // The largest given back is kept until dropSpare().
    void reuse(std::vector<std::uint32_t>&& pixels) const;
    void dropSpare() const;

    int maxSide() const { return _maxSide; }
    void setMaxSide(int px) { _maxSide = px < 16 ? 16 : px; }

private:
    RsvgHandle* handleFor(const std::shared_ptr<const Picture::Source>& src);
    struct SvgEntry {
        std::weak_ptr<const Picture::Source> source;
        RsvgHandle* handle = nullptr;  // null: the document did not parse
    };
    std::unordered_map<const Picture::Source*, SvgEntry> _svg;
    PangoContext* _measureContext = nullptr;
    int _maxSide = 4096;
    mutable std::vector<std::uint32_t> _spare;
};

}  // namespace eng

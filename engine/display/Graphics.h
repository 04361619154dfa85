#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/display/Geometry.h"

namespace eng {

// Vector drawing commands of a Shape or Sprite. Colours are 0xRRGGBB with a separate alpha.
// Paths are kept as polygons (curves flattened) so bounds and hit tests are exact to the outline.
class Graphics {
public:
    struct Fill {
        bool on = false;
        std::uint32_t color = 0;
        double alpha = 1;
    };
    struct Stroke {
        bool on = false;
        double thickness = 0;
        std::uint32_t color = 0;
        double alpha = 1;
    };
    // One closed or open outline with the fill and stroke in force when it was drawn.
    struct Path {
        std::vector<Point> points;
        bool closed = false;
        Fill fill;
        Stroke stroke;
    };

    void clear();
    void beginFill(std::uint32_t color, double alpha = 1);
    void endFill();
    void lineStyle(double thickness = -1, std::uint32_t color = 0, double alpha = 1);  // thickness < 0: no line
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double ax, double ay);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
    void drawCircle(double x, double y, double r);
    void drawEllipse(double x, double y, double w, double h);
    void drawPolygon(const std::vector<Point>& pts);

    const std::vector<Path>& paths() const { return _paths; }
    bool empty() const { return _paths.empty(); }
    Rect bounds() const;
    bool hitTest(const Point& p) const;
    std::uint64_t version() const { return _version; }
    // Called on every change so the owner can drop render caches.
    void setOnChange(std::function<void()> fn) { _onChange = std::move(fn); }

private:
    void closeCurrent();
    void addShape(std::vector<Point> pts);
    void changed();
    std::vector<Path> _paths;
    Fill _fill;
    Stroke _stroke;
    bool _open = false;  // a moveTo/lineTo path in progress
    std::uint64_t _version = 0;
    std::function<void()> _onChange;
    // Bounds as of _boundsVersion: every frame asks, few frames change the outline.
    mutable Rect _bounds;
    mutable std::uint64_t _boundsVersion = ~std::uint64_t(0);
};

}  // namespace eng

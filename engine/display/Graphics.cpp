/*
 * Records drawing commands as lists of points and answers bounds and hit queries from them. A path
 * copies the fill and stroke in force when it begins, so a later style change touches only later
 * paths. moveTo opens a path that lineTo and the curves extend, while whole shapes enter through
 * addShape and leave no path open. Adding points raises the version through changed(), and
 * bounds() relies on that to know when its cached rect is stale.
 */
#include "engine/display/Graphics.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
bool insidePolygon(const std::vector<Point>& pts, const Point& p) {
    bool in = false;
    // j trails i and starts at the last point, so the edge from last to first is tested even for a
    // path that was not closed. An odd number of crossings means inside.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Point &a = pts[i], &b = pts[j];
        // The uneven comparison counts a corner shared by two edges once and skips level edges,
        // which would otherwise divide by zero.
        if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)) in = !in;
    }
    return in;
}

double segDistance(const Point& p, const Point& a, const Point& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double l2 = dx * dx + dy * dy;
    // Clamping keeps the nearest point on the segment: from (0,0) to (10,0), the point (14,3)
    // gives 1.4, cut to 1, and a distance of 5. A segment without length measures to `a`.
    double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}
}  // namespace

void Graphics::changed() {
    // Raised before the callback, so that a listener asking for bounds() gets fresh ones.
    ++_version;
    if (_onChange) _onChange();
}

void Graphics::clear() {
    _paths.clear();
    _fill = {};
    _stroke = {};
    _open = false;
    changed();
}

void Graphics::closeCurrent() {
    if (_open && !_paths.empty()) {
        auto& p = _paths.back();
        // Only a filled path of three or more points is closed, which adds its last-to-first edge
        // to the stroke's hit test; a plain line stays open.
        if (p.fill.on && p.points.size() > 2) p.closed = true;
    }
    _open = false;
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    closeCurrent();
    _fill = {true, color & 0xFFFFFF, alpha};
}

void Graphics::endFill() {
    closeCurrent();
    _fill = {};
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    // Thickness 0 still draws a stroke, which bounds and hit tests treat as 1 wide; a negative or
    // NaN value switches it off.
    if (thickness < 0 || std::isnan(thickness)) _stroke = {};
    else _stroke = {true, thickness, color & 0xFFFFFF, alpha};
}

void Graphics::moveTo(double x, double y) {
    closeCurrent();
    Path p;
    p.points.push_back({x, y});
    p.fill = _fill;
    p.stroke = _stroke;
    _paths.push_back(std::move(p));
    _open = true;
    changed();
}

void Graphics::lineTo(double x, double y) {
    // With no path open, as after endFill or a whole shape, the line starts at (0,0).
    if (!_open) moveTo(0, 0);
    _paths.back().points.push_back({x, y});
    changed();
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    if (!_open) moveTo(0, 0);
    // A copy, because the push_back below may move the points. The loop starts at 1 since this
    // point is already stored, and its last step, with t at 1, lands exactly on the anchor.
    Point s = _paths.back().points.back();
    for (int i = 1; i <= 12; ++i) {
        double t = i / 12.0, u = 1 - t;
        _paths.back().points.push_back({u * u * s.x + 2 * u * t * cx + t * t * ax, u * u * s.y + 2 * u * t * cy + t * t * ay});
    }
    changed();
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay) {
    if (!_open) moveTo(0, 0);
    Point s = _paths.back().points.back();
    for (int i = 1; i <= 16; ++i) {
        double t = i / 16.0, u = 1 - t;
        double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        _paths.back().points.push_back({a * s.x + b * c1x + c * c2x + d * ax, a * s.y + b * c1y + c * c2y + d * ay});
    }
    changed();
}

void Graphics::addShape(std::vector<Point> pts) {
    closeCurrent();
    Path p;
    p.points = std::move(pts);
    p.closed = true;
    p.fill = _fill;
    p.stroke = _stroke;
    _paths.push_back(std::move(p));
    changed();
}

void Graphics::drawRect(double x, double y, double w, double h) { addShape({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}); }

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    if (eh < 0) eh = ew;
    // The arguments are full corner diameters, and a radius never exceeds half a side: w 20 with
    // ew 50 gives rx 10.
    double rx = std::min(std::abs(ew) / 2, std::abs(w) / 2), ry = std::min(std::abs(eh) / 2, std::abs(h) / 2);
    if (rx <= 0 || ry <= 0) return drawRect(x, y, w, h);
    std::vector<Point> pts;
    const int seg = 8;
    auto corner = [&](double cx, double cy, double a0) {
        for (int i = 0; i <= seg; ++i) {
            double a = a0 + (M_PI / 2) * i / seg;
            pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
        }
    };
    // The corners run top right, bottom right, bottom left, top left for positive sizes; the
    // straight sides arise from joining one arc's end to the next one's start.
    corner(x + w - rx, y + ry, -M_PI / 2);
    corner(x + w - rx, y + h - ry, 0);
    corner(x + rx, y + h - ry, M_PI / 2);
    corner(x + rx, y + ry, M_PI);
    addShape(std::move(pts));
}

void Graphics::drawCircle(double x, double y, double r) { drawEllipse(x - r, y - r, 2 * r, 2 * r); }

void Graphics::drawEllipse(double x, double y, double w, double h) {
    std::vector<Point> pts;
    const int seg = 48;
    // Stops short of the full turn, as that point would repeat the first; the closed path joins
    // them.
    for (int i = 0; i < seg; ++i) {
        double a = 2 * M_PI * i / seg;
        pts.push_back({x + w / 2 + w / 2 * std::cos(a), y + h / 2 + h / 2 * std::sin(a)});
    }
    addShape(std::move(pts));
}

void Graphics::drawPolygon(const std::vector<Point>& pts) { addShape(pts); }

Rect Graphics::bounds() const {
    if (_boundsVersion == _version) return _bounds;
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    for (const auto& p : _paths) {
        // Strokes reach half their thickness beyond the points. A line of thickness 0 from (0,0)
        // to (10,0) gives a rect at (-0.5,-0.5) of 11 by 1.
        double half = p.stroke.on ? std::max(p.stroke.thickness, 1.0) / 2 : 0;
        if (!p.fill.on && !p.stroke.on) continue;
        for (const auto& q : p.points) {
            if (!any) {
                l = q.x - half, t = q.y - half, r = q.x + half, b = q.y + half;
                any = true;
            }
            l = std::min(l, q.x - half);
            t = std::min(t, q.y - half);
            r = std::max(r, q.x + half);
            b = std::max(b, q.y + half);
        }
    }
    _bounds = any ? Rect{l, t, r - l, b - t} : Rect{};
    _boundsVersion = _version;
    return _bounds;
}

bool Graphics::hitTest(const Point& p) const {
    for (const auto& path : _paths) {
        if (path.fill.on && path.points.size() > 2 && insidePolygon(path.points, p)) return true;
        if (path.stroke.on && path.points.size() > 1) {
            double half = std::max(path.stroke.thickness, 1.0) / 2;
            std::size_t n = path.points.size();
            // An open path of 3 points has 2 segments; a closed one has a third, for which the
            // remainder leads back to point 0.
            for (std::size_t i = 0; i + 1 < n + (path.closed ? 1 : 0); ++i)
                if (segDistance(p, path.points[i], path.points[(i + 1) % n]) <= half) return true;
        }
    }
    return false;
}

}  // namespace eng

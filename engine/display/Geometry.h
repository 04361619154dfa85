#pragma once
#include <algorithm>
#include <cmath>

namespace eng {

struct Point {
    double x = 0, y = 0;
    static double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The left and top edges belong to the box, the right and bottom do not, so neighbours share
    // no point: 0 to 10 holds 0 but not 10. NaN fails the comparisons and is never inside.
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    // Boxes that only share an edge do not intersect.
    bool intersects(const Rect& o) const {
        return !isEmpty() && !o.isEmpty() && o.x < right() && o.right() > x && o.y < bottom() && o.bottom() > y;
    }
    // Union where an empty rect adds nothing.
    Rect unite(const Rect& o) const {
        // Without this, an empty rect at 0, 0 would drag the union to the origin.
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rect&) const = default;
};

// 2D affine matrix: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Transform of an object: scale, then rotate (degrees), then translate.
    static Matrix compose(double x, double y, double sx, double sy, double rotationDeg) {
        // Most objects stand upright: the same numbers as below, signs of zero included, without the trigonometry.
        if (rotationDeg == 0) return {sx, 0.0 * sx, -0.0 * sy, sy, x, y};
        double r = rotationDeg * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }

    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point apply(double x, double y) const { return apply(Point{x, y}); }
    // this then m (apply this first).
    Matrix then(const Matrix& m) const {
        // Order matters: scaling by 2 and then moving by 10 takes x = 3 to 16, the other way round
        // to 26.
        return {a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d, tx * m.a + ty * m.c + m.tx,
                tx * m.b + ty * m.d + m.ty};
    }
    double determinant() const { return a * d - b * c; }
    Matrix inverted() const {
        double det = determinant();
        // A collapsed space has no inverse: every point maps to nowhere, so nothing in it is hit.
        if (det == 0 || !std::isfinite(det)) return {NAN, NAN, NAN, NAN, NAN, NAN};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is the old one sent through the inverted 2 by 2 part and negated, which takes
        // (tx, ty) back to the origin.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    Rect applyRect(const Rect& r) const {
        Point p[4] = {apply(r.x, r.y), apply(r.right(), r.y), apply(r.x, r.bottom()), apply(r.right(), r.bottom())};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        // Taking the extremes of all corners keeps width and height from going negative when the
        // matrix mirrors.
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    bool operator==(const Matrix&) const = default;
};

}  // namespace eng

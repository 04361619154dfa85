/*
 * Maps points between an object's own plane and its parent's space under perspective. Both
 * directions assume the same order: scale, rotate about X then Y, add z, divide by depth, then
 * apply the in-plane rotation and position. A Map is a snapshot of the object's properties, so
 * build a new one after they change; focalLength is read on each call instead.
 */
#include "engine/display/Projection.h"

#include <cmath>

#include "engine/display/DisplayObject.h"

namespace eng {

double Projection::focalLength = 360.0;

namespace {
struct V3 {
    double x, y, z;
};

// Rotation about X, then about Y.
V3 rotate(double cy, double sy, double c, double s, V3 v) {
    V3 a{v.x, v.y * cy - v.z * sy, v.y * sy + v.z * cy};
    return {a.x * c + a.z * s, a.y, -a.x * s + a.z * c};
}
V3 rotate(const DisplayObject& o, V3 v) {
    double rx = o.rotationX() * M_PI / 180, ry = o.rotationY() * M_PI / 180;
    return rotate(std::cos(rx), std::sin(rx), std::cos(ry), std::sin(ry), v);
}
}  // namespace

Projection::Map::Map(const DisplayObject& o)
    : _scaleX(o.scaleX()),
      _scaleY(o.scaleY()),
      _z(o.z()),
      _place(Matrix::compose(o.x(), o.y(), 1, 1, o.rotation())) {
    double rx = o.rotationX() * M_PI / 180, ry = o.rotationY() * M_PI / 180;
    _cosX = std::cos(rx);
    _sinX = std::sin(rx);
    _cosY = std::cos(ry);
    _sinY = std::sin(ry);
}

Point Projection::Map::toParent(const Point& p) const {
    V3 q = rotate(_cosX, _sinX, _cosY, _sinY, {p.x * _scaleX, p.y * _scaleY, 0});
    q.z += _z;
    double f = focalLength;
    double w = f + q.z;
    // A point at or behind the eye gets a tiny positive depth, so the division cannot hit zero or
    // flip signs. With f = 360 and q.z = 360, w is 720 and the point is drawn at half size.
    if (w < 1e-6) w = 1e-6;
    Point proj{q.x * f / w, q.y * f / w};
    return _place.apply(proj);
}

Point Projection::fromParent(const DisplayObject& o, const Point& pp) {
    Matrix m = Matrix::compose(o.x(), o.y(), 1, 1, o.rotation());
    Point P = m.inverted().apply(pp);
    double f = focalLength;
    V3 A = rotate(o, {o.scaleX(), 0, 0});
    V3 B = rotate(o, {0, o.scaleY(), 0});
    double z = o.z();
    // P.x = f * q.x / (f + z + q.z), with q = u * A + v * B, multiplies out to an equation linear
    // in the local u and v. P.y gives the second, and Cramer's rule solves the pair.
    double a11 = A.x * f - P.x * A.z, a12 = B.x * f - P.x * B.z, b1 = P.x * (f + z);
    double a21 = A.y * f - P.y * A.z, a22 = B.y * f - P.y * B.z, b2 = P.y * (f + z);
    double det = a11 * a22 - a12 * a21;
    // There is no unique answer, for example with a zero scale; callers get NaN in both
    // coordinates.
    if (std::abs(det) < 1e-12) return {NAN, NAN};
    return {(b1 * a22 - a12 * b2) / det, (a11 * b2 - b1 * a21) / det};
}

}  // namespace eng

#pragma once
#include "engine/display/Geometry.h"

namespace eng {

class DisplayObject;

// Perspective used for objects with z or rotationX/rotationY: the object's plane is rotated in 3D
// about its own origin, pushed back by z and projected with a fixed focal length; the renderer
// draws with the same mapping, so hit tests agree with the picture.
struct Projection {
    static double focalLength;  // stage units; the default suits a 375-unit-wide stage
    // One object's mapping into its parent, with its angles worked out once for many points.
    class Map {
    public:
        Map() = default;
        explicit Map(const DisplayObject& obj);
        Point toParent(const Point& local) const;

    private:
        double _scaleX = 1, _scaleY = 1, _z = 0;
        double _cosX = 1, _sinX = 0, _cosY = 1, _sinY = 0;
        Matrix _place;
    };
    static Point toParent(const DisplayObject& obj, const Point& local) { return Map(obj).toParent(local); }
    static Point fromParent(const DisplayObject& obj, const Point& parentPoint);
};

}  // namespace eng

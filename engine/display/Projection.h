#pragma once
#include "engine/display/Geometry.h"

namespace eng {

class DisplayObject;

// Perspective used for objects with z or rotationX/rotationY: the object's plane is rotated in 3D
// about its own origin, pushed back by z and projected with a fixed focal length; the renderer
// draws with the same mapping, so hit tests agree with the picture.
struct Projection {
    static double focalLength;  // stage units; the default suits a 375-unit-wide stage
    static Point toParent(const DisplayObject& obj, const Point& local);
    static Point fromParent(const DisplayObject& obj, const Point& parentPoint);
};

}  // namespace eng

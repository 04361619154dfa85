#pragma once
#include "engine/display/DisplayObject.h"
#include "engine/display/Graphics.h"

namespace eng {

// A leaf that draws vector graphics; a pointer hit on it goes to its parent.
class Shape : public DisplayObject {
public:
    Shape() {
        setKind(Kind::Shape);
        _graphics.setOnChange([this] { markContentChanged(); });
    }
    Graphics& graphics() { return _graphics; }
    const Graphics& graphics() const { return _graphics; }
    Rect contentBounds() const override { return _graphics.bounds(); }
    bool hitContent(const Point& local) const override { return _graphics.hitTest(local); }

private:
    Graphics _graphics;
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace eng

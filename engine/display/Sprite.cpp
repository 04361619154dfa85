/*
 * Lets a sprite follow the pointer through the one drag slot that Stage keeps. startDrag stores
 * the distance from pointer to origin in the parent's space and claims the slot; the stage then
 * calls dragTo as the pointer moves or is released. Because the slot is a raw pointer, the
 * destructor must empty it if this sprite is still in it.
 */
#include "engine/display/Sprite.h"

#include <algorithm>

#include "engine/display/Stage.h"

namespace eng {

Sprite::Sprite() {
    setKind(Kind::Sprite);
    _graphics.setOnChange([this] { markContentChanged(); });
}

Sprite::~Sprite() {
    if (Stage::dragged() == this) Stage::setDragged(nullptr);
}

void Sprite::startDrag(bool lockCenter, std::optional<Rect> bounds) {
    Stage* st = stage();
    Point pointer = st ? Point{st->mouseX(), st->mouseY()} : Point{};
    Point inParent = parentRaw() ? parentRaw()->globalToLocal(pointer) : pointer;
    _dragOffset = lockCenter ? Point{0, 0} : Point{x() - inParent.x, y() - inParent.y};
    _dragBounds = bounds;
    Stage::setDragged(this);
    if (lockCenter) dragTo(pointer);
}

void Sprite::stopDrag() {
    if (Stage::dragged() == this) Stage::setDragged(nullptr);
}

bool Sprite::isDragging() const { return Stage::dragged() == this; }

void Sprite::dragTo(const Point& stagePoint) {
    Point inParent = parentRaw() ? parentRaw()->globalToLocal(stagePoint) : stagePoint;
    double nx = inParent.x + _dragOffset.x, ny = inParent.y + _dragOffset.y;
    if (_dragBounds) {
        // std::clamp needs its low limit no greater than its high one, so bounds with a negative
        // width pin the origin to their x.
        nx = std::clamp(nx, _dragBounds->x, std::max(_dragBounds->x, _dragBounds->right()));
        ny = std::clamp(ny, _dragBounds->y, std::max(_dragBounds->y, _dragBounds->bottom()));
    }
    setX(nx);
    setY(ny);
}

}  // namespace eng

#pragma once
#include <optional>

#include "engine/display/Container.h"
#include "engine/display/Graphics.h"

namespace eng {

// A container with its own vector graphics, hit area and drag support.
class Sprite : public Container {
public:
    Sprite();
    ~Sprite() override;

    Graphics& graphics() { return _graphics; }
    const Graphics& graphics() const { return _graphics; }
    Rect contentBounds() const override { return _graphics.bounds(); }
    bool hitContent(const Point& local) const override { return _graphics.hitTest(local); }

    bool buttonMode() const { return _buttonMode; }
    void setButtonMode(bool v) { _buttonMode = v; }

    // The object follows the pointer until stopDrag; lockCenter puts its origin on the pointer,
    // bounds (in the parent's space) limit where its origin may go.
    void startDrag(bool lockCenter = false, std::optional<Rect> bounds = std::nullopt);
    void stopDrag();
    bool isDragging() const;
    // Moves the dragged object for a pointer at the stage point (called by the stage).
    void dragTo(const Point& stagePoint);

private:
    Graphics _graphics;
    bool _buttonMode = false;
    Point _dragOffset;
    std::optional<Rect> _dragBounds;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace eng

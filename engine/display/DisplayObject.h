#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Tweenable.h"
#include "engine/display/Geometry.h"
#include "engine/events/EventDispatcher.h"

namespace eng {

class Container;
class Stage;
class DisplayObject;
using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// A node of the display tree. Bounds ignore visibility; hitTestPoint/hitTestObject use bounding
// boxes in stage space; pointer targeting (hitTarget) uses drawn geometry.
class DisplayObject : public EventDispatcher, public Tweenable {
public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return _name; }
    void setName(std::string n) { _name = std::move(n); }
    // The library class the object was made from (empty for objects made in code).
    const std::string& className() const { return _className; }
    void setClassName(std::string n) { _className = std::move(n); }

    double x() const { return _x; }
    double y() const { return _y; }
    void setX(double v) { _x = v; }
    void setY(double v) { _y = v; }
    double z() const { return _z; }
    void setZ(double v) { _z = v; }
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    void setScaleX(double v) { _scaleX = v; }
    void setScaleY(double v) { _scaleY = v; }
    double rotation() const { return _rotation; }
    void setRotation(double deg);
    double rotationX() const { return _rotationX; }
    double rotationY() const { return _rotationY; }
    void setRotationX(double deg) { _rotationX = deg; }
    void setRotationY(double deg) { _rotationY = deg; }
    double alpha() const { return _alpha; }
    void setAlpha(double v) { _alpha = v < 0 ? 0 : (v > 1 ? 1 : v); }
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    bool mouseEnabled() const { return _mouseEnabled; }
    void setMouseEnabled(bool v) { _mouseEnabled = v; }
    // Input on or off for the object and, for a container, for its children as well.
    virtual void setInputEnabled(bool on) { _mouseEnabled = on; }
    bool has3D() const { return _z != 0 || _rotationX != 0 || _rotationY != 0; }

    // Size of the bounds in the parent's space; the setters rescale (from scale 0 as well).
    // Virtual so that a widget of a fixed size can report it and refuse to be resized.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    DisplayObjectPtr mask() const { return _mask; }
    const DisplayObject* maskRaw() const { return _mask.get(); }
    void setMask(DisplayObjectPtr m);
    bool isMask() const { return _maskOwners > 0; }

    std::shared_ptr<Container> parent() const;
    Container* parentRaw() const { return _parentRaw; }
    // Takes the object off its parent, if it has one; the object itself lives on.
    void removeFromParent();
    // The stage this object stands on, or null when off the display list.
    Stage* stage() const;
    DisplayObject* root() const;
    DisplayObjectPtr self() { return std::static_pointer_cast<DisplayObject>(shared_from_this()); }

    // Local matrix (2D part); 3D objects are projected through their parent's perspective.
    Matrix localMatrix() const;
    // Matrix from this object's space to the stage (or the topmost ancestor).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;

    // Bounds of the drawn content of this object alone, in its own space (no children).
    virtual Rect contentBounds() const { return {}; }
    // Bounds of content and children, in this object's own space.
    Rect localBounds() const;
    // Bounds in the space of targetSpace (null: this object's own space).
    Rect getBounds(const DisplayObject* targetSpace) const;
    Rect getRect(const DisplayObject* targetSpace) const { return getBounds(targetSpace); }

    // Stage-space point against the bounding box (shapeFlag: against the drawn geometry).
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;

    // Pointer targeting. Returns the interactive object hit at the stage point, or null.
    virtual DisplayObject* hitTarget(const Point& stagePoint);
    // True when the visible drawing of this object or its children covers the stage point
    // (masks clip it; pointer settings play no part).
    bool hitsDrawing(const Point& stagePoint) const;
    // Drawn geometry of this object alone, in local coordinates.
    virtual bool hitContent(const Point& local) const {
        (void)local;
        return false;
    }
    // Objects that can be the target of pointer events (containers, text); shapes and bitmaps
    // hand a hit to their parent.
    virtual bool isInteractive() const { return false; }

    // The engine class an object is, for code that treats each class its own way every frame
    // (the renderer) without a type test per object. Classes of the game inherit their base's.
    enum class Kind : std::uint8_t { Other, Shape, Picture, Text, Bitmap, Container, Sprite };
    Kind kind() const { return _kind; }
    bool isContainer() const { return _kind == Kind::Container || _kind == Kind::Sprite; }

    // Content change counter for render caches.
    std::uint64_t contentVersion() const { return _contentVersion; }
    void markContentChanged() { ++_contentVersion; }

    // Tweenable properties: "x", "y", "z", "scaleX", "scaleY", "rotation", "rotationX",
    // "rotationY", "alpha", "width", "height".
    int tweenProperty(const std::string& name) const override;
    double tweenValue(int property) const override;
    void setTweenValue(int property, double v) override;
    // The object's kind and its path of names, for error messages: Sprite "toolMc/tool1".
    std::string describe() const override;

    bool willTrigger(const std::string& type) const override;

    // Route notifications from Container.
    virtual void onAddedToStage() {}
    virtual void onRemovedFromStage() {}

protected:
    void setKind(Kind k) { _kind = k; }
    void collectAncestors(std::vector<std::shared_ptr<EventDispatcher>>& out) override;
    void listenerCountChanged(const std::string& type, bool nowListening) override;

private:
    friend class Container;
    Rect boundsIn(const DisplayObject* targetSpace) const;
    // What every frame's drawing reads comes first, together.
    double _x = 0, _y = 0, _z = 0;
    double _scaleX = 1, _scaleY = 1;
    double _rotation = 0, _rotationX = 0, _rotationY = 0;
    double _alpha = 1;
    bool _visible = true;
    bool _mouseEnabled = true;
    Kind _kind = Kind::Other;
    int _maskOwners = 0;
    DisplayObjectPtr _mask;
    Container* _parentRaw = nullptr;
    std::uint64_t _contentVersion = 0;
    std::weak_ptr<Container> _parent;
    std::string _name;
    std::string _className;
};

}  // namespace eng

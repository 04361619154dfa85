#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace eng {

// A display object with children, drawn bottom (index 0) to top. A child has one parent; adding
// it elsewhere takes it away first, re-adding to the same parent only reorders (no events).
class Container : public DisplayObject {
public:
    Container();
    ~Container() override;

    int numChildren() const { return static_cast<int>(_children.size()); }
    const std::vector<DisplayObjectPtr>& children() const { return _children; }

    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObjectPtr& child, int index);
    void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);
    bool contains(const DisplayObject* obj) const;  // itself or a descendant

    // Typed lookup of a named child, e.g. child<TimelineClip>("tool1").
    template <class T>
    std::shared_ptr<T> child(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }

    bool mouseChildren() const { return _mouseChildren; }
    void setMouseChildren(bool v) { _mouseChildren = v; }
    void setInputEnabled(bool on) override {
        DisplayObject::setInputEnabled(on);
        _mouseChildren = on;
    }

    DisplayObject* hitTarget(const Point& stagePoint) override;
    bool isInteractive() const override { return true; }

protected:
    // Called after a child has left this container (by code or by a timeline).
    virtual void childRemoved(DisplayObject& child) { (void)child; }
    void broadcastStage(DisplayObject& obj, bool added);

private:
    std::vector<DisplayObjectPtr> _children;
    bool _mouseChildren = true;
};

using ContainerPtr = std::shared_ptr<Container>;

}  // namespace eng

#include "engine/display/Container.h"

#include <algorithm>

#include "engine/core/GameError.h"
#include "engine/display/Stage.h"

namespace eng {

Container::Container() { setKind(Kind::Container); }

Container::~Container() {
    for (auto& c : _children) {
        c->_parentRaw = nullptr;
        c->_parent.reset();
    }
}

void Container::broadcastStage(DisplayObject& obj, bool added) {
    // The whole branch hears it, parent before children; the list is copied per node.
    auto keep = obj.pinIfOwned();
    if (added) obj.onAddedToStage();
    else obj.onRemovedFromStage();
    obj.dispatch(added ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE);
    if (auto* c = dynamic_cast<Container*>(&obj)) {
        auto kids = c->_children;
        for (auto& k : kids) {
            // A listener may have moved or removed a child meanwhile: it heard its own event then.
            if (k->_parentRaw != c) continue;
            if (added && !k->stage()) continue;
            broadcastStage(*k, added);
        }
    }
}

DisplayObjectPtr Container::addChild(DisplayObjectPtr child) {
    int top = numChildren() - (child && child->_parentRaw == this ? 1 : 0);
    return addChildAt(std::move(child), top);
}

DisplayObjectPtr Container::addChildAt(DisplayObjectPtr child, int index) {
    if (!child) throw GameError("Cannot add a null child to " + describe());
    if (child.get() == this || (dynamic_cast<Container*>(child.get()) && static_cast<Container*>(child.get())->contains(this)))
        throw GameError("Cannot add " + child->describe() + " to " + describe() + ": an object cannot be added to itself or a descendant");
    if (child->_parentRaw == this) {
        // Reorder only.
        auto it = std::find(_children.begin(), _children.end(), child);
        _children.erase(it);
        index = std::clamp(index, 0, numChildren());
        _children.insert(_children.begin() + index, child);
        return child;
    }
    if (child->_parentRaw) {
        child->_parentRaw->removeChild(child.get());
        // A listener of the removal put it somewhere else: that placement stands.
        if (child->_parentRaw) return child;
    }
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, child);
    child->_parentRaw = this;
    // A container that is still being made adds its own children; they find it through the raw link
    // until it is shared (see parent()).
    child->_parent = std::static_pointer_cast<Container>(std::static_pointer_cast<Object>(pinIfOwned()));
    child->dispatch(Event::ADDED, true);
    if (child->_parentRaw == this && stage()) broadcastStage(*child, true);
    return child;
}

DisplayObjectPtr Container::removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }

DisplayObjectPtr Container::removeChild(DisplayObject* child) {
    if (!child || child->_parentRaw != this) return nullptr;
    auto it = std::find_if(_children.begin(), _children.end(), [&](const DisplayObjectPtr& c) { return c.get() == child; });
    if (it == _children.end()) return nullptr;
    DisplayObjectPtr keep = *it;
    keep->dispatch(Event::REMOVED, true);
    // A listener of "removed" may have taken it away already; that removal told the branch.
    if (keep->_parentRaw != this) return keep;
    if (stage()) broadcastStage(*keep, false);
    // A listener may have moved it meanwhile.
    it = std::find(_children.begin(), _children.end(), keep);
    if (it != _children.end()) {
        _children.erase(it);
        keep->_parentRaw = nullptr;
        keep->_parent.reset();
        childRemoved(*keep);
    }
    return keep;
}

DisplayObjectPtr Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren())
        throw GameError("Cannot remove child " + std::to_string(index) + " of " + describe() + ": it has " +
                        std::to_string(numChildren()) + " children");
    return removeChild(_children[index].get());
}

void Container::removeChildren() {
    while (!_children.empty()) removeChild(_children.back().get());
}

DisplayObjectPtr Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return _children[index];
}

DisplayObjectPtr Container::getChildByName(const std::string& name) const {
    for (const auto& c : _children)
        if (c->name() == name) return c;
    return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (_children[i].get() == child) return i;
    return -1;
}

void Container::setChildIndex(const DisplayObjectPtr& child, int index) {
    if (!child || child->_parentRaw != this) return;
    addChildAt(child, index);
}

void Container::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
    int ia = getChildIndex(a.get()), ib = getChildIndex(b.get());
    if (ia < 0 || ib < 0) return;
    std::swap(_children[ia], _children[ib]);
}

bool Container::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parentRaw())
        if (o == this) return true;
    return false;
}

DisplayObject* Container::hitTarget(const Point& stagePoint) {
    if (!visible() || isMask()) return nullptr;
    if (mask() && !mask()->hitTestPoint(stagePoint.x, stagePoint.y, true)) return nullptr;
    // A container that keeps its children from the pointer takes every hit on their drawing.
    if (!mouseChildren()) return mouseEnabled() && hitsDrawing(stagePoint) ? this : nullptr;
    // Targeting runs no listener, so the children cannot change under the walk.
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        DisplayObject* hit = (*it)->hitTarget(stagePoint);
        if (!hit) continue;
        if (hit->isInteractive()) return hit;
        // A shape hands its hit to this container; a disabled container lets it through.
        if (mouseEnabled()) return this;
    }
    if (mouseEnabled() && hitContent(globalToLocal(stagePoint))) return this;
    return nullptr;
}

}  // namespace eng

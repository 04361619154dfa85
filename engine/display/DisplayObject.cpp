/*
 * Places, measures, hit-tests and tweens a node of the display tree. Coordinates travel along
 * _parentRaw to the topmost ancestor: a chain without 3D is folded into one matrix, while one with
 * 3D goes object by object through Projection. Sizes and bounds in other spaces all start from
 * localBounds, which gathers children from the leaves up. A mask narrows both bounds and hits of
 * its owner, and the count it keeps of its owners is what leaves it out as content of its own.
 */
#include "engine/display/DisplayObject.h"

#include <cmath>
#include <iterator>

#include "engine/core/TypeName.h"
#include "engine/display/Container.h"
#include "engine/display/Projection.h"
#include "engine/display/Stage.h"
#include "engine/time/FrameLoop.h"

namespace eng {

DisplayObject::DisplayObject() = default;

// The mask can outlive this object. Without giving the count back, isMask() would stay true and
// the former mask would remain left out of bounds and hits.
DisplayObject::~DisplayObject() {
    if (_mask) --_mask->_maskOwners;
}

void DisplayObject::setRotation(double deg) {
    // Kept in (-180, 180] like the editor's timelines.
    double r = std::fmod(deg, 360.0);
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 270 becomes -90, and -540 becomes -180 and then 180.
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    _rotation = r;
}

void DisplayObject::setMask(DisplayObjectPtr m) {
    // A mask that is this object, one of its ancestors, or masked through a chain leading back
    // here would make bounds and hit tests chase their own tail: such a mask is refused.
    for (const DisplayObject* link = m.get(); link; link = link->_mask.get()) {
        if (link == this) {
            m.reset();
            break;
        }
        bool ancestor = false;
        for (const DisplayObject* p = _parentRaw; p; p = p->_parentRaw)
            if (p == link) ancestor = true;
        if (ancestor) {
            m.reset();
            break;
        }
    }
    // The old mask is uncounted before the new one is counted, so setting the same mask again
    // leaves its count as it was. A refused mask arrives here as null and therefore also clears
    // the previous one.
    if (_mask) --_mask->_maskOwners;
    _mask = std::move(m);
    if (_mask) ++_mask->_maskOwners;
}

void DisplayObject::removeFromParent() {
    // Needs no shared link: a container still being made may take its own children out.
    if (_parentRaw && !_parentRaw->dying()) _parentRaw->removeChild(this);
}

std::shared_ptr<Container> DisplayObject::parent() const {
    if (auto p = _parent.lock()) return p;
    // A child added while its parent was still being made has no weak link to it yet. A parent in
    // the middle of its destruction is gone; one that nothing owns yet throws, naming itself.
    if (!_parentRaw || _parentRaw->dying()) return nullptr;
    return std::static_pointer_cast<Container>(std::static_pointer_cast<Object>(_parentRaw->pin()));
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->_parentRaw) o = o->_parentRaw;
    // Only a topmost ancestor that is a Stage counts; a detached tree ends in some other object
    // and the cast gives null.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->_parentRaw) o = o->_parentRaw;
    return const_cast<DisplayObject*>(o);
}

Matrix DisplayObject::localMatrix() const { return Matrix::compose(_x, _y, _scaleX, _scaleY, _rotation); }

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // The order matters: the object's own matrix applies first, then each parent's. With x 10
    // inside a parent at x 5 and scale 2, local 0 goes to 10 and then to 25.
    for (const DisplayObject* p = _parentRaw; p; p = p->_parentRaw) m = m.then(p->localMatrix());
    return m;
}

namespace {
// A single 3D object anywhere from `o` upwards rules out the one-matrix shortcut, because
// perspective is not affine.
bool chainHas3D(const DisplayObject* o) {
    for (; o; o = o->parentRaw())
        if (o->has3D()) return true;
    return false;
}

// Rect of `obj`'s own space into its parent's space.
Rect rectToParent(const DisplayObject& obj, const Rect& r) {
    if (!obj.has3D()) return obj.localMatrix().applyRect(r);
    Projection::Map map(obj);
    Point c[4] = {map.toParent({r.x, r.y}), map.toParent({r.right(), r.y}), map.toParent({r.x, r.bottom()}),
                  map.toParent({r.right(), r.bottom()})};
    // Starts from a mapped corner, not from zero, so that a rect far from the origin is not
    // stretched to include it.
    double l = c[0].x, t = c[0].y, rr = c[0].x, b = c[0].y;
    for (auto& p : c) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        rr = std::max(rr, p.x);
        b = std::max(b, p.y);
    }
    return {l, t, rr - l, b - t};
}
}  // namespace

Point DisplayObject::localToGlobal(const Point& p) const {
    if (!chainHas3D(this)) return concatenatedMatrix().apply(p);
    Point q = p;
    for (const DisplayObject* o = this; o; o = o->_parentRaw) q = Projection::toParent(*o, q);
    return q;
}

Point DisplayObject::globalToLocal(const Point& p) const {
    if (!chainHas3D(this)) return concatenatedMatrix().inverted().apply(p);
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* o = this; o; o = o->_parentRaw) chain.push_back(o);
    Point q = p;
    // Undoes localToGlobal, so the steps run backwards: the topmost ancestor first, this object
    // last.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) q = Projection::fromParent(**it, q);
    return q;
}

Rect DisplayObject::localBounds() const {
    Rect r = contentBounds();
    if (auto* c = dynamic_cast<const Container*>(this)) {
        for (const auto& ch : c->children()) {
            if (ch->isMask()) continue;
            Rect cr = ch->localBounds();
            // Tested before the transform, since a box 10 wide and 0 high turned by 45 degrees
            // would come out about 7 by 7 and count as content.
            if (cr.isEmpty()) continue;
            r = r.unite(rectToParent(*ch, cr));
        }
    }
    if (_mask) {
        // A mask limits the bounds to the masked area.
        Rect mr = _mask->getBounds(this);
        // A mask with empty bounds leaves the rect unclipped, whereas a mask that lies wholly
        // beside the content makes it empty.
        if (!r.isEmpty() && !mr.isEmpty()) {
            double l = std::max(r.x, mr.x), t = std::max(r.y, mr.y);
            double rr = std::min(r.right(), mr.right()), b = std::min(r.bottom(), mr.bottom());
            r = (rr > l && b > t) ? Rect{l, t, rr - l, b - t} : Rect{};
        }
    }
    return r;
}

namespace {
// Bounds through a collapsed (scale 0) space have no meaningful size.
Rect finiteOrEmpty(const Rect& r) {
    // Matrix::inverted answers a zero determinant with NaN, which runs through every later sum. It
    // ends here as a zero rect.
    if (std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height)) return r;
    return {};
}
}  // namespace

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const { return finiteOrEmpty(boundsIn(targetSpace)); }

Rect DisplayObject::boundsIn(const DisplayObject* targetSpace) const {
    Rect r = localBounds();
    if (!targetSpace || targetSpace == this) return r;
    // An empty object still has a place: the result is its origin in the target space with no
    // size.
    if (r.isEmpty()) {
        Point o = targetSpace->globalToLocal(localToGlobal({0, 0}));
        return {o.x, o.y, 0, 0};
    }
    // Own space to the top, then the inverse of the target's way up, so shared ancestors cancel
    // out. Both chains are taken to end in the same topmost space. The corners are boxed just
    // once, which keeps the rect tight.
    if (!chainHas3D(this) && !chainHas3D(targetSpace)) {
        Matrix m = concatenatedMatrix().then(targetSpace->concatenatedMatrix().inverted());
        return m.applyRect(r);
    }
    // Walk up to the stage, then into the target space.
    Rect g = r;
    // Each level boxes the box from the level below. The result still covers the object but can
    // grow with nested rotation: a square of 10 turned by 45 degrees twice gives 20.
    for (const DisplayObject* o = this; o; o = o->_parentRaw) g = rectToParent(*o, g);
    Point c[4] = {targetSpace->globalToLocal({g.x, g.y}), targetSpace->globalToLocal({g.right(), g.y}),
                  targetSpace->globalToLocal({g.x, g.bottom()}), targetSpace->globalToLocal({g.right(), g.bottom()})};
    double l = c[0].x, t = c[0].y, rr = c[0].x, b = c[0].y;
    for (auto& p : c) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        rr = std::max(rr, p.x);
        b = std::max(b, p.y);
    }
    return {l, t, rr - l, b - t};
}

// Measured after the object's own transform, so rotation counts: content of 100 by 50 turned by 90
// degrees reports a width of 50.
double DisplayObject::width() const {
    Rect r = localBounds();
    if (r.isEmpty()) return 0;
    return rectToParent(*this, r).width;
}

double DisplayObject::height() const {
    Rect r = localBounds();
    if (r.isEmpty()) return 0;
    return rectToParent(*this, r).height;
}

void DisplayObject::setWidth(double w) {
    Rect r = localBounds();
    if (r.isEmpty()) return;
    double keep = _scaleX;
    // Measuring at scale 1 avoids dividing by the current scale, which may be 0. The trial value
    // has to sit in the field because rectToParent reads it from the object; it is put back before
    // the early return below.
    _scaleX = 1;
    double unit = rectToParent(*this, r).width;
    _scaleX = keep;
    if (unit <= 0) return;
    // Keeps a mirrored object mirrored: upright content 50 wide at scaleX -1, set to 100, ends at
    // -2.
    double sign = keep < 0 ? -1 : 1;
    _scaleX = sign * w / unit;
}

void DisplayObject::setHeight(double h) {
    Rect r = localBounds();
    if (r.isEmpty()) return;
    double keep = _scaleY;
    _scaleY = 1;
    double unit = rectToParent(*this, r).height;
    _scaleY = keep;
    if (unit <= 0) return;
    // A scale of 0 counts as positive, so upright content 20 high at scaleY 0, set to 30, ends at
    // 1.5.
    double sign = keep < 0 ? -1 : 1;
    _scaleY = sign * h / unit;
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (!shapeFlag) {
        Rect b = getBounds(root());
        return b.contains(stageX, stageY);
    }
    // Neither _visible nor this object's own mask is looked at here, so a hidden object can still
    // serve as a mask. Children receive the stage point again and convert it themselves.
    Point local = globalToLocal({stageX, stageY});
    if (hitContent(local)) return true;
    if (auto* c = dynamic_cast<const Container*>(this))
        for (const auto& ch : c->children())
            if (!ch->isMask() && ch->hitTestPoint(stageX, stageY, true)) return true;
    return false;
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    // Each box is taken in the space of its own root, so the two compare meaningfully only under a
    // common one. Boxes that merely touch do not intersect, and an empty box hits nothing.
    Rect a = getBounds(root());
    Rect b = other.getBounds(other.root());
    return a.intersects(b);
}

bool DisplayObject::hitsDrawing(const Point& stagePoint) const {
    // Ends the whole branch: children of a hidden object or of a mask are not tried either.
    if (!_visible || isMask()) return false;
    if (_mask && !_mask->hitTestPoint(stagePoint.x, stagePoint.y, true)) return false;
    if (hitContent(globalToLocal(stagePoint))) return true;
    if (auto* c = dynamic_cast<const Container*>(this))
        for (const auto& ch : c->children())
            if (ch->hitsDrawing(stagePoint)) return true;
    return false;
}

DisplayObject* DisplayObject::hitTarget(const Point& stagePoint) {
    if (!_visible || isMask()) return nullptr;
    // The mouse setting stops interactive objects only. A shape with it switched off still reports
    // its hit, which is meant for its parent.
    if (isInteractive() && !_mouseEnabled) return nullptr;
    if (_mask && !_mask->hitTestPoint(stagePoint.x, stagePoint.y, true)) return nullptr;
    if (!hitContent(globalToLocal(stagePoint))) return nullptr;
    return this;
}

namespace {
// The values double as indexes into TWEEN_PROPERTIES, so both lists must keep the same order and
// length.
enum TweenProperty { X, Y, Z, SCALE_X, SCALE_Y, ROTATION, ROTATION_X, ROTATION_Y, ALPHA, WIDTH, HEIGHT };
constexpr const char* TWEEN_PROPERTIES[] = {"x", "y", "z", "scaleX", "scaleY", "rotation", "rotationX", "rotationY",
                                            "alpha", "width", "height"};
}  // namespace

int DisplayObject::tweenProperty(const std::string& name) const {
    for (int i = 0; i < static_cast<int>(std::size(TWEEN_PROPERTIES)); ++i)
        if (name == TWEEN_PROPERTIES[i]) return i;
    // An unknown name gives -1, for which tweenValue returns 0 and setTweenValue does nothing.
    return -1;
}

double DisplayObject::tweenValue(int property) const {
    switch (property) {
        case X: return _x;
        case Y: return _y;
        case Z: return _z;
        case SCALE_X: return _scaleX;
        case SCALE_Y: return _scaleY;
        case ROTATION: return _rotation;
        case ROTATION_X: return _rotationX;
        case ROTATION_Y: return _rotationY;
        case ALPHA: return _alpha;
        case WIDTH: return width();
        case HEIGHT: return height();
        default: return 0;
    }
}

void DisplayObject::setTweenValue(int property, double v) {
    switch (property) {
        case X: _x = v; break;
        case Y: _y = v; break;
        case Z: _z = v; break;
        case SCALE_X: _scaleX = v; break;
        case SCALE_Y: _scaleY = v; break;
        // Goes through the setter for its wrapping, so a tween that writes 190 reads back -170.
        // Alpha is likewise clamped to 0..1, and width and height reach the overrides of a
        // subclass.
        case ROTATION: setRotation(v); break;
        case ROTATION_X: _rotationX = v; break;
        case ROTATION_Y: _rotationY = v; break;
        case ALPHA: setAlpha(v); break;
        case WIDTH: setWidth(v); break;
        case HEIGHT: setHeight(v); break;
        default: break;
    }
}

std::string DisplayObject::describe() const {
    std::string path;
    for (const DisplayObject* o = this; o; o = o->_parentRaw) {
        if (o->_name.empty()) continue;
        // The walk goes upwards, so each name is put in front. Unnamed levels drop out: "b" in an
        // unnamed container in "a" gives "a/b".
        path = path.empty() ? o->_name : o->_name + "/" + path;
    }
    std::string kind = typeName(*this);
    return path.empty() ? "an unnamed " + kind : kind + " \"" + path + "\"";
}

bool DisplayObject::willTrigger(const std::string& type) const {
    for (const DisplayObject* o = this; o; o = o->_parentRaw)
        if (o->hasEventListener(type)) return true;
    return false;
}

void DisplayObject::collectAncestors(std::vector<std::shared_ptr<EventDispatcher>>& out) {
    std::vector<std::shared_ptr<EventDispatcher>> up;
    for (Container* p = _parentRaw; p; p = p->_parentRaw) {
        if (p->dying()) continue;
        auto pinned = std::static_pointer_cast<EventDispatcher>(std::static_pointer_cast<Object>(p->pinIfOwned()));
        // An ancestor that nothing shares yet (still in its constructor, or on the stack) hears
        // the event all the same, through a link that owns nothing.
        if (!pinned) pinned = std::shared_ptr<EventDispatcher>(std::shared_ptr<void>(), static_cast<EventDispatcher*>(p));
        up.push_back(std::move(pinned));
    }
    // Gathered from the parent upwards but handed over topmost first, replacing what `out` held.
    // Entries that share ownership keep their ancestor alive for as long as the list exists.
    out.assign(up.rbegin(), up.rend());
}

void DisplayObject::listenerCountChanged(const std::string& type, bool nowListening) {
    // FrameLoop hears of both the start and the end of listening, and only for these two event
    // types.
    if (type == Event::ENTER_FRAME || type == Event::EXIT_FRAME) FrameLoop::instance().trackFrameListener(this, type, nowListening);
}

}  // namespace eng

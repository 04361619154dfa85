/*
 * Turns a display tree into a draw list of textured quads, grids and layer commands in output
 * pixels. A build resets the output size, root transform and layer stack, then descends depth
 * first, parents before children: each object gets its transform and alpha, its content is fetched
 * as a texture from the cache, and the texture is placed and clipped. Masked objects go through a
 * pair of layers, one for the content and one for the mask. What is remembered per object outlives
 * a build, so unchanged shapes and pictures are neither hashed nor looked up again.
 */
#include "engine/render/SceneWalker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/display/Bitmap.h"
#include "engine/display/Container.h"
#include "engine/display/Picture.h"
#include "engine/display/Projection.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace eng {

namespace {
// Masks nested deeper than this are ignored: the object is then drawn unmasked.
constexpr int MAX_MASK_DEPTH = 8;
// Points this far out are behind the eye or thrown off by it; such meshes are not drawn.
constexpr double FAR_OUT = 1e6;
// Mixed into a shape's key when it is drawn as a mask, so that its opaque raster and its normal
// one never share a cache entry by having the same key.
constexpr std::uint64_t MASK_SALT = 0x9E3779B97F4A7C15ull;

// Running 64-bit hash, one byte at a time. The order of the adds matters, and it carries no type
// information, hence the leading letter in each key.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the raw bytes of v, so T must hold no padding or pointers: equal values would
    // otherwise give different keys.
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
    // The length goes first, so that "ab" then "c" differs from "a" then "bc".
    void add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
};

// Built from content alone, not from the object, so two shapes with equal paths get the same key.
// Anything new that changes how a path looks must be added here, or a stale texture is shown.
std::uint64_t graphicsKey(const Graphics& g) {
    Hasher h;
    h.add('G');
    for (const auto& p : g.paths()) {
        h.add(p.points.size());
        h.bytes(p.points.data(), p.points.size() * sizeof(Point));
        h.add(p.closed);
        h.add(p.fill.on);
        h.add(p.fill.color);
        h.add(p.fill.alpha);
        h.add(p.stroke.on);
        h.add(p.stroke.thickness);
        h.add(p.stroke.color);
        h.add(p.stroke.alpha);
    }
    return h.h;
}

const Graphics* graphicsOf(const DisplayObject& o) {
    switch (o.kind()) {
        case DisplayObject::Kind::Shape: return &static_cast<const Shape&>(o).graphics();
        case DisplayObject::Kind::Sprite: return &static_cast<const Sprite&>(o).graphics();
        default: return nullptr;
    }
}

std::uint64_t shapeKey(const DisplayObject& o) {
    const Graphics* g = graphicsOf(o);
    return g ? graphicsKey(*g) : 0;
}

std::uint64_t pictureKey(const DisplayObject& o) {
    Hasher h;
    h.add('P');
    const auto& src = static_cast<const Picture&>(o).source();
    if (!src) return h.h;
    h.add(src->width);
    h.add(src->height);
    // A source's own key stands in for its SVG text, which is hashed only when that key is empty.
    if (!src->key.empty()) h.add(src->key);
    else h.add(src->svg);
    return h.h;
}

std::uint64_t textKey(const TextField& t) {
    Hasher h;
    h.add('T');
    h.add(t.text());
    h.add(t.font());
    h.add(t.fontSize());
    h.add(t.color());
    h.add(t.bold());
    h.add(int(t.align()));
    h.add(t.wrapWidth());
    h.add(t.boxWidth());
    h.add(t.boxHeight());
    return h.h;
}

bool finitePoint(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) < FAR_OUT && std::abs(p.y) < FAR_OUT; }

}  // namespace

SceneWalker::SceneWalker(TextureCache& cache, Rasterizer& raster) : _cache(cache), _raster(raster) {}

// The affine part reaches the plane of the nearest 3D object at or above this one; warpMap
// projects that plane into the object's parent, and outer carries on from there, through further
// 3D ancestors if there are some.
Point SceneWalker::Xform::apply(const Point& p) const {
    Point q = affine.apply(p);
    if (!warp) return q;
    return outer->apply(warpMap.toParent(q));
}

// A 3D object starts a new plane with an identity affine and keeps a pointer to parent, which must
// therefore outlive the result. Other objects fold their matrix into the parent's affine and share
// its warp.
SceneWalker::Xform SceneWalker::childOf(const DisplayObject& c, const Xform& parent) {
    if (c.has3D()) return Xform{Matrix{}, &c, &parent, Projection::Map(c)};
    return Xform{c.localMatrix().then(parent.affine), parent.warp, parent.outer, parent.warpMap};
}

// The innermost layer is enough, since drawMasked cuts each new region to the clip around it.
PixelRect SceneWalker::clip() const { return _layers.empty() ? PixelRect{0, 0, _outW, _outH} : _layers.back(); }

// The root's own matrix, alpha, visibility and mask are not applied: rootToOutput replaces its
// placement, and drawTree is entered directly instead of visit. State is held in members, so one
// build must end before the next begins.
void SceneWalker::build(const DisplayObject& root, const Matrix& rootToOutput, int outW, int outH, DrawList& out) {
    _out = &out;
    _root = &root;
    _rootX = Xform{rootToOutput, nullptr, nullptr};
    // Takes stage coordinates to the output, for masks outside the tree. With the root at x = 100
    // on its stage and an identity rootToOutput, a stage point at x = 130 lands at 30.
    _globalToOutput = root.concatenatedMatrix().inverted().then(rootToOutput);
    _baseX = std::hypot(rootToOutput.a, rootToOutput.b);
    _baseY = std::hypot(rootToOutput.c, rootToOutput.d);
    _outW = outW;
    _outH = outH;
    _layers.clear();
    _asMask = false;
    _maskDepth = 0;
    drawTree(root, _rootX, 1.0);
    _out = nullptr;
    _root = nullptr;
    // Entries of destroyed objects are swept once in 300 builds, which keeps the map from growing
    // for good.
    if (++_builds % 300 == 0) std::erase_if(_keys, [](auto& kv) { return kv.second.life.expired(); });
}

SceneWalker::KeyInfo& SceneWalker::keyInfo(const DisplayObject& o) {
    KeyInfo& k = _keys[&o];
    // The address may have been reused by a newer object since.
    if (!o.hasLifeToken(k.life)) k = KeyInfo{o.lifeToken(), 0, 0, false};
    return k;
}

// The cache is told when an object leaves its old key, as happens when its content changes.
void SceneWalker::rekey(KeyInfo& k, std::uint64_t key) {
    if (k.known && k.key != key) _cache.retire(k.key);
    k.key = key;
    k.known = true;
}

// Hashing runs only when the content version has moved, so a change that leaves contentVersion
// alone keeps the old key.
std::uint64_t SceneWalker::cachedKey(KeyInfo& k, const DisplayObject& o, std::uint64_t (*compute)(const DisplayObject&)) {
    if (!k.known || k.version != o.contentVersion()) {
        k.version = o.contentVersion();
        rekey(k, compute(o));
    }
    return k.key;
}

TextureCache::Entry SceneWalker::texture(KeyInfo& k, std::uint64_t key, double sx, double sy, TextureCache::Raster raster) {
    // The remembered slot is followed only while the cache's layout is the one it was taken under.
    // A hit must still mark the entry used, or it would age out while on screen.
    if (k.slot && k.slotKey == key && k.slotScaleX == sx && k.slotScaleY == sy && k.slotLayout == _cache.layout()) {
        _cache.markUsed(*k.slot);
        return *k.slot;
    }
    k.slot = _cache.vectorSlot(key, sx, sy, _baseX, _baseY, raster);
    k.slotKey = key;
    k.slotScaleX = sx;
    k.slotScaleY = sy;
    // Read after vectorSlot, so that a layout change made by that call is already counted.
    k.slotLayout = _cache.layout();
    return *k.slot;
}

// In a mask pass visibility and alpha are disregarded, but objects that are themselves masks are
// still skipped. Otherwise alphas multiply down the tree: 0.5 inside 0.5 draws at 0.25, and zero
// drops the whole subtree.
void SceneWalker::visit(const DisplayObject& o, const Xform& parentX, double parentAlpha) {
    if (!_asMask) {
        if (!o.visible() || o.isMask()) return;
    } else if (o.isMask()) {
        return;
    }
    double alpha = _asMask ? 1.0 : parentAlpha * o.alpha();
    if (alpha <= 0) return;
    Xform x = childOf(o, parentX);
    const DisplayObject* mask = o.maskRaw();
    if (mask && mask != &o && _maskDepth < MAX_MASK_DEPTH) drawMasked(o, x, alpha);
    else drawTree(o, x, alpha);
}

void SceneWalker::drawTree(const DisplayObject& o, const Xform& x, double alpha) {
    drawContent(o, x, alpha);
    if (!o.isContainer()) return;
    const auto& children = static_cast<const Container&>(o).children();
    for (const auto& ch : children) visit(*ch, x, alpha);
}

// Climbs from the mask to the root, then composes transforms from the outermost down. The store is
// a deque because each Xform may point to an earlier one, and push_back leaves deque elements
// where they are. The result points into store or at _rootX, so store must outlive it.
const SceneWalker::Xform* SceneWalker::maskXform(const DisplayObject& mask, std::deque<Xform>& store) const {
    std::vector<const DisplayObject*> chain;
    const DisplayObject* p = &mask;
    while (p && p != _root) {
        chain.push_back(p);
        p = p->parentRaw();
    }
    const Xform* cur = &_rootX;
    if (p != _root) {
        // A mask outside the drawn tree is placed where it stands on its own stage.
        chain.clear();
        for (p = &mask; p; p = p->parentRaw()) chain.push_back(p);
        store.push_back(Xform{_globalToOutput, nullptr, nullptr});
        cur = &store.back();
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        store.push_back(childOf(**it, *cur));
        cur = &store.back();
    }
    return cur;
}

void SceneWalker::drawMasked(const DisplayObject& o, const Xform& x, double alpha) {
    // The layer covers the object's bounds, which already stop at the mask's.
    Rect lb = o.localBounds();
    if (lb.isEmpty()) return;
    Point c[4] = {x.apply({lb.x, lb.y}), x.apply({lb.right(), lb.y}), x.apply({lb.right(), lb.bottom()}),
                  x.apply({lb.x, lb.bottom()})};
    double l = c[0].x, t = c[0].y, r = c[0].x, b = c[0].y;
    for (const auto& p : c) {
        if (!finitePoint(p)) return;
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    }
    PixelRect cl = clip();
    // Rounded outwards to whole pixels before clipping: an extent of 10.3 to 20.2 becomes 10 to
    // 21.
    int x0 = std::max(cl.x, int(std::floor(l))), y0 = std::max(cl.y, int(std::floor(t)));
    int x1 = std::min(cl.x + cl.w, int(std::ceil(r))), y1 = std::min(cl.y + cl.h, int(std::ceil(b)));
    if (x1 <= x0 || y1 <= y0) return;
    PixelRect region{x0, y0, x1 - x0, y1 - y0};

    ++_maskDepth;
    _out->pushLayer(region);
    _layers.push_back(region);
    drawTree(o, x, alpha);

    // The mask's layer has the same region, so _layers needs no second entry and clip stays right
    // for both.
    _out->pushLayer(region);
    std::deque<Xform> store;
    const DisplayObject& mask = *o.mask();
    const Xform* mx = maskXform(mask, store);
    bool wasMask = _asMask;
    _asMask = true;
    // The mask is drawn without visit, which would skip it for being a mask. It may have a mask of
    // its own.
    if (mask.mask() && mask.mask().get() != &mask && _maskDepth < MAX_MASK_DEPTH) drawMasked(mask, *mx, 1.0);
    else drawTree(mask, *mx, 1.0);
    _asMask = wasMask;
    // Closes the mask's layer; popLayer below closes the content's. The pops must match the two
    // pushes.
    _out->popMask();

    _layers.pop_back();
    _out->popLayer();
    --_maskDepth;
}

// Output pixels per local unit on each axis. Under a warp the longer of two opposite edges counts:
// 80 and 120 pixels across a width of 100 give 1.2, enough detail for the nearer side. Unusable
// results fall back to the root's scale.
void SceneWalker::neededScale(const Rect& r, const Xform& x, double& sx, double& sy) const {
    if (!x.warp) {
        sx = std::hypot(x.affine.a, x.affine.b);
        sy = std::hypot(x.affine.c, x.affine.d);
        return;
    }
    double w = r.width > 0 ? r.width : 1, h = r.height > 0 ? r.height : 1;
    Point p0 = x.apply({r.x, r.y}), p1 = x.apply({r.x + w, r.y}), p2 = x.apply({r.x + w, r.y + h}), p3 = x.apply({r.x, r.y + h});
    sx = std::max(Point::distance(p0, p1), Point::distance(p3, p2)) / w;
    sy = std::max(Point::distance(p0, p3), Point::distance(p1, p2)) / h;
    if (!std::isfinite(sx) || sx > FAR_OUT) sx = _baseX;
    if (!std::isfinite(sy) || sy > FAR_OUT) sy = _baseY;
}

void SceneWalker::drawContent(const DisplayObject& o, const Xform& x, double alpha) {
    double sx = 1, sy = 1;
    if (const Graphics* g = graphicsOf(o)) {
        if (g->empty()) return;
        Rect r = g->bounds();
        if (r.isEmpty()) return;
        neededScale(r, x, sx, sy);
        KeyInfo& k = keyInfo(o);
        std::uint64_t key = cachedKey(k, o, shapeKey);
        // Only vector graphics have a separate opaque raster for masks; pictures, text and bitmaps
        // use their usual texture.
        bool opaque = _asMask;
        if (opaque) key ^= MASK_SALT;
        auto e = texture(k, key, sx, sy, [&](double kx, double ky) { return _raster.graphics(*g, kx, ky, opaque); });
        emit(e, true, alpha, x);
    } else if (o.kind() == DisplayObject::Kind::Picture) {
        auto* p = static_cast<const Picture*>(&o);
        const auto& src = p->source();
        if (!src) return;
        neededScale({0, 0, src->width, src->height}, x, sx, sy);
        KeyInfo& k = keyInfo(o);
        auto e = texture(k, cachedKey(k, o, pictureKey), sx, sy, [&](double kx, double ky) { return _raster.picture(src, kx, ky); });
        emit(e, true, alpha, x);
    } else if (o.kind() == DisplayObject::Kind::Text) {
        auto* t = static_cast<const TextField*>(&o);
        if (t->text().empty()) return;
        neededScale({0, 0, t->boxWidth(), t->boxHeight()}, x, sx, sy);
        // Text keys are made afresh each frame: the box also follows the measurer in use.
        KeyInfo& k = keyInfo(o);
        rekey(k, textKey(*t));
        auto e = texture(k, k.key, sx, sy, [&](double kx, double ky) { return _raster.text(*t, kx, ky); });
        emit(e, true, alpha, x);
    } else if (o.kind() == DisplayObject::Kind::Bitmap) {
        auto* b = static_cast<const Bitmap*>(&o);
        auto e = _cache.bitmap(b->bitmapData(), b->smoothing());
        emit(e, b->smoothing(), alpha, x);
    }
}

void SceneWalker::emit(const TextureCache::Entry& e, bool smooth, double alpha, const Xform& x) {
    if (e.empty()) return;
    double l = e.originX, t = e.originY, r = l + e.localWidth(), b = t + e.localHeight();
    PixelRect cl = clip();
    double ox = _layers.empty() ? 0 : _layers.back().x, oy = _layers.empty() ? 0 : _layers.back().y;
    if (!x.warp) {
        const Matrix& m = x.affine;
        // Written as a negated test so that a NaN determinant is rejected along with a collapsed
        // matrix.
        if (!(std::abs(m.determinant()) > 1e-12)) return;
        Point c[4] = {m.apply(l, t), m.apply(r, t), m.apply(r, b), m.apply(l, b)};
        for (const auto& p : c)
            if (!finitePoint(p)) return;
        // Drawn one texel per pixel: put texels on whole pixels so the picture stays crisp.
        if (std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 && std::abs(std::abs(c[1].x - c[0].x) - e.width) < 1e-3 &&
            std::abs(std::abs(c[3].y - c[0].y) - e.height) < 1e-3) {
            // The whole quad shifts by the first corner's rounding error, keeping its size: a
            // corner at 10.4 moves everything by -0.4.
            double dx = std::round(c[0].x) - c[0].x, dy = std::round(c[0].y) - c[0].y;
            for (auto& p : c) p.x += dx, p.y += dy;
        }
        double minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
        // Bounds are taken before the layer's origin is subtracted, because the clip is in output
        // pixels while vertices are relative to the layer.
        for (auto& p : c) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            p.x -= ox;
            p.y -= oy;
        }
        if (maxX <= cl.x || minX >= cl.x + cl.w || maxY <= cl.y || minY >= cl.y + cl.h) return;
        _out->addQuad(e.texture, smooth, float(alpha), c);
        return;
    }
    // A projected rectangle is not affine, so it is approximated by n by n cells; more cells
    // follow the perspective more closely.
    int n = _divisions;
    _grid.resize(std::size_t(n + 1) * (n + 1));
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            Point p = x.apply({l + (r - l) * i / n, t + (b - t) * j / n});
            // One point out of range drops the whole mesh, since its triangles would stretch
            // across the screen.
            if (!finitePoint(p)) return;
            if (i == 0 && j == 0) minX = maxX = p.x, minY = maxY = p.y;
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            _grid[std::size_t(j) * (n + 1) + i] = {p.x - ox, p.y - oy};
        }
    if (maxX <= cl.x || minX >= cl.x + cl.w || maxY <= cl.y || minY >= cl.y + cl.h) return;
    _out->addGrid(e.texture, smooth, float(alpha), _grid, n, n);
}

}  // namespace eng

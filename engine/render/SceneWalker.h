#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Projection.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/TextureCache.h"

namespace eng {

// Turns a display tree into a draw list: content becomes textured quads (3D objects a subdivided
// mesh through Projection, the same mapping hit tests use), masks become layer commands. The tree
// is only read.
class SceneWalker {
public:
    SceneWalker(TextureCache& cache, Rasterizer& raster);

    // Draws root and its children into out. rootToOutput stands in for root's own placement; root's
    // own alpha, visibility and mask are not applied (as when a bitmap draws an object).
    void build(const DisplayObject& root, const Matrix& rootToOutput, int outputWidth, int outputHeight, DrawList& out);

    // Grid cells per side of a 3D object's mesh.
    void setMeshDivisions(int n) { _divisions = n < 1 ? 1 : (n > 64 ? 64 : n); }
    int meshDivisions() const { return _divisions; }

private:
    // Local space to output: an affine part into the space of the nearest 3D object (or the output
    // itself), then that object's projection and whatever lies outside it.
    struct Xform {
        Matrix affine;
        const DisplayObject* warp = nullptr;
        const Xform* outer = nullptr;
        Projection::Map warpMap;  // warp's own mapping, when there is one
        Point apply(const Point& p) const;
    };
    static Xform childOf(const DisplayObject& child, const Xform& parent);

    // The content key an object drew with last, so a change can retire the old textures, and the
    // cache slot it drew from, so an unchanged object at an unchanged scale skips the look-up.
    struct KeyInfo {
        std::weak_ptr<void> life;
        std::uint64_t version = 0;
        std::uint64_t key = 0;
        bool known = false;
        TextureCache::Entry* slot = nullptr;
        std::uint64_t slotKey = 0, slotLayout = 0;
        double slotScaleX = 0, slotScaleY = 0;
    };

    void visit(const DisplayObject& o, const Xform& parentX, double parentAlpha);
    void drawTree(const DisplayObject& o, const Xform& x, double alpha);
    void drawMasked(const DisplayObject& o, const Xform& x, double alpha);
    void drawContent(const DisplayObject& o, const Xform& x, double alpha);
    void emit(const TextureCache::Entry& e, bool smooth, double alpha, const Xform& x);
    void neededScale(const Rect& r, const Xform& x, double& sx, double& sy) const;
    const Xform* maskXform(const DisplayObject& mask, std::deque<Xform>& store) const;
    std::uint64_t cachedKey(KeyInfo& k, const DisplayObject& o, std::uint64_t (*compute)(const DisplayObject&));
    TextureCache::Entry texture(KeyInfo& k, std::uint64_t key, double sx, double sy, TextureCache::Raster raster);
    KeyInfo& keyInfo(const DisplayObject& o);
    void rekey(KeyInfo& k, std::uint64_t key);
    PixelRect clip() const;

    TextureCache& _cache;
    Rasterizer& _raster;
    DrawList* _out = nullptr;
    const DisplayObject* _root = nullptr;
    Xform _rootX;
    Matrix _globalToOutput;
    double _baseX = 1, _baseY = 1;
    int _outW = 0, _outH = 0;
    std::vector<PixelRect> _layers;
    bool _asMask = false;
    int _maskDepth = 0;
    int _divisions = 8;

    std::unordered_map<const DisplayObject*, KeyInfo> _keys;
    std::uint64_t _builds = 0;
    std::vector<Point> _grid;
};

}  // namespace eng

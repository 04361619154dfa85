/*
 * Each frame, the stage is walked into a fresh draw list and compared with the list on screen, and
 * the outcome is no drawing, a redraw of the damaged rectangle or a whole redraw. The two lists
 * then swap places, so the next comparison runs against what was drawn last. Bitmap drawing goes
 * through the same walker and cache but fills its own list, leaving the screen comparison
 * undisturbed. Construction and destruction also move the global bitmap and text hooks to the
 * newest renderer.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/display/TextField.h"

namespace eng {

namespace {
// Renderers alive, the newest last; the newest serves BitmapData::draw and text measuring.
std::vector<Renderer*>& alive() {
    // A function-local static exists from its first use, so a renderer built during static
    // initialisation still finds the list ready.
    static std::vector<Renderer*> list;
    return list;
}

void drawHook(BitmapData& target, const DisplayObject& source, const Matrix& m) {
    if (Renderer* r = Renderer::current()) r->drawToBitmap(target, source, m);
}

// Starts inside out, so it counts as empty until the first point is added; a single point then
// gives a box of zero size that is not empty.
struct Box {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    bool empty() const { return x1 < x0 || y1 < y0; }
    void add(double x, double y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
};

// Vertices inside a layer are stored relative to that layer's corner; ox and oy bring them back to
// output pixels.
void addVertices(Box& box, const DrawList& list, const DrawCommand& c, int ox, int oy) {
    const auto& v = list.vertices();
    for (std::uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount && i < v.size(); ++i) box.add(v[i].x + ox, v[i].y + oy);
}

bool sameRange(const DrawList& a, const DrawList& b, const DrawCommand& c) {
    const auto& va = a.vertices();
    const auto& vb = b.vertices();
    const auto& ia = a.indices();
    const auto& ib = b.indices();
    // A range that runs past the end of either list counts as changed, which also keeps the
    // comparisons below within bounds.
    if (std::size_t(c.firstVertex) + c.vertexCount > std::min(va.size(), vb.size())) return false;
    if (std::size_t(c.firstIndex) + c.indexCount > std::min(ia.size(), ib.size())) return false;
    return std::equal(va.begin() + c.firstVertex, va.begin() + c.firstVertex + c.vertexCount, vb.begin() + c.firstVertex) &&
           std::equal(ia.begin() + c.firstIndex, ia.begin() + c.firstIndex + c.indexCount, ib.begin() + c.firstIndex);
}

// The output pixels where two frames can differ when their lists have the same shape (the same
// commands and layers in the same order): the old and new places of every batch that changed.
// Outside it every pixel is covered by the same quads, in the same order, as before. Nothing when
// the shapes differ: then the whole frame may have changed.
std::optional<PixelRect> damageBetween(const DrawList& before, const DrawList& after, int w, int h) {
    const auto& ca = before.commands();
    const auto& cb = after.commands();
    if (ca.size() != cb.size()) return std::nullopt;
    Box box;
    std::vector<PixelRect> layers;
    for (std::size_t i = 0; i < ca.size(); ++i) {
        const DrawCommand& a = ca[i];
        const DrawCommand& b = cb[i];
        if (a.kind != b.kind) return std::nullopt;
        if (a.kind != DrawCommand::Kind::Triangles) {
            // A layer whose rectangle moved shifts everything drawn in it, so no small damage area
            // is worked out.
            if (!(a == b)) return std::nullopt;
            // Each push is undone by one pop of either kind, so the top entry is the layer the
            // next batch draws into.
            if (a.kind == DrawCommand::Kind::PushLayer) layers.push_back(a.rect);
            else if (!layers.empty()) layers.pop_back();
            continue;
        }
        // Equal commands only prove equal ranges and state; the vertices and indices they point at
        // must be compared too.
        if (a == b && sameRange(before, after, a)) continue;
        int ox = layers.empty() ? 0 : layers.back().x;
        int oy = layers.empty() ? 0 : layers.back().y;
        addVertices(box, before, a, ox, oy);
        addVertices(box, after, b, ox, oy);
    }
    // An empty rectangle means that no batch changed, unlike nullopt, which means the extent of
    // the change is unknown.
    if (box.empty()) return PixelRect{};
    // One pixel more on each side for what filtering spreads.
    int x0 = std::clamp(int(std::floor(box.x0)) - 1, 0, w), y0 = std::clamp(int(std::floor(box.y0)) - 1, 0, h);
    // For a box from x 10.4 to 20.2 the edges become 9 and 22, a width of 13. A box wholly outside
    // the output clamps to zero width or height.
    int x1 = std::clamp(int(std::ceil(box.x1)) + 1, 0, w), y1 = std::clamp(int(std::ceil(box.y1)) + 1, 0, h);
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

void installHooks() {
    Renderer* r = Renderer::current();
    if (!r) {
        BitmapData::setDrawHook(nullptr);
        TextField::setMeasurer(nullptr);
        return;
    }
    BitmapData::setDrawHook(drawHook);
    // The lambda keeps a pointer to this renderer's rasterizer, so the hook has to be replaced
    // before that renderer is gone; the destructor does so.
    TextField::setMeasurer([raster = &r->rasterizer()](const TextField& tf, double& w, double& h) { raster->measureText(tf, w, h); });
}
}  // namespace

// The cache holds a reference to the device, and the walker to the cache and rasterizer, so the
// members must stay declared in that order.
Renderer::Renderer(std::unique_ptr<RenderDevice> device)
    : _device(std::move(device)), _cache(*_device), _walker(_cache, _raster) {
    _raster.setMaxSide(std::min(_device->maxTextureSize(), 4096));
    alive().push_back(this);
    installHooks();
}

// Leaves the list before reinstalling the hooks, so that they go to the next newest renderer or
// are cleared. Destroying an older renderer leaves the hooks alone.
Renderer::~Renderer() {
    auto& list = alive();
    bool wasCurrent = !list.empty() && list.back() == this;
    std::erase(list, this);
    if (wasCurrent) installHooks();
    _cache.clear();
}

Renderer* Renderer::current() { return alive().empty() ? nullptr : alive().back(); }

// Counts four bytes per pixel in doubles, so large sizes cannot overflow an int. A 1920 x 1080
// output gives 99,532,800 bytes, within the bounds; 640 x 480 gives 14,745,600 and is raised to
// the minimum.
std::size_t Renderer::cacheBudget(int w, int h) {
    double screens = CACHE_SCREENS * std::max(0, w) * std::max(0, h) * 4.0;
    return std::size_t(std::clamp(screens, double(CACHE_MIN_BYTES), double(CACHE_MAX_BYTES)));
}

bool Renderer::renderStage(const Stage& stage) {
    int w = _device->outputWidth(), h = _device->outputHeight();
    if (w != _budgetW || h != _budgetH) {
        // The cache works to a budget sized for the screen it fills.
        _cache.setLimits(TEXTURE_UNUSED_FRAMES, cacheBudget(w, h));
        _budgetW = w;
        _budgetH = h;
    }
    _list.clear();
    // With a zero size the list stays empty, which also avoids dividing by a zero stage side.
    if (w > 0 && h > 0 && stage.stageWidth() > 0 && stage.stageHeight() > 0) {
        Matrix view = Matrix::scale(w / stage.stageWidth(), h / stage.stageHeight());
        _walker.build(stage, view, w, h, _list);
    }
    // Texture ids are never reused, so an equal list shows an equal picture.
    bool comparable = _screenValid && w == _shownW && h == _shownH && _background == _shownBackground;
    bool same = comparable && _list == _shown;
    if (!same) {
        // A small change redraws only the part of the frame it touches.
        std::optional<PixelRect> damage = comparable ? damageBetween(_shown, _list, w, h) : std::nullopt;
        // Changes wholly off the screen change no pixel.
        if (damage && damage->empty()) same = true;
        // On a 1000 x 800 screen, damage of up to 400,000 pixels is tried as a partial redraw. If
        // the device declines, the whole frame is drawn below.
        bool part = !same && damage && double(damage->w) * damage->h <= PART_REDRAW_SHARE * w * h &&
                    _device->redrawScreenPart(_list, _background, *damage);
        if (part) ++_partRedraws;
        else if (!same) _device->drawToScreen(_list, _background);
        // Done even when the changes were all off screen, so the next frame is compared with the
        // newest list. Swapping also keeps both buffers for reuse.
        std::swap(_shown, _list);
        _shownW = w;
        _shownH = h;
        _shownBackground = _background;
        _screenValid = true;
    }
    // Runs for frames that were not drawn as well, since their walk used the cache too.
    _cache.endFrame();
    if (!same) ++_framesDrawn;
    return !same;
}

bool Renderer::drawToBitmap(BitmapData& target, const DisplayObject& source, const Matrix& matrix) {
    int w = target.width(), h = target.height();
    // A draw issued from inside another draw (a listener reacting to it) is refused.
    if (w <= 0 || h <= 0 || _drawingBitmap) return false;
    // The walker and _bitmapList hold the state of one draw at a time, so the flag must stay set
    // until the pixels are written back.
    _drawingBitmap = true;
    _bitmapList.clear();
    _walker.build(source, matrix, w, h, _bitmapList);
    std::vector<std::uint32_t> px(std::size_t(w) * h);
    auto& rgba = target.pixels();
    for (std::size_t i = 0; i < px.size(); ++i) {
        const std::uint8_t* p = &rgba[i * 4];
        std::uint32_t a = p[3];
        // Premultiplies with rounding: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        px[i] = (a << 24) | (mul(p[0]) << 16) | (mul(p[1]) << 8) | mul(p[2]);
    }
    bool ok = _device->drawToPixels(_bitmapList, w, h, px);
    // When the device fails, the bitmap keeps its old pixels.
    if (ok) {
        bool opaque = !target.transparent();
        for (std::size_t i = 0; i < px.size(); ++i) {
            std::uint32_t v = px[i], a = v >> 24;
            std::uint8_t* p = &rgba[i * 4];
            // Divides the alpha back out, with zero alpha giving black. Rounding can lose a step:
            // 100 at alpha 128 gives (25500 + 64) / 128 = 199, where 200 went in. The cap at 255
            // covers a channel that came back larger than its alpha.
            auto un = [a](std::uint32_t c) { return std::uint8_t(a ? std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) : 0); };
            p[0] = un((v >> 16) & 0xFF);
            p[1] = un((v >> 8) & 0xFF);
            p[2] = un(v & 0xFF);
            p[3] = opaque ? 0xFF : std::uint8_t(a);
        }
    }
    _drawingBitmap = false;
    return ok;
}

std::shared_ptr<BitmapData> Renderer::screenshot() {
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    if (!_device->readScreen(px, w, h)) return nullptr;
    auto bmp = std::make_shared<BitmapData>(w, h, false);
    auto& rgba = bmp->pixels();
    for (std::size_t i = 0; i < px.size(); ++i) {
        rgba[i * 4] = (px[i] >> 16) & 0xFF;
        rgba[i * 4 + 1] = (px[i] >> 8) & 0xFF;
        rgba[i * 4 + 2] = px[i] & 0xFF;
        rgba[i * 4 + 3] = 0xFF;
    }
    // The pixels were written straight through the reference, so the change has to be announced
    // separately.
    bmp->markChanged();
    return bmp;
}

void Renderer::present() { _device->present(); }

// Cached textures are kept here; clearing _screenValid makes the next frame draw whole.
void Renderer::targetsReset() {
    _device->targetsReset();
    _screenValid = false;
}

void Renderer::deviceReset() {
    _device->targetsReset();
    _cache.clear();
    _screenValid = false;
    // The old list names textures that went with the cache, so it is dropped as well.
    _shown.clear();
}

}  // namespace eng

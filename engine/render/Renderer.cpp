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
    static std::vector<Renderer*> list;
    return list;
}

void drawHook(BitmapData& target, const DisplayObject& source, const Matrix& m) {
    if (Renderer* r = Renderer::current()) r->drawToBitmap(target, source, m);
}

// The output pixels a command's triangles can touch, a pixel more on each side for what
// filtering spreads, cut to the layer it is drawn in (or the screen).
PixelRect pixelsOf(const DrawCommand& c, const PixelRect& within, int ox, int oy) {
    if (c.maxX < c.minX || c.maxY < c.minY) return {};
    double x0 = std::floor(double(c.minX) + ox) - 1, y0 = std::floor(double(c.minY) + oy) - 1;
    double x1 = std::ceil(double(c.maxX) + ox) + 1, y1 = std::ceil(double(c.maxY) + oy) + 1;
    int l = int(std::clamp(x0, double(within.x), double(within.x + within.w)));
    int t = int(std::clamp(y0, double(within.y), double(within.y + within.h)));
    int r = int(std::clamp(x1, double(within.x), double(within.x + within.w)));
    int b = int(std::clamp(y1, double(within.y), double(within.y + within.h)));
    return PixelRect{l, t, r - l, b - t};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    int r = std::max(a.x + a.w, b.x + b.w), btm = std::max(a.y + a.h, b.y + b.h);
    return {l, t, r - l, btm - t};
}

double area(const PixelRect& r) { return double(r.w) * r.h; }

bool sameRange(const DrawList& a, const DrawList& b, const DrawCommand& c) {
    const auto& va = a.vertices();
    const auto& vb = b.vertices();
    const auto& ia = a.indices();
    const auto& ib = b.indices();
    if (std::size_t(c.firstVertex) + c.vertexCount > std::min(va.size(), vb.size())) return false;
    if (std::size_t(c.firstIndex) + c.indexCount > std::min(ia.size(), ib.size())) return false;
    return std::equal(va.begin() + c.firstVertex, va.begin() + c.firstVertex + c.vertexCount, vb.begin() + c.firstVertex) &&
           std::equal(ia.begin() + c.firstIndex, ia.begin() + c.firstIndex + c.indexCount, ib.begin() + c.firstIndex);
}

// Adds r to a short list of rects covering every damaged pixel. Rects that overlap, or whose
// union wastes little, become one; past the list's length the pair whose union wastes least does.
void addDamage(std::vector<PixelRect>& rects, PixelRect r) {
    if (r.empty()) return;
    for (;;) {
        bool merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            PixelRect u = unite(rects[i], r);
            if (area(u) <= (area(rects[i]) + area(r)) * 1.25 + 4096) {
                r = u;
                rects.erase(rects.begin() + std::ptrdiff_t(i));
                merged = true;
                break;
            }
        }
        if (!merged) break;
    }
    rects.push_back(r);
    while (rects.size() > Renderer::MAX_DAMAGE_RECTS) {
        std::size_t bi = 0, bj = 1;
        double best = 1e300;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                double waste = area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (waste < best) best = waste, bi = i, bj = j;
            }
        PixelRect u = unite(rects[bi], rects[bj]);
        rects.erase(rects.begin() + std::ptrdiff_t(bj));
        rects.erase(rects.begin() + std::ptrdiff_t(bi));
        addDamage(rects, u);
    }
}

// The output pixels where two frames can differ when their lists have the same shape (the same
// commands and layers in the same order): the old and new places of every batch that changed,
// as a few rects. Outside them every pixel is covered by the same quads, in the same order, as
// before. Nothing when the shapes differ: then the whole frame may have changed.
std::optional<std::vector<PixelRect>> damageBetween(const DrawList& before, const DrawList& after, int w, int h) {
    const auto& ca = before.commands();
    const auto& cb = after.commands();
    if (ca.size() != cb.size()) return std::nullopt;
    std::vector<PixelRect> rects;
    std::vector<PixelRect> layers;
    const PixelRect screen{0, 0, w, h};
    for (std::size_t i = 0; i < ca.size(); ++i) {
        const DrawCommand& a = ca[i];
        const DrawCommand& b = cb[i];
        if (a.kind != b.kind) return std::nullopt;
        if (a.kind != DrawCommand::Kind::Triangles) {
            if (!(a == b)) return std::nullopt;
            if (a.kind == DrawCommand::Kind::PushLayer) layers.push_back(a.rect);
            else if (!layers.empty()) layers.pop_back();
            continue;
        }
        if (a == b && sameRange(before, after, a)) continue;
        const PixelRect& within = layers.empty() ? screen : layers.back();
        int ox = layers.empty() ? 0 : layers.back().x;
        int oy = layers.empty() ? 0 : layers.back().y;
        PixelRect pa = pixelsOf(a, within, ox, oy), pb = pixelsOf(b, within, ox, oy);
        if (!pa.empty() && !pb.empty() && area(unite(pa, pb)) <= (area(pa) + area(pb)) * 1.25 + 4096) {
            addDamage(rects, unite(pa, pb));
        } else {
            addDamage(rects, pa);
            addDamage(rects, pb);
        }
    }
    for (auto& r : rects) {
        int x0 = std::clamp(r.x, 0, w), y0 = std::clamp(r.y, 0, h);
        int x1 = std::clamp(r.x + r.w, 0, w), y1 = std::clamp(r.y + r.h, 0, h);
        r = PixelRect{x0, y0, x1 - x0, y1 - y0};
    }
    std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
    return rects;
}

void installHooks() {
    Renderer* r = Renderer::current();
    if (!r) {
        BitmapData::setDrawHook(nullptr);
        TextField::setMeasurer(nullptr);
        return;
    }
    BitmapData::setDrawHook(drawHook);
    TextField::setMeasurer([raster = &r->rasterizer()](const TextField& tf, double& w, double& h) { raster->measureText(tf, w, h); });
}
}  // namespace

Renderer::Renderer(std::unique_ptr<RenderDevice> device)
    : _device(std::move(device)), _cache(*_device), _walker(_cache, _raster) {
    _raster.setMaxSide(std::min(_device->maxTextureSize(), 4096));
    alive().push_back(this);
    installHooks();
}

Renderer::~Renderer() {
    auto& list = alive();
    bool wasCurrent = !list.empty() && list.back() == this;
    std::erase(list, this);
    if (wasCurrent) installHooks();
    _cache.clear();
    if (_barTexture) _device->destroyTexture(_barTexture);
}

Renderer* Renderer::current() { return alive().empty() ? nullptr : alive().back(); }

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
    PixelRect view = _viewport.empty() ? PixelRect{0, 0, w, h} : _viewport;
    if (w > 0 && h > 0 && stage.stageWidth() > 0 && stage.stageHeight() > 0) {
        Matrix m = Matrix::scale(view.w / stage.stageWidth(), view.h / stage.stageHeight());
        m.tx = view.x;
        m.ty = view.y;
        _walker.build(stage, m, w, h, _list);
        addBars(w, h, view);
    }
    // Texture ids are never reused, so an equal list shows an equal picture.
    bool comparable = _screenValid && w == _shownW && h == _shownH && _background == _shownBackground;
    bool same = comparable && _list == _shown;
    if (!same) {
        // A small change redraws only the parts of the frame it touches.
        auto damage = comparable ? damageBetween(_shown, _list, w, h) : std::nullopt;
        // Changes wholly off the screen change no pixel.
        if (damage && damage->empty()) same = true;
        double damaged = 0;
        if (damage)
            for (const auto& r : *damage) damaged += area(r);
        bool part = !same && damage && damaged <= PART_REDRAW_SHARE * w * h &&
                    _device->redrawScreenPart(_list, _background, *damage);
        if (part) ++_partRedraws;
        else if (!same) _device->drawToScreen(_list, _background);
        std::swap(_shown, _list);
        _shownW = w;
        _shownH = h;
        _shownBackground = _background;
        _screenValid = true;
    }
    _cache.endFrame();
    if (!same) ++_framesDrawn;
    return !same;
}

void Renderer::addBars(int outW, int outH, const PixelRect& view) {
    PixelRect bars[4] = {{0, 0, outW, view.y},
                         {0, view.y + view.h, outW, outH - view.y - view.h},
                         {0, view.y, view.x, view.h},
                         {view.x + view.w, view.y, outW - view.x - view.w, view.h}};
    for (const PixelRect& r : bars) {
        if (r.empty()) continue;
        // Drawn over the stage, so that art reaching past its edges stays off the bars.
        if (!_barTexture) {
            const std::uint32_t black = 0xFF000000;
            _barTexture = _device->createTexture(1, 1, &black, false);
        }
        float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.w), y1 = float(r.y + r.h);
        const Point corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        _list.addQuad(_barTexture, false, 1.0f, corners);
    }
}

bool Renderer::drawToBitmap(BitmapData& target, const DisplayObject& source, const Matrix& matrix) {
    int w = target.width(), h = target.height();
    // A draw issued from inside another draw (a listener reacting to it) is refused.
    if (w <= 0 || h <= 0 || _drawingBitmap) return false;
    _drawingBitmap = true;
    _bitmapList.clear();
    _walker.build(source, matrix, w, h, _bitmapList);
    std::vector<std::uint32_t> px(std::size_t(w) * h);
    auto& rgba = target.pixels();
    for (std::size_t i = 0; i < px.size(); ++i) {
        const std::uint8_t* p = &rgba[i * 4];
        std::uint32_t a = p[3];
        auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        px[i] = (a << 24) | (mul(p[0]) << 16) | (mul(p[1]) << 8) | mul(p[2]);
    }
    bool ok = _device->drawToPixels(_bitmapList, w, h, px);
    if (ok) {
        bool opaque = !target.transparent();
        for (std::size_t i = 0; i < px.size(); ++i) {
            std::uint32_t v = px[i], a = v >> 24;
            std::uint8_t* p = &rgba[i * 4];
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
    bmp->markChanged();
    return bmp;
}

void Renderer::present() { _device->present(); }

void Renderer::targetsReset() {
    _device->targetsReset();
    _screenValid = false;
}

void Renderer::deviceReset() {
    _device->targetsReset();
    _cache.clear();
    _barTexture = 0;
    _screenValid = false;
    _shown.clear();
}

}  // namespace eng

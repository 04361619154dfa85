#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>
#include <cstdio>
#include <cstdlib>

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

// Whether two commands draw the same thing: their vertices and indices are compared wherever
// in their lists they stand.
bool sameContent(const DrawList& la, const DrawCommand& a, const DrawList& lb, const DrawCommand& b) {
    if (a.kind != b.kind || a.rect != b.rect) return false;
    if (a.kind != DrawCommand::Kind::Triangles) return true;
    if (a.texture != b.texture || a.smooth != b.smooth || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount ||
        a.minX != b.minX || a.minY != b.minY || a.maxX != b.maxX || a.maxY != b.maxY)
        return false;
    const auto& va = la.vertices();
    const auto& vb = lb.vertices();
    const auto& ia = la.indices();
    const auto& ib = lb.indices();
    if (std::size_t(a.firstVertex) + a.vertexCount > va.size() || std::size_t(b.firstVertex) + b.vertexCount > vb.size())
        return false;
    if (std::size_t(a.firstIndex) + a.indexCount > ia.size() || std::size_t(b.firstIndex) + b.indexCount > ib.size()) return false;
    return std::equal(va.begin() + a.firstVertex, va.begin() + a.firstVertex + a.vertexCount, vb.begin() + b.firstVertex) &&
           std::equal(ia.begin() + a.firstIndex, ia.begin() + a.firstIndex + a.indexCount, ib.begin() + b.firstIndex);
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

// Where drawing a pair of lists' commands can differ, as a short list of rects.
class Damage {
public:
    Damage(int w, int h) : _screen{0, 0, w, h} {}

    // The pixels a command of either list can touch.
    void command(const DrawCommand& c, const std::vector<PixelRect>& layers) {
        addPair(pixelsOf(c, within(layers), originX(layers), originY(layers)), {});
    }
    void rect(const PixelRect& r) { addPair(r, {}); }
    void pair(const PixelRect& a, const PixelRect& b) { addPair(a, b); }
    // Two commands of the same texture and triangles: only the triangles that moved, in their old
    // and new places.
    void changed(const DrawList& la, const DrawCommand& a, const DrawList& lb, const DrawCommand& b,
                 const std::vector<PixelRect>& layers) {
        const PixelRect in = within(layers);
        const int ox = originX(layers), oy = originY(layers);
        const auto& va = la.vertices();
        const auto& vb = lb.vertices();
        const auto& ia = la.indices();
        const auto& ib = lb.indices();
        bool sameTopology = a.texture == b.texture && a.smooth == b.smooth && a.vertexCount == b.vertexCount &&
                            a.indexCount == b.indexCount && a.indexCount % 3 == 0 &&
                            std::size_t(a.firstVertex) + a.vertexCount <= va.size() &&
                            std::size_t(b.firstVertex) + b.vertexCount <= vb.size() &&
                            std::size_t(a.firstIndex) + a.indexCount <= ia.size() &&
                            std::size_t(b.firstIndex) + b.indexCount <= ib.size() &&
                            std::equal(ia.begin() + a.firstIndex, ia.begin() + a.firstIndex + a.indexCount, ib.begin() + b.firstIndex);
        if (!sameTopology) {
            addPair(pixelsOf(a, in, ox, oy), pixelsOf(b, in, ox, oy));
            return;
        }
        // Runs of changed triangles become one place each, old and new.
        DrawCommand runA, runB;
        auto flush = [&] {
            if (runA.maxX >= runA.minX) addPair(pixelsOf(runA, in, ox, oy), pixelsOf(runB, in, ox, oy));
            runA = runB = DrawCommand{};
        };
        const int* idx = &ia[a.firstIndex];
        const DrawVertex* pa = va.data() + a.firstVertex;
        const DrawVertex* pb = vb.data() + b.firstVertex;
        for (std::uint32_t t = 0; t < a.indexCount; t += 3) {
            int i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2];
            if (std::min({i0, i1, i2}) < 0 || std::uint32_t(std::max({i0, i1, i2})) >= a.vertexCount) {
                addPair(pixelsOf(a, in, ox, oy), pixelsOf(b, in, ox, oy));
                return;
            }
            if (pa[i0] == pb[i0] && pa[i1] == pb[i1] && pa[i2] == pb[i2]) {
                flush();
                continue;
            }
            for (int i : {i0, i1, i2}) {
                grow(runA, pa[i]);
                grow(runB, pb[i]);
            }
        }
        flush();
    }

    std::vector<PixelRect> rects() const {
        std::vector<PixelRect> out;
        for (const auto& r : _rects) {
            int x0 = std::clamp(r.x, 0, _screen.w), y0 = std::clamp(r.y, 0, _screen.h);
            int x1 = std::clamp(r.x + r.w, 0, _screen.w), y1 = std::clamp(r.y + r.h, 0, _screen.h);
            if (x1 > x0 && y1 > y0) out.push_back(PixelRect{x0, y0, x1 - x0, y1 - y0});
        }
        return out;
    }

private:
    static void grow(DrawCommand& c, const DrawVertex& v) {
        c.minX = std::min(c.minX, v.x);
        c.minY = std::min(c.minY, v.y);
        c.maxX = std::max(c.maxX, v.x);
        c.maxY = std::max(c.maxY, v.y);
    }
    const PixelRect& within(const std::vector<PixelRect>& layers) const { return layers.empty() ? _screen : layers.back(); }
    static int originX(const std::vector<PixelRect>& layers) { return layers.empty() ? 0 : layers.back().x; }
    static int originY(const std::vector<PixelRect>& layers) { return layers.empty() ? 0 : layers.back().y; }
    // An old and a new place: one rect when they lie close, else two.
    void addPair(const PixelRect& a, const PixelRect& b) {
        if (!a.empty() && !b.empty() && area(unite(a, b)) <= (area(a) + area(b)) * 1.25 + 4096) {
            addDamage(_rects, unite(a, b));
        } else {
            addDamage(_rects, a);
            addDamage(_rects, b);
        }
    }
    PixelRect _screen;
    std::vector<PixelRect> _rects;
};

void applyLayer(const DrawCommand& c, std::vector<PixelRect>& layers) {
    if (c.kind == DrawCommand::Kind::PushLayer) layers.push_back(c.rect);
    else if (c.kind != DrawCommand::Kind::Triangles && !layers.empty()) layers.pop_back();
}


// One triangle, or one layer command, of a list, with the layer it is drawn in.
struct Item {
    DrawCommand::Kind kind = DrawCommand::Kind::Triangles;
    TextureId texture = 0;
    bool smooth = true;
    DrawVertex v[3];
    PixelRect rect;    // layer commands: the layer's rect (a pop: the layer it closes)
    PixelRect within;  // the layer drawn into, or the screen
    std::size_t layers = 0;         // layers open when it is drawn
    bool operator==(const Item& o) const {
        if (kind != o.kind || rect != o.rect || layers != o.layers) return false;
        if (kind != DrawCommand::Kind::Triangles) return true;
        return texture == o.texture && smooth == o.smooth && within == o.within && v[0] == o.v[0] && v[1] == o.v[1] &&
               v[2] == o.v[2];
    }
    PixelRect pixels() const {
        DrawCommand c;
        for (const auto& p : v) {
            c.minX = std::min(c.minX, p.x);
            c.minY = std::min(c.minY, p.y);
            c.maxX = std::max(c.maxX, p.x);
            c.maxY = std::max(c.maxY, p.y);
        }
        return pixelsOf(c, within, within.x, within.y);
    }
};

std::vector<Item> items(const DrawList& list, std::size_t from, std::size_t to, std::vector<PixelRect> layers,
                        const PixelRect& screen) {
    std::vector<Item> out;
    const auto& cmds = list.commands();
    const auto& vs = list.vertices();
    const auto& is = list.indices();
    for (std::size_t i = from; i < to; ++i) {
        const DrawCommand& c = cmds[i];
        Item it;
        it.kind = c.kind;
        it.layers = layers.size();
        it.within = layers.empty() ? screen : layers.back();
        if (c.kind != DrawCommand::Kind::Triangles) {
            it.rect = c.kind == DrawCommand::Kind::PushLayer ? c.rect : (layers.empty() ? screen : layers.back());
            applyLayer(c, layers);
            out.push_back(it);
            continue;
        }
        if (std::size_t(c.firstVertex) + c.vertexCount > vs.size() || std::size_t(c.firstIndex) + c.indexCount > is.size()) continue;
        it.texture = c.texture;
        it.smooth = c.smooth;
        for (std::uint32_t k = 0; k + 2 < c.indexCount; k += 3) {
            bool ok = true;
            for (int m = 0; m < 3; ++m) {
                int idx = is[c.firstIndex + k + m];
                ok = ok && idx >= 0 && std::uint32_t(idx) < c.vertexCount;
                if (ok) it.v[m] = vs[c.firstVertex + std::uint32_t(idx)];
            }
            if (ok) out.push_back(it);
        }
    }
    return out;
}

std::vector<PixelRect> endLayers(const DrawList& list, std::size_t from, std::size_t to, std::vector<PixelRect> layers) {
    for (std::size_t i = from; i < to; ++i) applyLayer(list.commands()[i], layers);
    return layers;
}

// The output pixels where two frames can differ, as a few rects: the old and new places of
// whatever changed between the commands the lists share at their start and at their end. Outside
// them every pixel is covered by the same triangles, in the same order, as before. Nothing when
// the lists leave their layers differently nested: then the whole frame may have changed.
std::optional<std::vector<PixelRect>> damageBetween(const DrawList& before, const DrawList& after, int w, int h) {
    const auto& ca = before.commands();
    const auto& cb = after.commands();
    const std::size_t na = ca.size(), nb = cb.size();
    std::vector<PixelRect> layers;
    std::size_t head = 0;
    while (head < na && head < nb && sameContent(before, ca[head], after, cb[head])) applyLayer(ca[head++], layers);
    std::size_t tail = 0;
    while (tail < na - head && tail < nb - head && sameContent(before, ca[na - 1 - tail], after, cb[nb - 1 - tail])) ++tail;
    Damage damage(w, h);
    const std::size_t endA = na - tail, endB = nb - tail;
    // The same commands in the same order, some of them moved or changed: compared pair by pair.
    bool paired = endA - head == endB - head;
    for (std::size_t i = head; paired && i < endA; ++i) {
        const DrawCommand& a = ca[i];
        const DrawCommand& b = cb[i];
        paired = a.kind == b.kind && (a.kind == DrawCommand::Kind::Triangles || a.rect == b.rect);
    }
    if (paired) {
        for (std::size_t i = head; i < endA; ++i) {
            const DrawCommand& a = ca[i];
            const DrawCommand& b = cb[i];
            if (a.kind == DrawCommand::Kind::Triangles) {
                if (!sameContent(before, a, after, b)) damage.changed(before, a, after, b, layers);
            } else {
                applyLayer(a, layers);
            }
        }
        return damage.rects();
    }
    // Otherwise the commands in between are regrouped (a batch split by something new, say):
    // they are compared triangle by triangle, and all that still differs may draw differently.
    const PixelRect screen{0, 0, w, h};
    std::vector<Item> ia = items(before, head, endA, layers, screen), ib = items(after, head, endB, layers, screen);
    std::size_t lead = 0;
    while (lead < ia.size() && lead < ib.size() && ia[lead] == ib[lead]) ++lead;
    std::size_t trail = 0;
    while (trail < ia.size() - lead && trail < ib.size() - lead && ia[ia.size() - 1 - trail] == ib[ib.size() - 1 - trail]) ++trail;
    const std::size_t shared = layers.size();
    if (ia.size() == ib.size()) {
        bool alike = true;
        for (std::size_t i = lead; alike && i < ia.size() - trail; ++i)
            alike = ia[i].kind == ib[i].kind && ia[i].layers == ib[i].layers &&
                    (ia[i].kind == DrawCommand::Kind::Triangles || ia[i].rect == ib[i].rect);
        if (alike) {
            for (std::size_t i = lead; i < ia.size() - trail; ++i)
                if (ia[i].kind == DrawCommand::Kind::Triangles && !(ia[i] == ib[i])) damage.pair(ia[i].pixels(), ib[i].pixels());
            return damage.rects();
        }
    }
    auto mark = [&](const std::vector<Item>& list, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const Item& it = list[i];
            if (it.kind == DrawCommand::Kind::Triangles) damage.rect(it.pixels());
            // A layer opened or closed here changes what lies under its rect.
            else if (it.kind == DrawCommand::Kind::PushLayer || it.layers <= shared) damage.rect(it.rect);
        }
    };
    mark(ia, lead, ia.size() - trail);
    mark(ib, lead, ib.size() - trail);
    if (endLayers(before, head, endA, layers) != endLayers(after, head, endB, layers)) return std::nullopt;
    return damage.rects();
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

Renderer::Renderer(std::unique_ptr<RenderDevice> device)
    : _device(std::move(device)), _cache(*_device), _walker(_cache, _raster) {
    _raster.setMaxSide(std::min(_device->maxTextureSize(), 4096));
    _cache.setPixelsDone([this](std::vector<std::uint32_t>&& px) { _raster.reuse(std::move(px)); });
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
    PixelRect view = _viewport.empty() ? PixelRect{0, 0, w, h} : _viewport;
    if (w > 0 && h > 0 && stage.stageWidth() > 0 && stage.stageHeight() > 0) {
        Matrix m = Matrix::scale(view.w / stage.stageWidth(), view.h / stage.stageHeight());
        m.tx = view.x;
        m.ty = view.y;
        _walker.build(stage, m, w, h, _list);
        // The rasters of a frame share memory; none is kept past it.
        _raster.dropSpare();
        addBars(w, h, view);
    }
    // Texture ids are never reused, so an equal list shows an equal picture.
    bool comparable = _screenValid && w == _shownW && h == _shownH && _background == _shownBackground;
    // A small change redraws only the parts of the frame it touches; an equal list, or changes
    // wholly off the screen, change no pixel.
    auto damage = comparable ? damageBetween(_shown, _list, w, h) : std::nullopt;
    bool same = damage && damage->empty();
    if (!same) {
        double damaged = 0;
        if (damage)
            for (const auto& r : *damage) damaged += area(r);
        bool part = damage && damaged <= PART_REDRAW_SHARE * w * h && _device->redrawScreenPart(_list, _background, *damage);
        if (part) {
            ++_partRedraws;
        } else if (!_lastPart || !_device->redrawScreenPart(_list, _background, {PixelRect{0, 0, w, h}})) {
            // Straight onto the screen; but right after a part redraw the frame is drawn whole into
            // the device's copy, which then stays ready for the next small change.
            _device->drawToScreen(_list, _background);
        }
        _lastPart = part;
        _shownW = w;
        _shownH = h;
        _shownBackground = _background;
        _screenValid = true;
    }
    std::swap(_shown, _list);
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
    _raster.dropSpare();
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
    _barTexture = 0;
    _screenValid = false;
    _shown.clear();
}

}  // namespace eng

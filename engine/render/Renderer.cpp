#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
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

void Renderer::renderStage(const Stage& stage) {
    int w = _device->outputWidth(), h = _device->outputHeight();
    _list.clear();
    PixelRect view = _viewport.empty() ? PixelRect{0, 0, w, h} : _viewport;
    if (w > 0 && h > 0 && stage.stageWidth() > 0 && stage.stageHeight() > 0) {
        Matrix m = Matrix::scale(view.w / stage.stageWidth(), view.h / stage.stageHeight());
        m.tx = view.x;
        m.ty = view.y;
        _walker.build(stage, m, w, h, _list);
        addBars(w, h, view);
    }
    _device->drawToScreen(_list, _background);
    _cache.endFrame();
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

void Renderer::targetsReset() { _device->targetsReset(); }

void Renderer::deviceReset() {
    _device->targetsReset();
    _cache.clear();
    _barTexture = 0;
}

}  // namespace eng

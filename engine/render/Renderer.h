#pragma once
#include <cstdint>
#include <memory>

#include "engine/display/BitmapData.h"
#include "engine/display/Stage.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneWalker.h"
#include "engine/render/TextureCache.h"

namespace eng {

// Draws the stage (or any subtree) through a RenderDevice: walks the tree into a draw list, keeps
// rasterised content in textures, and composites. While it exists it is the renderer behind
// BitmapData::draw and the Pango measurer of TextField.
class Renderer {
public:
    explicit Renderer(std::unique_ptr<RenderDevice> device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer that BitmapData::draw uses, or null.
    static Renderer* current();

    // Draws the stage stretched over the viewport (the whole output unless one is set), each
    // axis by its own factor; the output outside the viewport shows bars.
    void renderStage(const Stage& stage);
    // Where on the output the stage goes, in output pixels; an empty rect means the whole output.
    void setViewport(const PixelRect& r) { _viewport = r; }
    const PixelRect& viewport() const { return _viewport; }
    // Draws source (its own placement replaced by matrix) over the bitmap's pixels.
    bool drawToBitmap(BitmapData& target, const DisplayObject& source, const Matrix& matrix);
    // The screen as last drawn (call before present), or null.
    std::shared_ptr<BitmapData> screenshot();
    void present();

    // Offscreen targets lost their contents; on a device reset every texture is gone as well.
    void targetsReset();
    void deviceReset();

    void setBackground(std::uint32_t rgb) { _background = rgb & 0xFFFFFF; }
    std::uint32_t background() const { return _background; }

    RenderDevice& device() { return *_device; }
    TextureCache& cache() { return _cache; }
    SceneWalker& walker() { return _walker; }
    Rasterizer& rasterizer() { return _raster; }
    const DrawList& lastDrawList() const { return _list; }

private:
    void addBars(int outW, int outH, const PixelRect& view);

    std::unique_ptr<RenderDevice> _device;
    Rasterizer _raster;
    TextureCache _cache;
    SceneWalker _walker;
    DrawList _list;
    DrawList _bitmapList;
    std::uint32_t _background = 0xFFFFFF;
    PixelRect _viewport;
    TextureId _barTexture = 0;
    bool _drawingBitmap = false;
};

}  // namespace eng

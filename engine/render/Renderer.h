#pragma once
#include <cstdint>
#include <memory>

#include "engine/display/BitmapData.h"
#include "engine/display/Stage.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneWalker.h"
#include "engine/render/TextureCache.h"

namespace eng {

// Draws the stage (or any subtree) through a RenderDevice: walks the tree into a draw list, keeps
// rasterised content in textures, and composites. While it exists it is the renderer behind
// BitmapData::draw and the Pango measurer of TextField.
class Renderer {
public:
    // Changes covering at most this share of the screen redraw only the part they touch.
    static constexpr double PART_REDRAW_SHARE = 0.5;
    // Separate changed places are redrawn as up to this many rects (more are merged).
    static constexpr std::size_t MAX_DAMAGE_RECTS = 8;
    // The texture cache holds this many screens' worth of pixels, within the bounds below.
    static constexpr double CACHE_SCREENS = 16;
    static constexpr std::size_t CACHE_MIN_BYTES = std::size_t(24) << 20;
    static constexpr std::size_t CACHE_MAX_BYTES = std::size_t(192) << 20;
    static std::size_t cacheBudget(int outputW, int outputH);
    // Frames a cached texture may stay unused before it goes.
    static constexpr std::uint64_t TEXTURE_UNUSED_FRAMES = 300;

    explicit Renderer(std::unique_ptr<RenderDevice> device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer that BitmapData::draw uses, or null.
    static Renderer* current();

    // Draws the stage stretched over the viewport (the whole output unless one is set), each axis
    // by its own factor; the output outside the viewport shows bars. A frame whose draw list
    // equals the one drawn last (same textures, vertices, colours and layers, same output size
    // and background) is not drawn again: the screen already shows it. Returns true when it
    // drew, that is when the frame needs presenting.
    bool renderStage(const Stage& stage);
    // The next renderStage draws whatever it finds (the window was exposed or resized, the
    // screen's contents were lost, or a caller needs the back buffer filled).
    void invalidate() { _screenValid = false; }
    // Where on the output the stage goes, in output pixels; an empty rect means the whole output.
    void setViewport(const PixelRect& r) { _viewport = r; }
    const PixelRect& viewport() const { return _viewport; }
    // Draws source (its own placement replaced by matrix) over the bitmap's pixels.
    bool drawToBitmap(BitmapData& target, const DisplayObject& source, const Matrix& matrix);
    // The screen as last drawn (call before present), or null.
    std::shared_ptr<BitmapData> screenshot();
    void present();
    // Waits until the device has done the work queued so far, so that a loop without a window
    // clock cannot let the driver queue frames without bound.
    void finish() { _device->finish(); }

    // Offscreen targets lost their contents; on a device reset every texture is gone as well.
    void targetsReset();
    void deviceReset();

    void setBackground(std::uint32_t rgb) { _background = rgb & 0xFFFFFF; }
    std::uint32_t background() const { return _background; }

    RenderDevice& device() { return *_device; }
    TextureCache& cache() { return _cache; }
    SceneWalker& walker() { return _walker; }
    Rasterizer& rasterizer() { return _raster; }
    const DrawList& lastDrawList() const { return _shown; }
    // Frames drawn in part (only where they changed) so far.
    std::uint64_t partRedraws() const { return _partRedraws; }
    // Frames drawn (whole or in part) so far; frames equal to the one on screen do not count.
    std::uint64_t framesDrawn() const { return _framesDrawn; }
    // Totals of rasterisations, texture uploads and frames drawn since the renderer was made.
    RenderStats stats() const {
        return RenderStats{_cache.rasterizations(), _cache.textureUploads(), _framesDrawn, _partRedraws};
    }

private:
    void addBars(int outW, int outH, const PixelRect& view);

    std::unique_ptr<RenderDevice> _device;
    Rasterizer _raster;
    TextureCache _cache;
    SceneWalker _walker;
    DrawList _list;
    DrawList _shown;  // the list on screen, while _screenValid
    int _shownW = 0, _shownH = 0;
    int _budgetW = -1, _budgetH = -1;
    std::uint32_t _shownBackground = 0;
    bool _screenValid = false;
    bool _lastPart = false;  // the frame on screen was drawn in part
    std::uint64_t _partRedraws = 0;
    std::uint64_t _framesDrawn = 0;
    DrawList _bitmapList;
    std::uint32_t _background = 0xFFFFFF;
    PixelRect _viewport;
    TextureId _barTexture = 0;
    bool _drawingBitmap = false;
};

}  // namespace eng

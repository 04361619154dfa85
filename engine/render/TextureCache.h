#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/display/BitmapData.h"
#include "engine/render/RasterImage.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderDevice.h"

namespace eng {

// Textures of rasterised content, kept per (content key, scale bucket), and textures of bitmaps,
// kept per (bitmap, version, smoothing). Entries unused for a while are dropped.
class TextureCache {
public:
    // A texture placed in its content's local space; texture 0 means the content draws nothing.
    struct Entry {
        TextureId texture = 0;
        int width = 0, height = 0;
        double originX = 0, originY = 0, scaleX = 1, scaleY = 1;
        std::uint64_t lastUsed = 0;
        // The raster is the most detail this content gets on this axis (it reached the size limit
        // or the finest scale step): asking for more would give the same pixels again.
        bool cappedX = false, cappedY = false;
        bool empty() const { return texture == 0; }
        double localWidth() const { return width / scaleX; }
        double localHeight() const { return height / scaleY; }
    };
    // Makes the raster at the given scales; borrowed for the one call, so building it costs nothing.
    class Raster {
    public:
        template <class F>
        Raster(const F& f) : _fn(&f), _call([](const void* fn, double sx, double sy) { return (*static_cast<const F*>(fn))(sx, sy); }) {}
        RasterImage operator()(double sx, double sy) const { return _call(_fn, sx, sy); }

    private:
        const void* _fn;
        RasterImage (*_call)(const void*, double, double);
    };

    explicit TextureCache(RenderDevice& device);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Scales are snapped to quarter-octave steps counted from base (the output's own scale), so
    // content at its natural size is rasterised exactly at the output's scale.
    static double bucketScale(double scale, double base);

    // Texture of vector content for a needed scale: a cached one when one fits, else raster() is
    // called with the bucket scale. The entry is returned as the place it is kept: it stays valid,
    // and stays what this would choose for the same key and scales, while layout() is unchanged.
    Entry* vectorSlot(std::uint64_t key, double scaleX, double scaleY, double baseX, double baseY, Raster raster);
    // Given the pixels of every raster once they are uploaded, to make the next one in.
    void setPixelsDone(std::function<void(std::vector<std::uint32_t>&&)> done) { _pixelsDone = std::move(done); }
    std::uint64_t layout() const { return _layout; }
    // A slot reused without asking vectorSlot() again: it counts as drawn in this frame.
    void markUsed(Entry& e) { e.lastUsed = _frame; }
    Entry bitmap(const std::shared_ptr<BitmapData>& data, bool smooth);

    // Content that one object showed and shows no more: its textures go at the end of the frame
    // unless something else drew them in it.
    void retire(std::uint64_t key) { _retired.push_back(key); }
    // Per frame: advances the clock of use and drops what went unused too long.
    void endFrame();
    // Drops every texture (the device lost them); content is rasterised again when next drawn.
    void clear();

    std::size_t rasterCount() const { return std::size_t(_rasterizations); }
    std::uint64_t rasterizations() const { return _rasterizations; }
    std::uint64_t textureUploads() const { return _uploads; }
    std::size_t textureCount() const;
    std::size_t bytes() const { return _bytes; }
    // Frames an entry may stay unused, and the memory above which the least used go first.
    std::size_t maxBytes() const { return _maxBytes; }
    void setLimits(std::uint64_t unusedFrames, std::size_t maxBytes) {
        _unusedFrames = unusedFrames;
        _maxBytes = maxBytes;
    }

private:
    struct BitmapEntry {
        std::weak_ptr<BitmapData> data;
        std::uint64_t version = 0;
        int sourceW = 0, sourceH = 0;
        Entry entry;
    };
    Entry upload(const RasterImage& img, bool smooth);
    void release(Entry& e);

    RenderDevice& _device;
    std::unordered_map<std::uint64_t, std::vector<Entry>> _vector;
    std::unordered_map<std::uint64_t, BitmapEntry> _bitmaps;  // key: bitmap address ^ smoothing
    std::vector<std::uint64_t> _retired;
    std::uint64_t _frame = 1;
    std::uint64_t _layout = 0;  // bumped when a vector entry is added, dropped or moved
    std::uint64_t _rasterizations = 0;
    std::uint64_t _uploads = 0;
    std::size_t _bytes = 0;
    std::uint64_t _unusedFrames = 300;
    std::size_t _maxBytes = std::size_t(256) << 20;
    std::function<void(std::vector<std::uint32_t>&&)> _pixelsDone;
};

}  // namespace eng

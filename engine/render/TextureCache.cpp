/*
 * Turns rasterised content and bitmaps into device textures and keeps them for reuse, with a frame
 * counter as the clock for dropping them. A request first looks for a stored entry that fits;
 * otherwise pixels are made, uploaded and counted into _bytes, the total that endFrame() holds
 * against the memory limit. Dropping goes through release(), which undoes that count and zeroes
 * lastUsed, the mark by which emptied vector entries are then erased. Adding or erasing vector
 * entries goes with a bump of _layout, so whoever keeps an Entry pointer must compare layout()
 * before using it again.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr double STEPS_PER_OCTAVE = 4;
// A cached texture serves down to this share of its own scale before a sharper one is made.
constexpr double REUSE_DOWN_TO = 1.0 / 1.5;

// Weights each colour by alpha, rounded to nearest, and packs RGBA bytes as ARGB: 200 at alpha 128
// gives (25600 + 127) / 255 = 100.
std::uint32_t premultiply(const std::uint8_t* rgba) {
    std::uint32_t a = rgba[3];
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul(rgba[0]) << 16) | (mul(rgba[1]) << 8) | mul(rgba[2]);
}
}  // namespace

TextureCache::TextureCache(RenderDevice& device) : _device(device) {}

// clear() hands the textures back through _device, a plain reference, so the device must outlive
// the cache.
TextureCache::~TextureCache() { clear(); }

// Rounds up so the raster is as sharp as asked, within the clamp of base / 1024 to base * 64. With
// base 1, scale 1.1 is 0.55 steps, rounded up to 1, which gives 2^0.25, about 1.19.
double TextureCache::bucketScale(double scale, double base) {
    if (!(base > 0)) base = 1;
    // The negated test catches NaN as well as zero and negative scales.
    if (!(scale > 0)) scale = base / 64;
    // The small subtraction keeps rounding error from pushing a scale that sits on a step up to
    // the next one.
    double steps = std::ceil(std::log2(scale / base) * STEPS_PER_OCTAVE - 1e-6);
    steps = std::clamp(steps, -10 * STEPS_PER_OCTAVE, 6 * STEPS_PER_OCTAVE);
    return base * std::exp2(steps / STEPS_PER_OCTAVE);
}

TextureCache::Entry TextureCache::upload(const RasterImage& img, bool smooth) {
    Entry e;
    e.originX = img.originX;
    e.originY = img.originY;
    e.scaleX = img.scaleX;
    e.scaleY = img.scaleY;
    e.lastUsed = _frame;
    // An empty image or a refused upload still yields an entry, with texture 0 and no size, so
    // neither _bytes nor release() counts it.
    if (img.empty()) return e;
    ++_uploads;
    e.texture = _device.createTexture(img.width, img.height, img.pixels.data(), smooth);
    if (e.texture) {
        e.width = img.width;
        e.height = img.height;
        _bytes += std::size_t(img.width) * img.height * 4;
    }
    return e;
}

void TextureCache::release(Entry& e) {
    if (e.texture) {
        _device.destroyTexture(e.texture);
        _bytes -= std::size_t(e.width) * e.height * 4;
    }
    e = Entry{};
}

TextureCache::Entry* TextureCache::vectorSlot(std::uint64_t key, double sx, double sy, double baseX, double baseY,
                                              Raster raster) {
    auto& list = _vector[key];
    Entry* best = nullptr;
    // The smallest fitting raster wins. One at scale 1.5 serves requests from 1.5 down to 1.0;
    // below that a new one is made.
    for (auto& e : list) {
        // A raster cut down to the size limit on an axis serves every larger scale on it as well.
        bool fits = (e.cappedX || e.scaleX * (1 + 1e-9) >= sx) && (e.cappedY || e.scaleY * (1 + 1e-9) >= sy) &&
                    e.scaleX * REUSE_DOWN_TO <= sx && e.scaleY * REUSE_DOWN_TO <= sy;
        if (fits && (!best || e.scaleX * e.scaleY < best->scaleX * best->scaleY)) best = &e;
    }
    if (best) {
        best->lastUsed = _frame;
        return best;
    }
    ++_rasterizations;
    // With base 1 and sx 100 the bucket stops at 64, short of the request, so the entry is marked
    // capped and serves a later request for 200 too.
    double askX = bucketScale(sx, baseX), askY = bucketScale(sy, baseY);
    RasterImage img = raster(askX, askY);
    Entry e = upload(img, true);
    // Only the pixels are moved out; the scales in img are still read below.
    if (_pixelsDone) _pixelsDone(std::move(img.pixels));
    // Cut down to the size limit, or asked past the finest step: no larger scale gives more.
    e.cappedX = img.scaleX < askX * (1 - 1e-9) || askX < sx * (1 - 1e-9);
    e.cappedY = img.scaleY < askY * (1 - 1e-9) || askY < sy * (1 - 1e-9);
    list.push_back(e);
    // push_back can move the key's other entries, so pointers handed out earlier must be looked up
    // again.
    ++_layout;
    return &list.back();
}

TextureCache::Entry TextureCache::bitmap(const std::shared_ptr<BitmapData>& data, bool smooth) {
    if (!data || data->width() <= 0 || data->height() <= 0) return {};
    std::uint64_t key = reinterpret_cast<std::uintptr_t>(data.get()) ^ (smooth ? 1 : 0);
    auto& be = _bitmaps[key];
    // A new bitmap can land on a freed one's address, so the key alone is not enough: the weak
    // pointer must still lead to this very object.
    if (be.data.lock() == data && be.version == data->version() && be.sourceW == data->width() &&
        be.sourceH == data->height()) {
        be.entry.lastUsed = _frame;
        return be.entry;
    }
    release(be.entry);
    be.data = data;
    be.version = data->version();
    be.sourceW = data->width();
    be.sourceH = data->height();
    // A bitmap larger than the device takes is shown from a smaller copy of itself.
    int limit = std::max(1, _device.maxTextureSize());
    // The smallest whole step that fits both axes: 5000 x 3000 under a limit of 4096 takes step 2
    // and becomes 2500 x 1500.
    int step = 1;
    while ((be.sourceW + step - 1) / step > limit || (be.sourceH + step - 1) / step > limit) ++step;
    RasterImage img;
    img.width = (be.sourceW + step - 1) / step;
    img.height = (be.sourceH + step - 1) / step;
    // Taken from the rounded size, not 1 / step, so localWidth() gives back the source width: 5001
    // at step 2 is 2501 pixels at scale 2501 / 5001.
    img.scaleX = double(img.width) / be.sourceW;
    img.scaleY = double(img.height) / be.sourceH;
    img.pixels.resize(std::size_t(img.width) * img.height);
    const auto& px = data->pixels();
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            std::size_t src = (std::size_t(y) * step * be.sourceW + std::size_t(x) * step) * 4;
            img.pixels[std::size_t(y) * img.width + x] = premultiply(&px[src]);
        }
    be.entry = upload(img, smooth);
    return be.entry;
}

void TextureCache::endFrame() {
    // From here on _frame names the next frame and drawn the one just finished.
    std::uint64_t drawn = _frame++;
    if (!_retired.empty()) ++_layout;
    for (std::uint64_t key : _retired) {
        auto it = _vector.find(key);
        if (it == _vector.end()) continue;
        for (auto& e : it->second)
            if (e.lastUsed < drawn) release(e);
        std::erase_if(it->second, [](const Entry& e) { return e.lastUsed == 0; });
        if (it->second.empty()) _vector.erase(it);
    }
    _retired.clear();
    if (_frame % 30 != 0 && _bytes <= _maxBytes) return;
    // At frame 420 with 300 unused frames allowed, the cutoff is 120 and an entry last used in 119
    // goes. The comparison keeps the unsigned subtraction from wrapping in early frames.
    std::uint64_t cutoff = _frame > _unusedFrames ? _frame - _unusedFrames : 0;
    ++_layout;
    for (auto it = _vector.begin(); it != _vector.end();) {
        auto& list = it->second;
        for (auto& e : list) {
            if (e.lastUsed >= cutoff) continue;
            release(e);
            e.lastUsed = 0;
        }
        std::erase_if(list, [](const Entry& e) { return e.lastUsed == 0; });
        it = list.empty() ? _vector.erase(it) : std::next(it);
    }
    for (auto it = _bitmaps.begin(); it != _bitmaps.end();) {
        if (it->second.data.expired() || it->second.entry.lastUsed < cutoff) {
            release(it->second.entry);
            it = _bitmaps.erase(it);
        } else {
            ++it;
        }
    }
    if (_bytes <= _maxBytes) return;
    // Still too much: drop the least recently used, but never what this frame drew.
    std::vector<std::pair<std::uint64_t, Entry*>> all;
    // The pointers gathered here lead into the lists, so erasing waits until the eviction loop is
    // done. An entry drawn in frame 9 is passed over, as _frame is 10 by now. Bitmap textures are
    // not candidates.
    for (auto& [k, list] : _vector)
        for (auto& e : list)
            if (e.texture && e.lastUsed + 1 < _frame) all.push_back({e.lastUsed, &e});
    std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [used, e] : all) {
        if (_bytes <= _maxBytes) break;
        release(*e);
        e->lastUsed = 0;
    }
    for (auto it = _vector.begin(); it != _vector.end();) {
        std::erase_if(it->second, [](const Entry& e) { return e.lastUsed == 0; });
        it = it->second.empty() ? _vector.erase(it) : std::next(it);
    }
}

// An Entry does not free its texture when destroyed, so each is released before the maps are
// emptied.
void TextureCache::clear() {
    for (auto& [k, list] : _vector)
        for (auto& e : list) release(e);
    for (auto& [k, b] : _bitmaps) release(b.entry);
    _vector.clear();
    ++_layout;
    _bitmaps.clear();
    _retired.clear();
    _bytes = 0;
}

std::size_t TextureCache::textureCount() const {
    std::size_t n = 0;
    for (auto& [k, list] : _vector)
        for (auto& e : list) n += e.texture ? 1 : 0;
    for (auto& [k, b] : _bitmaps) n += b.entry.texture ? 1 : 0;
    return n;
}

}  // namespace eng

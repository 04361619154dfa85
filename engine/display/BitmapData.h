#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"

namespace eng {

class DisplayObject;

// CPU pixels, straight (not premultiplied) RGBA, row-major.
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillARGB = 0x00000000);
    int width() const { return _w; }
    int height() const { return _h; }
    bool transparent() const { return _transparent; }
    std::uint32_t getPixel32(int x, int y) const;  // 0xAARRGGBB
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(const Rect& r, std::uint32_t argb);
    // RGBA bytes; call markChanged() after writing through this so shown copies are refreshed.
    std::vector<std::uint8_t>& pixels() { return _px; }
    const std::vector<std::uint8_t>& pixels() const { return _px; }
    std::uint64_t version() const { return _version; }
    void markChanged() { ++_version; }
    // Draws a display object (and its children) into the pixels through the renderer's render
    // target; without a renderer the pixels are left as they are.
    void draw(const DisplayObject& source, const Matrix& matrix = {});
    // PNG: null / false on failure.
    static std::shared_ptr<BitmapData> loadPNG(const std::vector<std::uint8_t>& bytes);
    static std::shared_ptr<BitmapData> loadFile(const std::string& path);  // PNG or JPEG
    // PNG or JPEG; null when the bytes are neither, damaged, too large, or a JPEG whose decoding
    // could not be bounded (arithmetic coding, or more scans than any ordinary picture has).
    static std::shared_ptr<BitmapData> loadImage(const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> encodePNG() const;
    bool savePNG(const std::string& path) const;
    // Frees the pixels; the bitmap is 0 x 0 afterwards and draws nothing.
    void dispose();

    // The renderer installs the hook that performs draw().
    using DrawHook = void (*)(BitmapData&, const DisplayObject&, const Matrix&);
    static void setDrawHook(DrawHook h);

private:
    int _w, _h;
    bool _transparent;
    std::vector<std::uint8_t> _px;
    std::uint64_t _version = 0;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace eng

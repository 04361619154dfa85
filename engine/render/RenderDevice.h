#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace eng {

// The GPU side of drawing: textures made from premultiplied ARGB pixels, and draw lists run
// onto the screen or onto an offscreen target. All blending is premultiplied.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual TextureId createTexture(int w, int h, const std::uint32_t* premultipliedARGB, bool smooth) = 0;
    virtual void destroyTexture(TextureId id) = 0;
    virtual int maxTextureSize() const = 0;

    // Size of the screen in pixels.
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;

    // Clears the screen to an opaque colour (0xRRGGBB) and runs the list onto it.
    virtual void drawToScreen(const DrawList& list, std::uint32_t clearRGB) = 0;
    // Redraws only the `damage` rects (output pixels) of the frame drawn last,
    // from the whole new list: what lies outside them is known to be unchanged. False when the
    // device cannot (it keeps no copy of the last frame); the caller then draws the whole frame.
    virtual bool redrawScreenPart(const DrawList& list, std::uint32_t clearRGB, const std::vector<PixelRect>& damage) {
        (void)list;
        (void)clearRGB;
        (void)damage;
        return false;
    }
    // Runs the list onto a w x h target that starts as `initial` (premultiplied ARGB, w*h pixels)
    // and reads the result back into it. False when the device cannot.
    virtual bool drawToPixels(const DrawList& list, int w, int h, std::vector<std::uint32_t>& pixels) = 0;
    // The screen as last drawn, opaque ARGB, row-major.
    virtual bool readScreen(std::vector<std::uint32_t>& out, int& w, int& h) = 0;
    virtual void present() = 0;
    // Blocks until the work queued so far is done; devices without a queue do nothing.
    virtual void finish() {}

    // The platform dropped the contents of offscreen targets (or every texture, on a device reset).
    virtual void targetsReset() = 0;
};

}  // namespace eng

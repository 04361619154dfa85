#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

// RenderDevice on SDL_Renderer's OpenGL / OpenGL ES 2 backends with batching on. SDL's software
// renderer is refused: it is far too slow for whole frames.
class SdlRenderDevice : public RenderDevice {
public:
    // A GL renderer for the window, or null with the reason in error. SDL_RENDER_DRIVER picks the
    // backend when set; otherwise OpenGL is tried first, then OpenGL ES 2.
    static std::unique_ptr<SdlRenderDevice> create(SDL_Window* window, bool vsync, std::string& error);
    ~SdlRenderDevice() override;

    TextureId createTexture(int w, int h, const std::uint32_t* premultipliedARGB, bool smooth) override;
    void destroyTexture(TextureId id) override;
    int maxTextureSize() const override { return _maxTexture; }
    int outputWidth() const override;
    int outputHeight() const override;
    void drawToScreen(const DrawList& list, std::uint32_t clearRGB) override;
    bool redrawScreenPart(const DrawList& list, std::uint32_t clearRGB, const std::vector<PixelRect>& damage) override;
    bool drawToPixels(const DrawList& list, int w, int h, std::vector<std::uint32_t>& pixels) override;
    bool readScreen(std::vector<std::uint32_t>& out, int& w, int& h) override;
    void present() override;
    void finish() override;
    void targetsReset() override;

    SDL_Renderer* sdlRenderer() const { return _renderer; }
    SDL_Texture* sdlTexture(TextureId id) const;
    const std::string& driverName() const { return _driver; }

private:
    explicit SdlRenderDevice(SDL_Renderer* r);
    struct Layer {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool inUse = false;
    };
    struct Open {
        int layer;  // index into _layers
        PixelRect rect;
        PixelRect clip;  // the part of rect drawn this time, in output pixels
    };
    int acquireLayer(int w, int h);
    // Runs the list onto base, drawing only inside clip (in base's pixels): what cannot touch it
    // is skipped, layers are drawn only where they meet it.
    void run(const DrawList& list, SDL_Texture* base, const PixelRect& clip);
    // Draws into t from now on, cut to clip (in t's pixels; empty: not cut).
    void setTarget(SDL_Texture* t, const PixelRect& clip = {});
    void dropCanvas();
    void useRgbaTextures();
    // A static texture holding premultiplied ARGB pixels (or nothing yet when px is null).
    SDL_Texture* uploadTexture(int w, int h, const std::uint32_t* px);

    SDL_Renderer* _renderer;
    std::string _driver;
    int _maxTexture = 4096;
    int _premultiplied;  // SDL_BlendMode values
    int _maskBlend;
    std::uint32_t _uploadFormat;  // SDL_PixelFormatEnum of the textures our pixels are uploaded to
    void* _texParameteri = nullptr;  // glTexParameteri, when uploads are swizzled
    TextureId _nextId = 1;
    std::unordered_map<TextureId, SDL_Texture*> _textures;
    std::vector<Layer> _layers;
    // A copy of the last frame drawn through redrawScreenPart, so the next one can redraw only
    // what changed.
    SDL_Texture* _canvas = nullptr;
    int _canvasW = 0, _canvasH = 0;
    bool _canvasValid = false;
};

}  // namespace eng

/*
 * Plays a DrawList back through an SDL renderer that must run on OpenGL, into the window, a kept
 * canvas or a pixel buffer. Each of the three drawing entry points prepares a background and hands
 * the list to run, which draws triangles into a stack of pooled layer textures and composites a
 * layer onto the one below when it is popped. Colours are premultiplied, and textures, layers and
 * blend modes have to agree on that. The canvas keeps the last frame so redrawScreenPart can
 * repaint just the damaged areas, while drawToScreen bypasses it and marks it stale. Drawing ends
 * with the window as render target again, which the output size queries rely on.
 */
#include "engine/render/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {
// Source colour is added unscaled because it already carries its alpha; SDL's standard blend would
// multiply by alpha a second time and darken soft edges. Half-opaque red (128,0,0,128) over opaque
// white gives red 128 + 127 = 255 and green 0 + 127 = 127. Alpha follows the same formula, so a
// layer's content stays premultiplied.
SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Keeps what is below where the mask is opaque: dst *= mask alpha, colour and alpha alike.
SDL_BlendMode maskBlend() {
    // The mask's own colour is multiplied by zero, so just its alpha matters: under mask alpha 128
    // a stored 200 becomes about 100, under 0 it becomes 0.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

bool isGL(const char* name) { return name && (std::strcmp(name, "opengl") == 0 || std::strcmp(name, "opengles2") == 0); }

// Integer division drops the remainder: 300 with step 128 gives 427 / 128 = 3, so 384, while 256
// stays 256.
int roundUp(int v, int step) { return (v + step - 1) / step * step; }

using TexParameteri = void(APIENTRY*)(GLenum, GLenum, GLint);
}  // namespace

// Tries the drivers in order and returns the first renderer that proves to be OpenGL. On failure
// it returns null, and error collects one reason per driver tried.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::create(SDL_Window* window, bool vsync, std::string& error) {
    if (!window) {
        error = "no window";
        return nullptr;
    }
    std::vector<std::string> drivers;
    const char* wanted = SDL_getenv("SDL_RENDER_DRIVER");
    // A driver named in the environment replaces the default list instead of heading it, so
    // SDL_RENDER_DRIVER=software ends in an error, not in a fallback to OpenGL.
    if (wanted && *wanted) drivers.push_back(wanted);
    else drivers = {"opengl", "opengles2"};
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    std::string reasons;
    for (const auto& d : drivers) {
        if (!isGL(d.c_str())) {
            reasons += d + ": not an OpenGL backend; ";
            continue;
        }
        // Naming a driver turns SDL's batching off unless it is asked for as well.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, d.c_str());
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
        if (!r) {
            reasons += d + ": " + SDL_GetError() + "; ";
            continue;
        }
        SDL_RendererInfo info;
        // SDL may fall back to another backend when the hinted one can't be created, so the
        // renderer is asked what it really is.
        if (SDL_GetRendererInfo(r, &info) != 0 || !isGL(info.name)) {
            reasons += d + ": got " + std::string(info.name ? info.name : "?") + "; ";
            // A window can have just one renderer, so this one has to go before the next driver is
            // tried.
            SDL_DestroyRenderer(r);
            continue;
        }
        // From here the device owns the renderer and destroys it in its destructor.
        auto dev = std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r));
        dev->_driver = info.name;
        if (dev->_driver == "opengl") dev->useRgbaTextures();
        // One limit serves both directions, so the smaller of the two is kept.
        if (info.max_texture_width > 0) dev->_maxTexture = std::min<int>(info.max_texture_width, info.max_texture_height);
        return dev;
    }
    error = "no OpenGL renderer: " + reasons;
    return nullptr;
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* r)
    : _renderer(r),
      _premultiplied(int(premultipliedBlend())),
      _maskBlend(int(maskBlend())),
      _uploadFormat(SDL_PIXELFORMAT_ARGB8888) {}

// Textures go before the renderer, because destroying an SDL renderer also frees the textures that
// belong to it.
SdlRenderDevice::~SdlRenderDevice() {
    for (auto& [id, t] : _textures) SDL_DestroyTexture(t);
    for (auto& l : _layers) SDL_DestroyTexture(l.texture);
    dropCanvas();
    SDL_DestroyRenderer(_renderer);
}

void SdlRenderDevice::useRgbaTextures() {
    // Our pixels are BGRA in memory. Desktop GL drivers convert BGRA uploads pixel by pixel into
    // their RGBA storage: 1.5 ms for one window-sized texture at 1080x1476, against 0.2 ms for the
    // same bytes sent as RGBA. So the bytes go up as they are, into RGBA textures whose red and
    // blue are swapped back when sampled. Without the swizzle extension uploads stay BGRA.
    if (!SDL_GL_ExtensionSupported("GL_ARB_texture_swizzle") || !SDL_GL_ExtensionSupported("GL_ARB_texture_non_power_of_two"))
        return;
    _texParameteri = SDL_GL_GetProcAddress("glTexParameteri");
    // The format doubles as the flag for swizzling: uploadTexture calls _texParameteri without a
    // null check whenever the format is ABGR8888, so it may change only once the pointer is known
    // to be set.
    if (_texParameteri) _uploadFormat = SDL_PIXELFORMAT_ABGR8888;
}

// Rows in px must be tightly packed, w * 4 bytes each. With a null px the texture's contents are
// undefined. The caller owns the result and sets its blend mode.
SDL_Texture* SdlRenderDevice::uploadTexture(int w, int h, const std::uint32_t* px) {
    SDL_Texture* t = SDL_CreateTexture(_renderer, _uploadFormat, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    if (px) SDL_UpdateTexture(t, nullptr, px, w * 4);
    // Pixel 0xFF102030 lies in little-endian memory as 30 20 10 FF, so the RGBA texture stores red
    // 0x30 and blue 0x10; the swizzle makes sampling return red 0x10 and blue 0x30 again. The
    // setting belongs to the texture object, so doing it once at creation is enough.
    if (_uploadFormat == SDL_PIXELFORMAT_ABGR8888) {
        if (SDL_GL_BindTexture(t, nullptr, nullptr) != 0) {
            SDL_DestroyTexture(t);
            return nullptr;
        }
        auto set = reinterpret_cast<TexParameteri>(_texParameteri);
        set(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_BLUE);
        set(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
        SDL_GL_UnbindTexture(t);
    }
    return t;
}

// Returns 0 on failure, which is never a valid id: the counter skips it when it wraps round.
TextureId SdlRenderDevice::createTexture(int w, int h, const std::uint32_t* px, bool smooth) {
    if (w <= 0 || h <= 0 || w > _maxTexture || h > _maxTexture) return 0;
    SDL_Texture* t = uploadTexture(w, h, px);
    if (!t) return 0;
    SDL_SetTextureBlendMode(t, SDL_BlendMode(_premultiplied));
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    TextureId id = _nextId++;
    if (_nextId == 0) _nextId = 1;
    _textures[id] = t;
    return id;
}

void SdlRenderDevice::destroyTexture(TextureId id) {
    auto it = _textures.find(id);
    if (it == _textures.end()) return;
    SDL_DestroyTexture(it->second);
    _textures.erase(it);
}

SDL_Texture* SdlRenderDevice::sdlTexture(TextureId id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? nullptr : it->second;
}

// SDL reports the size of the current render target if one is set, so this gives the window's size
// only while no texture is bound as target. A failed query yields 0.
int SdlRenderDevice::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int SdlRenderDevice::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

// Picks the free layer with the smallest area that is large enough, or makes a new one; -1 means
// the texture could not be created. The result is an index, not a pointer, because growing _layers
// may move its elements. A reused layer still holds its old pixels, so the caller must clear what
// it uses.
int SdlRenderDevice::acquireLayer(int w, int h) {
    int best = -1;
    for (int i = 0; i < int(_layers.size()); ++i) {
        const Layer& l = _layers[i];
        if (l.inUse || l.w < w || l.h < h) continue;
        if (best < 0 || l.w * l.h < _layers[best].w * _layers[best].h) best = i;
    }
    if (best >= 0) {
        _layers[best].inUse = true;
        return best;
    }
    // Sizes are rounded so layers of similar size share a texture from frame to frame.
    Layer l;
    // A request for 300x200 makes a 384x256 texture, which a later 350x250 request can reuse.
    l.w = std::min(roundUp(w, 128), _maxTexture);
    l.h = std::min(roundUp(h, 128), _maxTexture);
    l.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, l.w, l.h);
    if (!l.texture) return -1;
    SDL_SetTextureBlendMode(l.texture, SDL_BlendMode(_premultiplied));
    SDL_SetTextureScaleMode(l.texture, SDL_ScaleModeNearest);
    l.inUse = true;
    _layers.push_back(l);
    return int(_layers.size()) - 1;
}

// The clip is in the target's own pixels. An empty clip turns clipping off rather than hiding
// everything, so callers drop empty areas before they get here.
void SdlRenderDevice::setTarget(SDL_Texture* t, const PixelRect& clip) {
    SDL_SetRenderTarget(_renderer, t);
    SDL_RenderSetViewport(_renderer, nullptr);
    if (!clip.empty()) {
        SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
        SDL_RenderSetClipRect(_renderer, &r);
    } else {
        SDL_RenderSetClipRect(_renderer, nullptr);
    }
}

void SdlRenderDevice::dropCanvas() {
    if (_canvas) SDL_DestroyTexture(_canvas);
    _canvas = nullptr;
    _canvasW = _canvasH = 0;
    _canvasValid = false;
}

namespace {
// Rectangles that merely share an edge give an empty result. For example, {-10,5,30,20} cut to a
// 100x100 screen becomes {0,5,20,20}.
PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    int l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    int r = std::min(a.x + a.w, b.x + b.w), btm = std::min(a.y + a.h, b.y + b.h);
    if (r <= l || btm <= t) return {};
    return {l, t, r - l, btm - t};
}
PixelRect moved(const PixelRect& r, int dx, int dy) { return {r.x + dx, r.y + dy, r.w, r.h}; }
}  // namespace

// Draws the part of the list inside clip into base, where a null base is the window. Rects on the
// open stack are in output coordinates, while vertices and cut are in the pixels of the current
// target; moved converts between them by subtracting the layer's origin. The background must
// already be in place, as run doesn't clear base.
void SdlRenderDevice::run(const DrawList& list, SDL_Texture* base, const PixelRect& clip) {
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    const auto& cmds = list.commands();
    std::vector<Open> open;
    // The target drawn into and where it lies on the output, with the part of it drawn now.
    auto targetOf = [&](SDL_Texture*& t, PixelRect& where, PixelRect& cut) {
        // Searches from the innermost layer outwards, passing over entries whose texture could not
        // be made.
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if (it->layer >= 0) {
                t = _layers[it->layer].texture;
                where = it->rect;
                cut = it->clip;
                return;
            }
        t = base;
        where = PixelRect{0, 0, 0, 0};
        cut = clip;
    };
    auto select = [&] {
        SDL_Texture* t;
        PixelRect where, cut;
        targetOf(t, where, cut);
        setTarget(t, moved(cut, -where.x, -where.y));
    };
    // The part drawn now of the innermost open layer (or of the base), in its own pixels.
    auto localCut = [&] {
        SDL_Texture* t;
        PixelRect where, cut;
        targetOf(t, where, cut);
        return moved(cut, -where.x, -where.y);
    };
    setTarget(base, clip);
    PixelRect cut = clip;
    // Layers that failed to be made still nest, and everything drawn into them is dropped.
    auto drawing = [&] { return open.empty() || open.back().layer >= 0; };
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        const DrawCommand& c = cmds[i];
        switch (c.kind) {
            case DrawCommand::Kind::Triangles: {
                // cut has to follow each push and pop, otherwise commands would be tested against
                // another target's area and wrongly dropped.
                if (!drawing() || c.indexCount == 0 || !c.touches(cut)) break;
                SDL_Texture* t = sdlTexture(c.texture);
                if (!t) break;
                const DrawVertex* v = &verts[c.firstVertex];
                // Position, colour and texture coordinates are read from the same interleaved
                // array, hence the DrawVertex stride for all three. Indices count from the
                // command's first vertex, since the pointers already start there.
                SDL_RenderGeometryRaw(_renderer, t, &v->x, sizeof(DrawVertex), reinterpret_cast<const SDL_Color*>(&v->r),
                                      sizeof(DrawVertex), &v->u, sizeof(DrawVertex), int(c.vertexCount), &idx[c.firstIndex],
                                      int(c.indexCount), sizeof(int));
                break;
            }
            case DrawCommand::Kind::PushLayer: {
                PixelRect outer = open.empty() ? clip : open.back().clip;
                // For a layer at {100,50,200,100} inside a clip of {0,0,250,300}, part is
                // {100,50,150,100} and the cut in the layer's own pixels becomes {0,0,150,100}.
                PixelRect part = intersect(c.rect, outer);
                if (part.empty() || !drawing()) {
                    // Nothing of it shows where this run draws: skip to its end.
                    int depth = 0;
                    // The scan starts on the push itself, so depth begins at 1 and the loop stops
                    // on the matching pop. The outer loop then steps past that pop, leaving the
                    // open stack untouched.
                    for (; i < cmds.size(); ++i) {
                        auto k = cmds[i].kind;
                        if (k == DrawCommand::Kind::PushLayer) ++depth;
                        else if (k != DrawCommand::Kind::Triangles && --depth == 0) break;
                    }
                    break;
                }
                int layer = acquireLayer(c.rect.w, c.rect.h);
                open.push_back({layer, c.rect, part});
                if (layer < 0) break;
                cut = localCut();
                setTarget(_layers[layer].texture, cut);
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
                SDL_Rect r{cut.x, cut.y, cut.w, cut.h};
                // A blend-free fill overwrites leftovers from the layer's last use.
                // SDL_RenderClear would ignore the clip and wipe the whole texture.
                SDL_RenderFillRect(_renderer, &r);
                break;
            }
            case DrawCommand::Kind::PopMask:
            case DrawCommand::Kind::PopLayer: {
                if (open.empty()) break;
                Open top = open.back();
                open.pop_back();
                cut = localCut();
                if (top.layer < 0) break;
                SDL_Texture* lt = _layers[top.layer].texture;
                // The layer can be released before it is copied because nothing acquires another
                // one in between.
                _layers[top.layer].inUse = false;
                if (!drawing()) break;
                select();
                // Only the part drawn this time is copied.
                PixelRect part = moved(top.clip, -top.rect.x, -top.rect.y);
                SDL_Rect src{part.x, part.y, part.w, part.h};
                if (c.kind == DrawCommand::Kind::PopMask) {
                    // The mask covers the same rect as the layer it cuts.
                    SDL_Rect dst = src;
                    // The pooled texture gets its normal blend mode back right after the copy,
                    // since its next use may be as an ordinary layer.
                    SDL_SetTextureBlendMode(lt, SDL_BlendMode(_maskBlend));
                    SDL_RenderCopy(_renderer, lt, &src, &dst);
                    SDL_SetTextureBlendMode(lt, SDL_BlendMode(_premultiplied));
                } else {
                    int ox = 0, oy = 0;
                    if (!open.empty()) {
                        ox = open.back().rect.x;
                        oy = open.back().rect.y;
                    }
                    // top.clip is in output coordinates and the target may be a layer itself: a
                    // clip at x = 100 popped into a layer at x = 60 lands at x = 40.
                    SDL_Rect dst{top.clip.x - ox, top.clip.y - oy, part.w, part.h};
                    SDL_RenderCopy(_renderer, lt, &src, &dst);
                }
                break;
            }
        }
    }
    // Unbalanced lists (never made by the walk) must not leave layers taken.
    for (auto& o : open)
        if (o.layer >= 0) _layers[o.layer].inUse = false;
    setTarget(base);
}

// Repaints the damaged areas on the canvas, then copies the whole canvas to the window, because
// the back buffer's contents are undefined after a present. Returns false, with nothing drawn, if
// there is no output size or no canvas can be made.
bool SdlRenderDevice::redrawScreenPart(const DrawList& list, std::uint32_t rgb, const std::vector<PixelRect>& damage) {
    int w = outputWidth(), h = outputHeight();
    if (w <= 0 || h <= 0) return false;
    if (!_canvas || _canvasW != w || _canvasH != h) {
        dropCanvas();
        _canvas = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!_canvas) return false;
        SDL_SetTextureBlendMode(_canvas, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(_canvas, SDL_ScaleModeNearest);
        _canvasW = w;
        _canvasH = h;
    }
    // A canvas that does not hold the last frame is drawn whole first.
    const PixelRect screen{0, 0, w, h};
    std::vector<PixelRect> areas;
    if (_canvasValid) {
        for (const auto& d : damage)
            if (PixelRect a = intersect(d, screen); !a.empty()) areas.push_back(a);
    } else {
        areas.push_back(screen);
    }
    // Each area is filled with the background and replayed in full, so overlapping areas cost time
    // but don't blend twice.
    for (const auto& area : areas) {
        setTarget(_canvas, area);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF);
        SDL_Rect r{area.x, area.y, area.w, area.h};
        SDL_RenderFillRect(_renderer, &r);
        run(list, _canvas, area);
    }
    setTarget(nullptr);
    SDL_RenderCopy(_renderer, _canvas, nullptr, nullptr);
    _canvasValid = true;
    return true;
}

void SdlRenderDevice::drawToScreen(const DrawList& list, std::uint32_t rgb) {
    // Drawn straight onto the screen: the canvas no longer holds the frame on screen.
    _canvasValid = false;
    setTarget(nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF);
    SDL_RenderClear(_renderer);
    run(list, nullptr, PixelRect{0, 0, outputWidth(), outputHeight()});
}

// pixels is both input and output: its contents, premultiplied ARGB, become the background and are
// replaced by the result. Its size must be exactly w * h.
bool SdlRenderDevice::drawToPixels(const DrawList& list, int w, int h, std::vector<std::uint32_t>& pixels) {
    if (w <= 0 || h <= 0 || w > _maxTexture || h > _maxTexture || pixels.size() != std::size_t(w) * h) return false;
    SDL_Texture* target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_Texture* initial = uploadTexture(w, h, pixels.data());
    bool ok = target && initial;
    if (ok) {
        SDL_SetTextureBlendMode(initial, SDL_BLENDMODE_NONE);
        setTarget(target);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        SDL_RenderCopy(_renderer, initial, nullptr, nullptr);
        run(list, target, PixelRect{0, 0, w, h});
        setTarget(target);
        ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
    }
    // The target is unbound before its texture is destroyed, and on the failure path too.
    setTarget(nullptr);
    if (initial) SDL_DestroyTexture(initial);
    if (target) SDL_DestroyTexture(target);
    return ok;
}

// Reads the back buffer, so it belongs after drawing and before present.
bool SdlRenderDevice::readScreen(std::vector<std::uint32_t>& out, int& w, int& h) {
    setTarget(nullptr);
    w = outputWidth();
    h = outputHeight();
    if (w <= 0 || h <= 0) return false;
    out.assign(std::size_t(w) * h, 0);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) != 0) return false;
    // Alpha in the window's buffer need not be meaningful, so each pixel is made opaque.
    for (auto& p : out) p |= 0xFF000000u;
    return true;
}

void SdlRenderDevice::present() { SDL_RenderPresent(_renderer); }

void SdlRenderDevice::finish() {
    // Reading a pixel back makes the driver finish everything queued before it.
    setTarget(nullptr);
    SDL_Rect one{0, 0, 1, 1};
    std::uint32_t px = 0;
    SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
}

// Drops the render-target textures, whose contents are lost, but keeps the uploaded ones. Layers
// are made again on demand, and the missing canvas forces the next partial redraw to paint the
// whole screen. It must not be called during run, which holds indices into _layers.
void SdlRenderDevice::targetsReset() {
    for (auto& l : _layers) SDL_DestroyTexture(l.texture);
    _layers.clear();
    dropCanvas();
}

}  // namespace eng

// One frame of a 200-picture scene at 1080x1476 through our renderer, against the same pictures
// drawn by a bare SDL_Renderer loop on the same GL context. Runs on SDL's offscreen driver unless
// SDL_VIDEODRIVER says otherwise.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Picture.h"
#include "engine/display/Stage.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/TextureCache.h"

namespace {

// The stage is 375 units wide, so one unit covers 1080 / 375 = 2.88 screen pixels.
constexpr int SCREEN_W = 1080, SCREEN_H = 1476;
constexpr int PICTURES = 200;
constexpr int KINDS = 10;

// Kinds 0 to 9 differ in radius (14 to 23), bar position (10 to 28) and colour. These ranges fit:
// at kind 9 the circle with half its stroke reaches 24, the edge of the 48-unit box, and the
// colour is edfbaf, still six digits.
std::string svgFor(int kind) {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48">
<circle cx="24" cy="24" r="%d" fill="#%06x" stroke="#203040" stroke-width="2"/>
<rect x="12" y="%d" width="24" height="8" rx="3" fill="#ffffff" fill-opacity="0.7"/></svg>)",
                  14 + kind, 0x305070 + kind * 0x151307, 10 + kind * 2);
    return buf;
}

// One set of values for both ways of drawing, with x and y in stage units and the rotation in
// degrees.
struct Item {
    double x, y, scale, rotation, alpha;
    int kind;
};

// The scene and both ways of drawing it, made once for the whole run.
struct Scene {
    SDL_Window* window = nullptr;
    std::unique_ptr<eng::Renderer> renderer;
    // Owned by the renderer; valid only as long as that is.
    eng::SdlRenderDevice* device = nullptr;
    std::shared_ptr<eng::Stage> stage;
    std::vector<Item> items;
    std::vector<SDL_Texture*> bare;  // per kind, at the screen's scale
    // Kept after the upload because bareLoop() takes the drawn size from them.
    std::vector<eng::RasterImage> images;
    std::string error;

    Scene() {
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("bench", 0, 0, SCREEN_W, SCREEN_H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        auto dev = eng::SdlRenderDevice::create(window, false, error);
        if (!dev) return;
        // Taken before the move on the next line, which leaves dev empty.
        device = dev.get();
        renderer = std::make_unique<eng::Renderer>(std::move(dev));
        stage = std::make_shared<eng::Stage>(375, 512);
        std::vector<std::shared_ptr<eng::Picture::Source>> sources;
        for (int k = 0; k < KINDS; ++k) {
            auto s = std::make_shared<eng::Picture::Source>();
            s->key = "bench/" + std::to_string(k) + ".svg";
            s->svg = svgFor(k);
            s->width = s->height = 48;
            sources.push_back(s);
        }
        for (int i = 0; i < PICTURES; ++i) {
            // Fourteen columns, 26 units apart, in rows 34 apart. Item 15 is in column 1, row 1: x
            // 30, y 38, scale 0.85, rotation 555 % 360 - 180 = 15, alpha 0.7, kind 5.
            Item it{double(i % 14) * 26 + 4, double(i / 14) * 34 + 4, 0.8 + 0.05 * (i % 7), double((i * 37) % 360) - 180,
                    i % 5 == 0 ? 0.7 : 1.0, i % KINDS};
            items.push_back(it);
            auto p = std::make_shared<eng::Picture>(sources[it.kind]);
            p->setX(it.x);
            p->setY(it.y);
            p->setScaleX(it.scale);
            p->setScaleY(it.scale);
            p->setRotation(it.rotation);
            p->setAlpha(it.alpha);
            stage->addChild(p);
        }
        // The bare loop gets the same pictures rasterised at the scale each item is drawn at.
        eng::Rasterizer raster;
        // Only the screen's factor of 2.88 goes into these images. An item's own scale, 0.8 to
        // 1.1, is applied by bareLoop() as it draws.
        double view = double(SCREEN_W) / 375;
        for (int k = 0; k < KINDS; ++k) {
            images.push_back(raster.picture(sources[k], view, view));
            const auto& img = images.back();
            // An SDL texture works only with the renderer that made it, so these are made on the
            // device's own.
            SDL_Texture* t = SDL_CreateTexture(device->sdlRenderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                               img.width, img.height);
            SDL_UpdateTexture(t, nullptr, img.pixels.data(), img.width * 4);
            // Blending for premultiplied pixels: the source is added as it is, and only the
            // destination is scaled by one minus the source alpha.
            SDL_SetTextureBlendMode(t, SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                                  SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                                  SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
            bare.push_back(t);
        }
        renderer->renderStage(*stage);  // warm the texture cache
        // Lets the uploads and the first drawing end here, so that they don't count towards the
        // first timed round.
        finish();
    }

    // The order matters: textures go before the renderer they belong to, and the renderer before
    // its window. After a failed start the list is empty and the pointers may be null, which this
    // allows for.
    ~Scene() {
        for (auto* t : bare) SDL_DestroyTexture(t);
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The renderer is set only once SDL and the device are up, so null means that the constructor
    // gave up early and error holds the reason.
    bool ok() const { return renderer != nullptr; }

    // Waits for the GPU by reading one pixel back.
    void finish() {
        std::uint32_t px;
        SDL_Rect r{0, 0, 1, 1};
        // Reading back also makes SDL send the draw calls it has batched, so their cost falls
        // inside the round that queued them. The 4 is the row length in bytes of a single pixel.
        SDL_RenderReadPixels(device->sdlRenderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        benchmark::DoNotOptimize(px);
    }

    void ours() {
        renderer->invalidate();  // every round draws the whole frame
        renderer->renderStage(*stage);
        finish();
    }

    // Draws the items in the order in which they were added to the stage, so overlaps come out the
    // same way. It ends with a read-back, as ours() does, and not with a present.
    void bareLoop() {
        SDL_Renderer* r = device->sdlRenderer();
        double view = double(SCREEN_W) / 375;
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        SDL_RenderClear(r);
        for (const auto& it : items) {
            SDL_Texture* t = bare[it.kind];
            const auto& img = images[it.kind];
            SDL_FRect dst{float(it.x * view), float(it.y * view), float(img.width * it.scale), float(img.height * it.scale)};
            // Turns the picture about its top left corner; with a null centre SDL would turn it
            // about the middle.
            SDL_FPoint centre{0, 0};
            Uint8 a = Uint8(it.alpha * 255);
            // With premultiplied pixels the colour has to fade along with the alpha, or
            // translucent items would come out too bright. Alpha 0.7 gives 178. Both are set for
            // every item because a texture is shared by 20 of them.
            SDL_SetTextureColorMod(t, a, a, a);
            SDL_SetTextureAlphaMod(t, a);
            SDL_RenderCopyExF(r, t, nullptr, &dst, it.rotation, &centre, SDL_FLIP_NONE);
        }
        finish();
    }
};

// Made on first use and shared by the three benchmarks. A failed start is kept too, so each of
// them skips with the same error.
Scene& scene() {
    static Scene s;
    return s;
}

void BM_OurRenderer(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ok()) {
        state.SkipWithError(("no GL: " + s.error).c_str());
        return;
    }
    for (auto _ : state) s.ours();
}
BENCHMARK(BM_OurRenderer)->Unit(benchmark::kMillisecond);

void BM_BareSdlLoop(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ok()) {
        state.SkipWithError(("no GL: " + s.error).c_str());
        return;
    }
    for (auto _ : state) s.bareLoop();
}
BENCHMARK(BM_BareSdlLoop)->Unit(benchmark::kMillisecond);

// Both in turn, so the ratio compares frames taken under the same conditions.
void BM_OursOverBare(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ok()) {
        state.SkipWithError(("no GL: " + s.error).c_str());
        return;
    }
    using clock = std::chrono::steady_clock;
    double ours = 0, bare = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        // Each way waits for the GPU before it returns, so neither leaves work behind to be
        // charged to the other.
        s.ours();
        auto t1 = clock::now();
        s.bareLoop();
        auto t2 = clock::now();
        ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
        bare += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    double n = double(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["bare_ms"] = bare / n;
    // Above 1 means that the engine takes longer than the bare loop. The time that the library
    // itself reports for this benchmark covers both frames together.
    state.counters["ratio"] = bare > 0 ? ours / bare : 0;
}
BENCHMARK(BM_OursOverBare)->Unit(benchmark::kMillisecond);

}  // namespace

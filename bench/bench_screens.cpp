// The game's real screens, booted as the program boots for `--window 405x553` and
// `--window 1080x1476` (the window is the screen), drawn by the engine (scene walk, texture
// cache, batching, device) and the same draw list replayed with plain SDL calls on the same
// textures, so with the same filtering: the ratio is what the engine costs over the GPU work
// itself. Before timing, the two pictures are compared pixel by pixel. Beside the ratio: frames
// drawn and rasterisations per frame over a second of the screen left alone. One process per
// screen and size (the game is booted once per process); without --screen=NAME every screen
// runs in turn, without --size=WxH at both sizes.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BootGame.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/time/FrameLoop.h"

namespace {

// Each screen with the frames it needs to settle (loading, slides) before it is measured.
struct ScreenCase {
    const char* name;
    int settleFrames;
};
// Each level's first screen once loaded (the level select slides in, the pack loads, the
// level fades in).
const ScreenCase SCREENS[] = {{"start", 30},   {"levels", 60},  {"level1", 150}, {"level2", 150},
                              {"level3", 150}, {"level4", 150}, {"level5", 150}, {"level6", 150}};

bool hasLayers(const eng::DrawList& list) {
    for (const auto& c : list.commands())
        if (c.kind != eng::DrawCommand::Kind::Triangles) return true;
    return false;
}

// The list drawn with nothing but SDL calls; lists with mask layers go through the device, whose
// layer handling is itself a handful of SDL calls.
void replayBare(eng::SdlRenderDevice& device, const eng::DrawList& list, std::uint32_t rgb) {
    if (hasLayers(list)) {
        device.drawToScreen(list, rgb);
        return;
    }
    SDL_Renderer* r = device.sdlRenderer();
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF);
    SDL_RenderClear(r);
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (const auto& c : list.commands()) {
        SDL_Texture* t = device.sdlTexture(c.texture);
        if (!t || c.indexCount == 0) continue;
        const eng::DrawVertex* p = &v[c.firstVertex];
        SDL_RenderGeometryRaw(r, t, &p->x, sizeof(eng::DrawVertex), reinterpret_cast<const SDL_Color*>(&p->r),
                              sizeof(eng::DrawVertex), &p->u, sizeof(eng::DrawVertex), int(c.vertexCount), &idx[c.firstIndex],
                              int(c.indexCount), sizeof(int));
    }
}

// Waits for the GPU by reading one pixel back.
void finish(eng::SdlRenderDevice& device) {
    std::uint32_t px;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(device.sdlRenderer(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    benchmark::DoNotOptimize(px);
}

int runScreen(const ScreenCase& screen, bench::WindowSize size, int argc, char** argv) {
    std::string error;
    auto game = bench::BootedGame::boot(size, screen.name, error);
    if (!game) {
        std::fprintf(stderr, "bench_screens: %s\n", error.c_str());
        return 1;
    }
    eng::Application& app = game->app();
    eng::FrameLoop::instance().stepFrames(screen.settleFrames);
    eng::Renderer& renderer = *app.renderer();
    // How much of the time the screen changes at all: frames drawn in a second of play.
    const eng::RenderStats before = renderer.stats();
    constexpr int SECOND = 30;
    eng::FrameLoop::instance().stepFrames(SECOND);
    const eng::RenderStats after = renderer.stats();
    double drawnPerSecond = double(after.framesDrawn - before.framesDrawn);
    double partPerSecond = double(after.partRedraws - before.partRedraws);
    double rasterPerFrame = double(after.rasterizations - before.rasterizations) / SECOND;
    double uploadsPerFrame = double(after.textureUploads - before.textureUploads) / SECOND;
    auto& device = static_cast<eng::SdlRenderDevice&>(renderer.device());

    // Both ways must show the same picture.
    renderer.invalidate();
    renderer.renderStage(*app.stage());
    auto ours = renderer.screenshot();
    eng::DrawList list = renderer.lastDrawList();
    replayBare(device, list, renderer.background());
    auto bare = renderer.screenshot();
    // BENCH_SCREENS_SAVE=DIR keeps each measured picture, to see what was measured.
    if (const char* keep = std::getenv("BENCH_SCREENS_SAVE"); keep && ours) ours->savePNG(std::string(keep) + "/" + screen.name + "-" + size.text() + ".png");
    long differing = 0;
    if (ours && bare)
        for (int y = 0; y < ours->height(); ++y)
            for (int x = 0; x < ours->width(); ++x)
                if (ours->getPixel32(x, y) != bare->getPixel32(x, y)) ++differing;

    std::string name = std::string(screen.name) + "/" + size.text();
    benchmark::RegisterBenchmark((name + "/engine_vs_bare").c_str(), [&](benchmark::State& state) {
        if (!ours || !bare || differing != 0) {
            state.SkipWithError(("the two pictures differ in " + std::to_string(differing) + " pixels").c_str());
            return;
        }
        double oursSeconds = 0, bareSeconds = 0;
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            renderer.invalidate();
            renderer.renderStage(*app.stage());
            finish(device);
            auto t1 = std::chrono::steady_clock::now();
            replayBare(device, renderer.lastDrawList(), renderer.background());
            finish(device);
            auto t2 = std::chrono::steady_clock::now();
            double o = std::chrono::duration<double>(t1 - t0).count();
            oursSeconds += o;
            bareSeconds += std::chrono::duration<double>(t2 - t1).count();
            state.SetIterationTime(o);
        }
        // A frame equal to the one on screen: the walk and the comparison, no drawing.
        renderer.renderStage(*app.stage());
        auto s0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i) renderer.renderStage(*app.stage());
        auto s1 = std::chrono::steady_clock::now();
        state.counters["unchanged_frame_ms"] = std::chrono::duration<double>(s1 - s0).count() / 20 * 1e3;
        double n = double(state.iterations());
        state.counters["engine_ms"] = oursSeconds / n * 1e3;
        state.counters["bare_ms"] = bareSeconds / n * 1e3;
        state.counters["ratio"] = bareSeconds > 0 ? oursSeconds / bareSeconds : 0;
        state.counters["drawn_frames_per_s"] = drawnPerSecond;
        state.counters["part_frames_per_s"] = partPerSecond;
        state.counters["rasters_per_frame"] = rasterPerFrame;
        state.counters["uploads_per_frame"] = uploadsPerFrame;
        state.counters["commands"] = double(renderer.lastDrawList().commands().size());
        state.counters["layers_via_device"] = hasLayers(renderer.lastDrawList()) ? 1 : 0;
    })->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* screenArg = "--screen=";
    const char* sizeArg = "--size=";
    const ScreenCase* only = nullptr;
    const bench::WindowSize* onlySize = nullptr;
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], screenArg, std::strlen(screenArg)) == 0) {
            std::string want = argv[i] + std::strlen(screenArg);
            for (const auto& s : SCREENS)
                if (want == s.name) only = &s;
            if (!only) {
                std::fprintf(stderr, "bench_screens: unknown screen %s\n", want.c_str());
                return 2;
            }
        } else if (std::strncmp(argv[i], sizeArg, std::strlen(sizeArg)) == 0) {
            std::string want = argv[i] + std::strlen(sizeArg);
            for (const auto& s : bench::WINDOW_SIZES)
                if (want == s.text()) onlySize = &s;
            if (!onlySize) {
                std::fprintf(stderr, "bench_screens: the size must be one of 405x553, 1080x1476\n");
                return 2;
            }
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (only && onlySize) return runScreen(*only, *onlySize, int(rest.size()), rest.data());
    // Every screen and size in a process of its own.
    int status = 0;
    for (const auto& size : bench::WINDOW_SIZES) {
        if (onlySize && onlySize != &size) continue;
        for (const auto& s : SCREENS) {
            if (only && only != &s) continue;
            pid_t pid = fork();
            if (pid == 0) {
                std::vector<std::string> words = {"/proc/self/exe", std::string(screenArg) + s.name, std::string(sizeArg) + size.text()};
                for (std::size_t j = 1; j < rest.size(); ++j) words.push_back(rest[j]);
                std::vector<char*> args;
                for (auto& w : words) args.push_back(w.data());
                args.push_back(nullptr);
                execv("/proc/self/exe", args.data());
                _exit(127);
            }
            int st = 0;
            if (pid < 0 || waitpid(pid, &st, 0) < 0 || !WIFEXITED(st) || WEXITSTATUS(st) != 0) status = 1;
        }
    }
    return status;
}

// The game's real screens, booted as the program boots for `--window 405x553` and
// `--window 1080x1476` (the window is the screen), drawn by the engine (scene walk, texture
// cache, batching, device) and the same draw list replayed with plain SDL calls on the same
// textures, so with the same filtering: the ratio is what the engine costs over the GPU work
// itself. Before timing, the two pictures are compared pixel by pixel. Beside the ratio: frames
// drawn and rasterisations per frame over a second of the screen left alone, and the
// rasterisations it took to get there. One process per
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
#include "game/levels/ZL03/ZL03Player.h"
#include "game/levels/ZL04/ZL04Player.h"
#include "game/levels/ZL06/ZL06Fixture.h"
#include "game/t/GameConfigBase.h"
#include "game/t/GameMainBase.h"
#include "support/TestWorld.h"
#include "engine/time/FrameLoop.h"

namespace {

// The document of the level on screen, of the level's own class.
template <class T>
std::shared_ptr<T> levelDoc() {
    tc::GameMainBase* main = tc::GameConfigBase::gameMain;
    auto level = main ? main->currentLevel() : nullptr;
    return level ? std::dynamic_pointer_cast<T>(level->content()) : nullptr;
}

// States a child reaches by playing, from the level's first screen, through pointer input as
// the level tests play. False when the state did not come.
bool reachClearingPanel(test::TestWorld& world) {
    test::ZL03Player player(world, [] { return levelDoc<tc::ZL030Copy31>(); }, [](bool) {});
    player.reachTheClearing();
    world.advance(1500);
    auto doc = levelDoc<tc::ZL030Copy31>();
    return doc && doc->withPanel();
}
bool reachSecondStripPage(test::TestWorld& world) {
    test::ZL04Player player(world, [] { return levelDoc<tc::ZL013>(); });
    player.toPage(2);
    world.advance(1500);
    return levelDoc<tc::ZL013>() != nullptr;
}
bool reachGlassesPopup(test::TestWorld& world) {
    test::ZL04Player player(world, [] { return levelDoc<tc::ZL013>(); });
    player.useTool(1);
    player.useTool(2);
    world.advance(1500);
    auto doc = levelDoc<tc::ZL013>();
    return doc && doc->game_plane() && doc->game_plane()->clip();
}
bool reachJuicer(test::TestWorld& world) {
    test::ZL06Player player(world, [] { return levelDoc<tc::ZL004>(); });
    player.reachPage3();
    player.treatUpToTheBonePanel();
    world.advance(2000);
    player.treatBonePanel();
    world.tap(*player.tool("game2"));
    world.advance(1200);
    auto doc = levelDoc<tc::ZL004>();
    return doc && doc->juicer();
}

// Each screen with the frames it needs to settle (loading, slides) before it is measured, and
// for a state reached by playing, the scene it starts from and the play.
struct ScreenCase {
    const char* name;
    int settleFrames;
    const char* scene = nullptr;  // the name's own scene unless given
    bool (*reach)(test::TestWorld&) = nullptr;
};
// Each level's first screen once loaded (the level select slides in, the pack loads, the
// level fades in), and the heaviest screens the levels reach in play.
const ScreenCase SCREENS[] = {
    {"start", 30},
    {"levels", 60},
    {"level1", 150},
    {"level2", 150},
    {"level3", 150},
    {"level3_clearing_panel", 150, "level3", reachClearingPanel},
    {"level4", 150},
    {"level4_strip_page2", 150, "level4", reachSecondStripPage},
    {"level4_glasses_popup", 150, "level4", reachGlassesPopup},
    {"level5", 150},
    {"level6", 150},
    {"level6_juicer", 150, "level6", reachJuicer},
};

// A state reached by playing: the window as the program opens it, the game on a test world's
// stage (manual clock, pointer input at stage points), drawn by the window's renderer.
class PlayedGame {
public:
    static std::unique_ptr<PlayedGame> boot(bench::WindowSize size, const ScreenCase& screen, std::string& error) {
        auto game = std::unique_ptr<PlayedGame>(new PlayedGame());
        game->_app = bench::openWindow(size, error);
        if (!game->_app) return nullptr;
        eng::Application& app = *game->_app;
        game->_world = std::make_unique<test::TestWorld>();
        eng::Stage& stage = game->_world->stage();
        stage.setFullScreenSize(app.stage()->fullScreenWidth(), app.stage()->fullScreenHeight());
        eng::Renderer* renderer = app.renderer();
        eng::FrameLoop::instance().setRenderHook([renderer, &stage] { renderer->renderStage(stage); });
        if (!tc::startGame(stage, {"--scene", screen.scene}, &error)) return nullptr;
        game->_started = true;
        app.setScreenShape(tc::GameInfo::screenWidth, tc::GameInfo::screenHeight);
        eng::FrameLoop::instance().stepFrames(screen.settleFrames);
        if (!screen.reach(*game->_world)) {
            error = std::string("the play did not reach ") + screen.name;
            return nullptr;
        }
        return game;
    }
    ~PlayedGame() {
        if (_started) tc::stopGame(_world->stage());
        eng::FrameLoop::instance().setRenderHook(nullptr);
        _world.reset();
    }
    eng::Application& app() { return *_app; }
    eng::Stage& stage() { return _world->stage(); }

private:
    PlayedGame() = default;
    bench::DataFolder _data;
    std::unique_ptr<eng::Application> _app;
    std::unique_ptr<test::TestWorld> _world;
    bool _started = false;
};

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
    std::unique_ptr<bench::BootedGame> booted;
    std::unique_ptr<PlayedGame> played;
    if (screen.reach) played = PlayedGame::boot(size, screen, error);
    else booted = bench::BootedGame::boot(size, screen.name, error);
    if (!booted && !played) {
        std::fprintf(stderr, "bench_screens: %s\n", error.c_str());
        return 1;
    }
    eng::Application& app = played ? played->app() : booted->app();
    eng::Stage& shown = played ? played->stage() : *app.stage();
    if (booted) eng::FrameLoop::instance().stepFrames(screen.settleFrames);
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
    // Everything rasterised from the boot until the screen stood still (the play included).
    double rastersToSettle = double(before.rasterizations);
    auto& device = static_cast<eng::SdlRenderDevice&>(renderer.device());

    // Both ways must show the same picture.
    renderer.invalidate();
    renderer.renderStage(shown);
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
            renderer.renderStage(shown);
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
        renderer.renderStage(shown);
        auto s0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i) renderer.renderStage(shown);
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
        state.counters["rasters_to_settle"] = rastersToSettle;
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

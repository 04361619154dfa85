// Pack load time: reading a zip pack, checking its library.json and reading its pictures and
// sounds (what a module load costs before its document is made), and making a scene from it.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "StartGame.h"
#include "engine/assets/ClassSpace.h"
#include "engine/display/Stage.h"
#include "engine/time/FrameLoop.h"

using namespace eng;

namespace {

std::string builtPack(const std::string& rel) { return Pack::resolve(rel); }

// A module-sized pack: 40 SVG pictures, 200 clip symbols of 6 items each, a scene of 60 instances.
std::string largePack() {
    // Built on the first call and kept for the process, so both benchmarks that use it share one
    // file. The process id in the name keeps runs at the same time from writing over each other.
    static const std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() / ("tc_bench_pack_" + std::to_string(::getpid()) + ".zip")).string();
        int err = 0;
        zip_t* z = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        auto add = [&](const std::string& name, const std::string& text) {
            // libzip doesn't copy the buffer and reads it only in zip_close(), long after the text
            // passed in is gone, so it needs a copy of its own. The final 1 makes libzip release
            // that copy with free(), which is why it comes from malloc().
            char* copy = static_cast<char*>(std::malloc(text.size()));
            std::memcpy(copy, text.data(), text.size());
            zip_source_t* s = zip_source_buffer(z, copy, text.size(), 1);
            zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE);
        };
        std::string symbols;
        // The colour runs from 100000 to 138883, always six decimal digits and so also a valid hex
        // colour; no two pictures are alike.
        for (int i = 0; i < 40; ++i)
            add("pictures/p" + std::to_string(i) + ".svg",
                "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='90'><rect width='120' height='90' rx='9' fill='#" +
                    std::to_string(100000 + i * 997).substr(0, 6) + "'/><circle cx='60' cy='45' r='30' fill='#fff'/></svg>");
        for (int i = 0; i < 200; ++i) {
            std::string n = std::to_string(i);
            // Picture i % 40 means that five symbols share each picture: S0, S40, S80, S120 and
            // S160 all use p0. Every entry ends with a comma, so another one has to follow the
            // last of them.
            symbols += "\"S" + n + "_C\": {\"frames\": 10, \"labels\": {\"a\": 1, \"b\": 6}, \"actions\": {\"1\": \"stop\", \"10\": {\"gotoAndPlay\": \"b\"}}, "
                       "\"layers\": [{\"items\": ["
                       "{\"name\": \"pic\", \"picture\": \"pictures/p" + std::to_string(i % 40) + ".svg\"},"
                       "{\"shape\": {\"rect\": [0, 0, 50, 20], \"fill\": \"#336699\"}, \"keys\": [{\"frame\": 1}, {\"frame\": 10, \"x\": 40}]},"
                       "{\"shape\": {\"path\": \"M0 0 L10 0 Q20 10 10 20 Z\", \"stroke\": \"#000\"}},"
                       "{\"name\": \"hit_mc\", \"shape\": {\"ellipse\": [20, 20, 15, 10], \"fillAlpha\": 0}},"
                       "{\"name\": \"label\", \"text\": \"Symbol " + n + "\", \"size\": 14, \"frames\": [1, 5]},"
                       "{\"name\": \"dirty" + n + "_1$1\", \"shape\": {\"circle\": [5, 5, 5]}, \"frames\": [6, 10]}"
                       "]}]},";
        }
        // Comes last and without a trailing comma, which closes the list as valid JSON.
        symbols += "\"Scene_C\": {\"layers\": [{\"items\": [";
        // Uses S0 to S59 once each. The other 140 symbols add to the load time but are not placed
        // in the scene.
        for (int i = 0; i < 60; ++i) symbols += std::string(i ? "," : "") + "{\"name\": \"s" + std::to_string(i) + "\", \"symbol\": \"S" + std::to_string(i) + "_C\"}";
        symbols += "]}]}";
        add("library.json", "{\"module\": \"bench\", \"document\": \"Scene_C\", \"symbols\": {" + symbols + "}}");
        // Until this call the entries are only queued; it writes the archive, so it must come
        // before the path is handed out.
        zip_close(z);
        // An atexit handler can't capture, so the path sits in a static. Since that static is made
        // before the handler is registered, the handler runs before the string is destroyed.
        static std::string toRemove = p;
        std::atexit([] { std::filesystem::remove(toRemove); });
        return p;
    }();
    return path;
}

// Opens and loads the pack from its path in each round, with no parent class space. Letting go of
// the previous library falls inside the measured time too.
void loadPack(benchmark::State& state, const std::string& path) {
    if (!std::filesystem::exists(path)) {
        state.SkipWithError(("no pack at " + path).c_str());
        return;
    }
    for (auto _ : state) {
        auto lib = ArtLibrary::load(Pack::open(path), nullptr, &ClassRegistry::forModule("bench"));
        benchmark::DoNotOptimize(lib);
    }
}

// The largest pack the game ships (by file size), whichever module that is.
std::string largestRealPack() {
    std::string best;
    std::uintmax_t bestSize = 0;
    std::error_code ec;
    // The main pack is used only to find the folder in which the packs lie. If that folder can't
    // be read, the loop has nothing to visit and the result is empty.
    std::filesystem::path dir = std::filesystem::path(builtPack("swfs/main")).parent_path();
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec)) continue;
        std::uintmax_t size = e.file_size(ec);
        // A failed file_size() returns the largest possible value, which would win every
        // comparison, so the error is checked first. Of equally large files, the first one met
        // stays.
        if (!ec && size > bestSize) {
            bestSize = size;
            best = e.path().string();
        }
    }
    return best;
}

// Loaded as the module loader loads it: into a class space under the main pack's.
void BM_LoadLargestRealPack(benchmark::State& state) {
    std::string path = largestRealPack();
    std::string name = std::filesystem::path(path).filename().string();
    state.SetLabel(name);
    // The main pack has no pack above it, so it is loaded on its own and the game need not be
    // started.
    if (name == "main") {
        loadPack(state, path);
        return;
    }
    // The game registers every module's code classes (and loads the main pack) as it starts;
    // its saved data goes to a folder of its own.
    static bool started = [] {
        static std::string dir = (std::filesystem::temp_directory_path() / ("tc_bench_data_" + std::to_string(::getpid()))).string();
        // Must be set before the game starts, or the game would use the user's own data folder.
        // The static initialiser runs once, although the benchmark library may call this function
        // several times with growing round counts.
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
        static auto stage = std::make_shared<Stage>(375, 512);
        std::string error;
        return tc::startGame(*stage, {}, &error);
    }();
    // The result is kept, so after a failed start later calls skip as well instead of trying
    // again.
    if (!started) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (auto _ : state) {
        auto lib = ArtLibrary::load(Pack::open(path), ClassSpace::main().get());
        benchmark::DoNotOptimize(lib);
    }
}

void BM_LoadDemoPack(benchmark::State& state) { loadPack(state, builtPack("testpacks/demo")); }
void BM_LoadMainPack(benchmark::State& state) { loadPack(state, builtPack("swfs/main")); }
// The pack is written while the argument is evaluated, before the timed loop begins.
void BM_LoadModuleSizedPack(benchmark::State& state) { loadPack(state, largePack()); }

// Loads the library and makes the class space once, outside the timing, so a round measures only
// making the named object, dropping it and clearing the clip lists.
void makeScene(benchmark::State& state, const std::string& path, const std::string& name) {
    auto lib = ArtLibrary::load(Pack::open(path), nullptr, &ClassRegistry::forModule("bench"));
    auto space = std::make_shared<ClassSpace>(nullptr, &ClassRegistry::forModule("bench"), lib);
    for (auto _ : state) {
        auto obj = space->create(name);
        benchmark::DoNotOptimize(obj);
        // Our reference goes first, so that when the lists are walked below they are not clearing
        // clips that this loop still holds.
        obj.reset();
        // Made clips wait in the frame loop's lists; let them go as a frame would.
        TimelineClip::advancePlayingClips();
        TimelineClip::runEnteredFrameActions();
    }
}

void BM_MakeDemoScene(benchmark::State& state) { makeScene(state, builtPack("testpacks/demo"), "DemoScene_C"); }
void BM_MakeModuleSizedScene(benchmark::State& state) { makeScene(state, largePack(), "Scene_C"); }

}  // namespace

BENCHMARK(BM_LoadDemoPack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMainPack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLargestRealPack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadModuleSizedPack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeDemoScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MakeModuleSizedScene)->Unit(benchmark::kMicrosecond);

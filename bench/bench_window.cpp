// The real program in a real window (under the display in DISPLAY, or an Xvfb of its own), next
// to a bare SDL program on the same GL renderer and window size (bare_sdl, built beside this),
// at 405x553 and 1080x1476. The game fits its window to the desktop and the bare program does
// not, so a window size the display cannot hold whole is skipped, not measured smaller; the
// Xvfb started here holds both (1600x1600):
//   Startup/*  exec to the first presented frame in a window, the median of several starts
//              (both programs run as they are, with a preloaded library that ends them at
//              their first present); a game row alternates its starts with the bare program's
//              and reports the ratio of the two medians
//   Idle/*     CPU seconds per 10 s of a screen left alone (BENCH_IDLE_SECONDS sets the length):
//              the start scene, the level select and every level's first screen
//   Replays/*  resident memory of one process that plays a level 20 times over (headless, on
//              the manual clock): MB at plays 1, 5 and 20 and the growth over plays 5-20
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <cstring>
#include <fcntl.h>

#include <SDL.h>

#include "BootGame.h"
#include "engine/time/FrameLoop.h"
#include "game/t/GameConfigBase.h"
#include "game/t/GameMainBase.h"

namespace {

std::string buildDir() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string exe = n > 0 ? std::string(buf, std::size_t(n)) : std::string("./bench_window");
    return exe.substr(0, exe.rfind('/'));
}

const std::string DIR = buildDir();
const std::string EXIT_AFTER_PRESENT = DIR + "/libexit_after_present.so";
const std::string GAME = DIR + "/tinyclinic";
const std::string BARE = DIR + "/bare_sdl";

// A display for the whole run: the one in DISPLAY, else an Xvfb started here and ended at exit.
class Display {
public:
    static Display& instance() {
        static Display d;
        return d;
    }
    bool ok() const { return _ok; }
    ~Display() {
        if (_xvfb > 0) {
            kill(_xvfb, SIGTERM);
            waitpid(_xvfb, nullptr, 0);
        }
    }

private:
    Display() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            _ok = true;
            return;
        }
        std::string name = ":" + std::to_string(90 + getpid() % 60);
        _xvfb = fork();
        if (_xvfb == 0) {
            int devnull = open("/dev/null", 1);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1600x1600x24", "-nolisten", "tcp", nullptr);
            _exit(127);
        }
        setenv("DISPLAY", name.c_str(), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        int st = 0;
        _ok = _xvfb > 0 && waitpid(_xvfb, &st, WNOHANG) == 0;
    }
    pid_t _xvfb = -1;
    bool _ok = false;

public:
    // Whether a window of that size opens whole on this display: the game makes its window
    // smaller when it would pass 95 % of the desktop's usable area.
    bool holds(const bench::WindowSize& size) {
        if (_usableW < 0) {
            _usableW = _usableH = 0;
            SDL_Rect usable{};
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
                if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
                    _usableW = usable.w;
                    _usableH = usable.h;
                }
                SDL_QuitSubSystem(SDL_INIT_VIDEO);
            }
        }
        return size.w <= _usableW * 0.95 && size.h <= _usableH * 0.95;
    }
    std::string usable() const { return std::to_string(_usableW) + "x" + std::to_string(_usableH); }

private:
    int _usableW = -1, _usableH = -1;
};

// False, with the reason given to the benchmark, when there is no display or it is too small for
// a window of that size.
bool displayFor(benchmark::State& state, const bench::WindowSize& size) {
    auto& display = Display::instance();
    if (!display.ok()) {
        state.SkipWithError("no display and no Xvfb");
        return false;
    }
    if (!display.holds(size)) {
        state.SkipWithError(("the display's usable area (" + display.usable() + ") cannot hold a " + size.text() +
                             " window: unset DISPLAY to run on an Xvfb of the benchmark's own")
                                .c_str());
        return false;
    }
    return true;
}

// presentFd: a descriptor the child keeps, where the preloaded library writes when it presented.
pid_t spawn(const std::vector<std::string>& words, const std::string& preload = {}, int presentFd = -1) {
    pid_t pid = fork();
    if (pid == 0) {
        int devnull = open("/dev/null", 1);
        dup2(devnull, 1);
        dup2(devnull, 2);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!preload.empty()) setenv("LD_PRELOAD", preload.c_str(), 1);
        if (presentFd >= 0) setenv("BENCH_PRESENT_FD", std::to_string(presentFd).c_str(), 1);
        std::vector<char*> args;
        for (auto w : words) args.push_back(strdup(w.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

double cpuSeconds(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(f, line);
    std::size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / double(sysconf(_SC_CLK_TCK));
}

double idleSeconds() {
    const char* s = std::getenv("BENCH_IDLE_SECONDS");
    double v = s ? std::atof(s) : 10;
    return v > 0 ? v : 10;
}

// CPU seconds per 10 s of a program left alone once its screen has come up: a level opened with
// --scene is reached through the level select and its loading screen, which take about two
// seconds, and its first frames rasterise its art.
constexpr int IDLE_SETTLE_SECONDS = 5;

void measureIdle(benchmark::State& state, const std::vector<std::string>& words, const bench::WindowSize& size) {
    if (!displayFor(state, size)) return;
    for (auto _ : state) {
        pid_t pid = spawn(words);
        std::this_thread::sleep_for(std::chrono::seconds(IDLE_SETTLE_SECONDS));
        double before = cpuSeconds(pid);
        double length = idleSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(length));
        double after = cpuSeconds(pid);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        if (before < 0 || after < 0) {
            state.SkipWithError("the program did not keep running");
            return;
        }
        state.counters["cpu_s_per_10s"] = (after - before) * 10 / length;
    }
}

// Wall time from exec to the first present of a program in a window: from the fork to the moment
// the present returned in the child, as its preloaded library reports it (the process is torn
// down after that, and that time counts for neither program). Negative when the program failed
// before its first present.
double startupSeconds(const std::vector<std::string>& words) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = spawn(words, EXIT_AFTER_PRESENT, fds[1]);
    close(fds[1]);
    std::int64_t presentNs = 0;
    ssize_t got = read(fds[0], &presentNs, sizeof presentNs);
    close(fds[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0 || got != ssize_t(sizeof presentNs)) return -1;
    // steady_clock is CLOCK_MONOTONIC, the clock the child read.
    auto presented = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(presentNs));
    return std::chrono::duration<double>(presented - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

constexpr int STARTS = 9;

// The median of several starts. With a program to compare against, its starts alternate with the
// measured program's, so both see the machine in the same state, and the ratio of the two medians
// is reported beside them.
void measureStartup(benchmark::State& state, const std::vector<std::string>& words, const std::vector<std::string>& against,
                    const bench::WindowSize& size) {
    if (!displayFor(state, size)) return;
    for (auto _ : state) {
        std::vector<double> times, others;
        for (int i = 0; i < STARTS; ++i) {
            double t = startupSeconds(words);
            double o = against.empty() ? 0 : startupSeconds(against);
            if (t < 0 || o < 0) {
                state.SkipWithError("a program failed before its first present");
                return;
            }
            times.push_back(t);
            others.push_back(o);
        }
        double m = median(times);
        state.SetIterationTime(m);
        state.counters["median_ms"] = m * 1e3;
        if (!against.empty()) {
            double b = median(others);
            state.counters["bare_median_ms"] = b * 1e3;
            state.counters["ratio_to_bare"] = m / b;
        }
    }
}


constexpr int LEVELS = 6;
constexpr int REPLAYS = 20;
// Frames for the level select to slide in, the pack to load and the level to fade in.
constexpr int LEVEL_SETTLE_FRAMES = 120;
constexpr int LEAVE_FRAMES = 30;

// The child's side of Replays/*: plays the level over and over and prints "play N MB" lines.
int replayChild(int level, bench::WindowSize size) {
    std::string error;
    const std::string id = "level" + std::to_string(level);
    auto game = bench::BootedGame::boot(size, id, error);
    if (!game) {
        std::fprintf(stderr, "bench_window: %s\n", error.c_str());
        return 1;
    }
    auto& loop = eng::FrameLoop::instance();
    for (int play = 1; play <= REPLAYS; ++play) {
        if (play > 1) {
            // Back to the level select and in again, as the level's home button and the level
            // button do.
            tc::GameMainBase* main = tc::GameConfigBase::gameMain;
            if (!main) return 1;
            main->exitLevel();
            loop.stepFrames(LEAVE_FRAMES);
            main->enterLevel(id);
        }
        loop.stepFrames(LEVEL_SETTLE_FRAMES);
        if (!tc::GameConfigBase::gameMain || !tc::GameConfigBase::gameMain->currentLevel()) {
            std::fprintf(stderr, "bench_window: %s did not load on play %d\n", id.c_str(), play);
            return 1;
        }
        std::printf("play %d %.2f\n", play, bench::residentMB());
        std::fflush(stdout);
    }
    return 0;
}

void measureReplays(benchmark::State& state, int level, bench::WindowSize size) {
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            std::string exe = DIR + "/bench_window";
            std::string a1 = "--replay=" + std::to_string(level), a2 = "--size=" + size.text();
            execl(exe.c_str(), exe.c_str(), a1.c_str(), a2.c_str(), nullptr);
            _exit(127);
        }
        close(out[1]);
        std::vector<double> rss(REPLAYS + 1, -1);
        FILE* in = fdopen(out[0], "r");
        int play = 0;
        double mb = 0;
        while (in && std::fscanf(in, "play %d %lf\n", &play, &mb) == 2)
            if (play >= 1 && play <= REPLAYS) rss[std::size_t(play)] = mb;
        if (in) std::fclose(in);
        int st = 0;
        waitpid(pid, &st, 0);
        if (!WIFEXITED(st) || WEXITSTATUS(st) != 0 || rss[REPLAYS] < 0) {
            state.SkipWithError("the replays did not finish");
            return;
        }
        state.counters["rss_play1_MB"] = rss[1];
        state.counters["rss_play5_MB"] = rss[5];
        state.counters["rss_play20_MB"] = rss[REPLAYS];
        state.counters["growth_5_to_20_MB"] = rss[REPLAYS] - rss[5];
    }
}

void registerAll() {
    for (const auto& size : bench::WINDOW_SIZES) {
        const std::string at = "/" + size.text();
        const std::string window = size.text();
        const std::vector<std::string> bare = {BARE, "first-present", window};
        auto startup = [&](const std::string& name, std::vector<std::string> words, std::vector<std::string> against) {
            benchmark::RegisterBenchmark(("Startup/" + name + at).c_str(), measureStartup, words, against, size)
                ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        };
        startup("game_start_scene", {GAME, "--window", window}, bare);
        startup("game_level4", {GAME, "--window", window, "--scene", "level4"}, bare);
        startup("bare", bare, {});
        auto idle = [&](const std::string& name, std::vector<std::string> words) {
            benchmark::RegisterBenchmark(("Idle/" + name + at).c_str(), measureIdle, words, size)->Iterations(1)->Unit(benchmark::kSecond);
        };
        idle("game_start_scene", {GAME, "--window", window, "--scene", "start"});
        idle("game_level_select", {GAME, "--window", window, "--scene", "levels"});
        for (int level = 1; level <= LEVELS; ++level)
            idle("game_level" + std::to_string(level), {GAME, "--window", window, "--scene", "level" + std::to_string(level)});
        idle("bare_waiting", {BARE, "wait", window});
        idle("bare_30fps_redraw", {BARE, "redraw", window});
        for (int level = 1; level <= LEVELS; ++level)
            benchmark::RegisterBenchmark(("Replays/level" + std::to_string(level) + at).c_str(), measureReplays, level, size)
                ->Iterations(1)->Unit(benchmark::kSecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int level = 0;
    bench::WindowSize size = bench::WINDOW_SIZES[0];
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--replay=", 9) == 0) level = std::atoi(argv[i] + 9);
        if (std::strncmp(argv[i], "--size=", 7) == 0 && !bench::parseSize(argv[i] + 7, size)) {
            std::fprintf(stderr, "bench_window: the size must be one of 405x553, 1080x1476\n");
            return 2;
        }
    }
    if (level >= 1 && level <= LEVELS) return replayChild(level, size);
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

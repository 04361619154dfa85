// The real program in a real window (under the display in DISPLAY, or an Xvfb of its own), next
// to a bare SDL program on the same GL renderer (bare_sdl, built beside this):
//   Startup/*  exec to the first presented frame (the game: `--screenshot --frames 1`, which
//              also writes a small PNG), the median of several starts
//   Idle/*     CPU seconds per 10 s of a screen left alone (BENCH_IDLE_SECONDS sets the length)
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <cstring>
#include <fcntl.h>

namespace {

std::string buildDir() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string exe = n > 0 ? std::string(buf, std::size_t(n)) : std::string("./bench_window");
    return exe.substr(0, exe.rfind('/'));
}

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
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
            _exit(127);
        }
        setenv("DISPLAY", name.c_str(), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        int st = 0;
        _ok = _xvfb > 0 && waitpid(_xvfb, &st, WNOHANG) == 0;
    }
    pid_t _xvfb = -1;
    bool _ok = false;
};

pid_t spawn(const std::vector<std::string>& words) {
    pid_t pid = fork();
    if (pid == 0) {
        int devnull = open("/dev/null", 1);
        dup2(devnull, 1);
        dup2(devnull, 2);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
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

// CPU seconds per 10 s of a program left alone after a second to settle.
void measureIdle(benchmark::State& state, const std::vector<std::string>& words) {
    if (!Display::instance().ok()) {
        state.SkipWithError("no display and no Xvfb");
        return;
    }
    for (auto _ : state) {
        pid_t pid = spawn(words);
        std::this_thread::sleep_for(std::chrono::seconds(2));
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

// Median wall time from exec to exit of a program that exits after its first present.
void measureStartup(benchmark::State& state, const std::vector<std::string>& words) {
    if (!Display::instance().ok()) {
        state.SkipWithError("no display and no Xvfb");
        return;
    }
    for (auto _ : state) {
        std::vector<double> times;
        for (int i = 0; i < 7; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            pid_t pid = spawn(words);
            int st = 0;
            waitpid(pid, &st, 0);
            auto t1 = std::chrono::steady_clock::now();
            if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) {
                state.SkipWithError("the program failed");
                return;
            }
            times.push_back(std::chrono::duration<double>(t1 - t0).count());
        }
        std::sort(times.begin(), times.end());
        state.SetIterationTime(times[times.size() / 2]);
        state.counters["median_ms"] = times[times.size() / 2] * 1e3;
    }
}

const std::string DIR = buildDir();
const std::string GAME = DIR + "/tinyclinic";
const std::string BARE = DIR + "/bare_sdl";
const std::string SHOT = "/tmp/tinyclinic-bench-window.png";

}  // namespace

BENCHMARK_CAPTURE(measureStartup, game, std::vector<std::string>{GAME, "--screenshot", SHOT, "--frames", "1"})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(measureStartup, bare, std::vector<std::string>{BARE, "first-present"})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(measureIdle, game_start_scene, std::vector<std::string>{GAME, "--scene", "start"})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(measureIdle, game_level_select, std::vector<std::string>{GAME, "--scene", "levels"})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(measureIdle, bare_waiting, std::vector<std::string>{BARE, "wait"})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(measureIdle, bare_30fps_redraw, std::vector<std::string>{BARE, "redraw"})->Iterations(1)->Unit(benchmark::kSecond);

// Preloaded into a program under measurement (the game or bare_sdl): the first frame presented
// ends the process at once, so the program is measured as it really starts in a window, with
// nothing in it changed for the measurement. When BENCH_PRESENT_FD names an open descriptor, the
// moment the present returned (CLOCK_MONOTONIC, in nanoseconds) is written there first: the
// time a process then takes to be torn down is not part of its start-up.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    if (const char* fd = std::getenv("BENCH_PRESENT_FD")) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::int64_t ns = std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
        ssize_t written = write(std::atoi(fd), &ns, sizeof ns);
        (void)written;
    }
    _exit(0);
}

// Preloaded into a program under measurement (the game or bare_sdl): the first frame presented
// ends the process at once, so exec-to-exit is exec-to-first-present of the program as it
// really starts in a window, with nothing in the program changed for the measurement.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    _exit(0);
}

// The yardstick of the window benchmarks: a bare SDL program on the same GL renderer as the
// game, in one of three modes, in a window of 405x553 or the size given after the mode.
//   first-present  open the window, draw one window-sized texture, present once, exit
//   wait           present once, then only wait for events
//   redraw         draw one window-sized texture and present it 30 times a second
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "redraw";
    int w = 405, h = 553;
    if (argc > 2 && (std::sscanf(argv[2], "%dx%d", &w, &h) != 2 || w < 1 || h < 1)) {
        std::fprintf(stderr, "bare_sdl: the size must read WxH\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_OPENGL);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!r) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<Uint32> px(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[std::size_t(y) * w + x] = 0xFF000000u | Uint32(x * 255 / w) << 16 | Uint32(y * 255 / h) << 8 | 0x80;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    auto frame = [&] {
        SDL_RenderClear(r);
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
    };
    frame();
    if (std::strcmp(mode, "first-present") == 0) return 0;
    bool redraw = std::strcmp(mode, "redraw") == 0;
    Uint32 next = SDL_GetTicks() + 33;
    for (;;) {
        SDL_Event e;
        int wait = int(next) - int(SDL_GetTicks());
        if (SDL_WaitEventTimeout(&e, wait > 0 ? wait : 0)) {
            if (e.type == SDL_QUIT) break;
            continue;
        }
        if (!SDL_TICKS_PASSED(SDL_GetTicks(), next)) continue;
        next += 33;
        if (redraw) frame();
    }
    SDL_Quit();
    return 0;
}

/*
 * Opens a hidden SDL window with a GL renderer on it for pixel tests, and has helpers to compare
 * and print colours. A setup step that fails leaves its reason in _why and _renderer empty, which
 * makes ok() false.
 */
#include "GLTestContext.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "engine/render/SdlRenderDevice.h"

namespace test {

GLTestContext::GLTestContext(int width, int height) {
    // Pixel tests never open a visible window, whatever display the machine has.
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _why = SDL_GetError();
        return;
    }
    // Noted so that the destructor quits the video subsystem only if it was started, even when the
    // window fails afterwards.
    _sdl = true;
    _window = SDL_CreateWindow("pixel test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!_window) {
        _why = SDL_GetError();
        return;
    }
    auto device = eng::SdlRenderDevice::create(_window, false, _why);
    if (device) _renderer = std::make_unique<eng::Renderer>(std::move(device));
}

GLTestContext::~GLTestContext() {
    // The renderer's device was made on the window, so it must go first, then the window, then
    // SDL's video.
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
    if (_sdl) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::shared_ptr<eng::BitmapData> GLTestContext::draw(const eng::Stage& stage) {
    _renderer->invalidate();
    return drawChanges(stage);
}

std::shared_ptr<eng::BitmapData> GLTestContext::drawChanges(const eng::Stage& stage) {
    _renderer->renderStage(stage);
    // The screen is read before present(), as a GL back buffer is undefined after a swap.
    auto shot = _renderer->screenshot();
    _renderer->present();
    return shot;
}

bool colorNear(std::uint32_t a, std::uint32_t e, int tol) {
    for (int s = 0; s < 32; s += 8) {
        int d = int((a >> s) & 0xFF) - int((e >> s) & 0xFF);
        if (d < -tol || d > tol) return false;
    }
    return true;
}

std::string hexColor(std::uint32_t argb) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", argb);
    return buf;
}

}  // namespace test

#include "engine/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/media/SoundMixer.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/time/FrameLoop.h"

namespace eng {

// Wall time that can be moved ahead: the window's first frame is drawn as soon as the loop
// runs rather than a frame interval after the window opened.
class Application::WindowClock : public Clock {
public:
    double now() const override { return _wall.now() + _ahead; }
    void moveAhead(double ms) { _ahead += ms; }

private:
    SystemClock _wall;
    double _ahead = 0;
};

Application::Application(AppOptions options) : _options(std::move(options)) {
#if defined(__GLIBC__)
    // Rasters and textures of a screen are megabytes each; taken straight from the system they go
    // back to it when freed, instead of staying with the allocator after a level is left.
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
#endif
    _stage = std::make_shared<Stage>(DESIGN_WIDTH, DESIGN_HEIGHT);
    Stage::setCurrent(_stage);
    _input = std::make_unique<InputMapper>(_stage);
}

Application::~Application() {
    FrameLoop::instance().setRenderHook(nullptr);
    if (_audio) SoundMixer::instance().closeDevice();
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
    if (_sdlUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (Stage::current() == _stage) Stage::setCurrent(nullptr);
}

bool Application::init(std::string& error, const std::function<void()>& videoUp) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    const char* renderDriver = SDL_getenv("SDL_RENDER_DRIVER");
    // OpenGL ES through GLX does not work under X; EGL does.
    if (renderDriver && std::strcmp(renderDriver, "opengles2") == 0) SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::string first = SDL_GetError();
        // A screenshot needs no display: fall back to the offscreen driver.
        if (!_options.screenshot() || SDL_getenv("SDL_VIDEODRIVER")) {
            error = "cannot start video: " + first;
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = "cannot start video: " + first + "; offscreen: " + SDL_GetError();
            return false;
        }
    }
    _sdlUp = true;
    if (videoUp) videoUp();

    int w = _options.windowWidth, h = _options.windowHeight;
    SDL_Rect usable;
    const char* driver = SDL_GetCurrentVideoDriver();
    bool onDesktop = !driver || std::strcmp(driver, "offscreen") != 0;
    if (onDesktop && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Any window keeps its shape but fits on the desktop, title bar and panels included.
        double fit = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.95 / h});
        w = std::max(64, int(std::floor(w * fit)));
        h = std::max(64, int(std::floor(h * fit)));
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_DisplayMode desktop;
    if (_options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        // Made at the desktop's size as well, for X servers without a window manager to resize it.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        x = y = 0;
        w = desktop.w;
        h = desktop.h;
    }
    _window = SDL_CreateWindow("tinyclinic", x, y, w, h, flags);
    if (!_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    auto device = SdlRenderDevice::create(_window, !_options.screenshot(), error);
    if (!device) return false;
    _renderer = std::make_unique<Renderer>(std::move(device));
    // The desktop's screen is the window as it opened, unless a device's screen is set later.
    if (_deviceW <= 0 || _deviceH <= 0) {
        _deviceW = _renderer->device().outputWidth();
        _deviceH = _renderer->device().outputHeight();
    }
    updateSizes();

    auto& loop = FrameLoop::instance();
    if (_options.screenshot()) {
        loop.setClock(std::make_shared<ManualClock>());
    } else {
        _clock = std::make_shared<WindowClock>();
        loop.setClock(_clock);
    }
    // Only a frame that differs from the one on screen is drawn and presented; game time still
    // runs at the stage frame rate.
    loop.setRenderHook([this] {
        if (_renderer->renderStage(*_stage)) _rendered = true;
    });
    return true;
}

PixelRect Application::viewport() const {
    if (!_renderer) return {};
    int w = _renderer->device().outputWidth(), h = _renderer->device().outputHeight();
    double sw = _shapeW > 0 ? _shapeW : _deviceW, sh = _shapeH > 0 ? _shapeH : _deviceH;
    if (w <= 0 || h <= 0 || !(sw > 0) || !(sh > 0)) return {0, 0, w, h};
    double fit = std::min(w / sw, h / sh);
    int vw = std::clamp(int(std::lround(sw * fit)), 1, w), vh = std::clamp(int(std::lround(sh * fit)), 1, h);
    return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

void Application::updateSizes() {
    if (!_window) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    _input->setWindowSize(ww, wh);
    if (_deviceW > 0 && _deviceH > 0) _stage->setFullScreenSize(_deviceW, _deviceH);
    if (!_renderer) return;
    PixelRect view = viewport();
    _renderer->setViewport(view);
    // Mouse events count in window units, which differ from output pixels on high-density screens.
    int ow = _renderer->device().outputWidth(), oh = _renderer->device().outputHeight();
    double kx = ow > 0 ? double(ww) / ow : 1, ky = oh > 0 ? double(wh) / oh : 1;
    _input->setViewport(view.x * kx, view.y * ky, view.w * kx, view.h * ky);
}

void Application::setDeviceScreenSize(double w, double h) {
    if (!(w > 0) || !(h > 0)) return;
    _deviceW = w;
    _deviceH = h;
    _stage->setFullScreenSize(w, h);
    updateSizes();
}

void Application::setScreenShape(double w, double h) {
    if (!(w > 0) || !(h > 0)) return;
    _shapeW = w;
    _shapeH = h;
    updateSizes();
}

void Application::handleEvent(const SDL_Event& e) {
    if (_input->handle(e)) return;
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) _quit = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateSizes();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (_renderer) _renderer->invalidate();
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
            if (_renderer) _renderer->targetsReset();
            break;
        case SDL_RENDER_DEVICE_RESET:
            if (_renderer) _renderer->deviceReset();
            break;
        default:
            break;
    }
}

void Application::pumpEvents(int waitMs) {
    SDL_Event e;
    bool got = waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) : SDL_PollEvent(&e);
    while (got) {
        handleEvent(e);
        got = SDL_PollEvent(&e);
    }
}

int Application::run() {
    if (!_renderer) return 1;
    return _options.screenshot() ? runScreenshot() : runWindow();
}

int Application::runWindow() {
    auto& loop = FrameLoop::instance();
    // Whatever the start took, the first frame is due now; timers keep their distance to it.
    if (_clock && loop.nextFrameTime() > loop.now()) _clock->moveAhead(loop.nextFrameTime() - loop.now());
    // Events are read at the end of a turn, so the first frame goes up before the events that
    // opening the window queued: none changes what it shows, and an exposure or a size the
    // window manager gave redraws the window on the next turn.
    while (!_quit) {
        loop.turn();
        if (_rendered) {
            _renderer->present();
            _rendered = false;
            // The audio device and its library wait until the first frame is on screen: nothing
            // there needs them. Sounds asked for before then are taken over where they are.
            if (!_audioTried) {
                _audioTried = true;
                _audio = SoundMixer::instance().openDevice();
            }
        }
        if (_turnHook) _turnHook();
        if (_quit) break;
        double next = std::min(loop.nextFrameTime(), loop.nextDueTime());
        double wait = next - loop.now();
        pumpEvents(std::isfinite(wait) ? std::clamp(int(std::ceil(wait)), 0, 100) : 100);
    }
    return 0;
}

int Application::runScreenshot() {
    auto& loop = FrameLoop::instance();
    for (int i = 0; i < _options.frames && !_quit; ++i) {
        pumpEvents(0);
        // The last frame is drawn whatever it shows: the picture is read from the back buffer.
        if (i + 1 == _options.frames) _renderer->invalidate();
        loop.stepFrames(1);
        if (_turnHook) _turnHook();
        if (i + 1 < _options.frames && _rendered) {
            _renderer->present();
            _rendered = false;
            // Without a window clock nothing stops the driver from queueing frames: wait for it
            // now and then so memory stays flat however many frames are rendered.
            if (++_presentsSinceFinish >= FINISH_EVERY) {
                _renderer->finish();
                _presentsSinceFinish = 0;
            }
        }
    }
    if (!_rendered) {
        _renderer->invalidate();
        _renderer->renderStage(*_stage);
    }
    auto shot = _renderer->screenshot();
    _renderer->present();
    if (!shot || !shot->savePNG(_options.screenshotPath)) {
        std::fprintf(stderr, "tinyclinic: cannot write the screenshot %s\n", _options.screenshotPath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace eng

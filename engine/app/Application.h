#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/InputMapper.h"
#include "engine/display/Stage.h"
#include "engine/render/Renderer.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

// The desktop program around the engine: an SDL window with a GL renderer, the audio device
// (opened once the first frame is on screen), the design stage shown in it, pointer input, and a
// main loop paced at the stage's frame rate. With --screenshot it runs a fixed number of frames
// on a manual clock instead and writes a PNG.
// The stage is stretched over the largest centred part of the window that has the shape of the
// screen the game laid itself out for, so pictures keep their proportions at any window size;
// the rest of the window shows bars.
class Application {
public:
    static constexpr double DESIGN_WIDTH = Stage::DESIGN_WIDTH;
    static constexpr double DESIGN_HEIGHT = Stage::DESIGN_HEIGHT;

    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens SDL, the window and the renderer. False with the reason in error.
    // videoUp, if given, runs once SDL's video is up and before the window opens: work it starts
    // on another thread runs beside the window's opening. It runs no earlier because X reads its
    // input-method tables through stdio while video starts, and once a process has a second
    // thread, every character of that read takes a lock (7 ms instead of 0.7 here).
    bool init(std::string& error, const std::function<void()>& videoUp = {});

    const std::shared_ptr<Stage>& stage() const { return _stage; }
    Renderer* renderer() const { return _renderer.get(); }
    SDL_Window* window() const { return _window; }
    const AppOptions& options() const { return _options; }

    // The screen the game believes it has (a device profile's), reported as the stage's
    // full-screen size instead of the window's pixels as opened.
    void setDeviceScreenSize(double w, double h);
    // The shape of the screen the game laid itself out for (it may turn the full-screen size to
    // its own orientation); until set, the full-screen size's. Kept through later resizes.
    void setScreenShape(double w, double h);
    // The part of the window the stage is drawn in, in output pixels.
    PixelRect viewport() const;

    // Called once per loop turn after the frame loop (the sound mixer's pump, for one).
    void setTurnHook(std::function<void()> fn) { _turnHook = std::move(fn); }

    // Runs until the window closes (or, for a screenshot, the frames are done). Returns the exit code.
    int run();
    void requestQuit() { _quit = true; }

private:
    void handleEvent(const SDL_Event& e);
    void pumpEvents(int waitMs);
    void updateSizes();
    int runWindow();
    int runScreenshot();

    AppOptions _options;
    std::shared_ptr<Stage> _stage;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<InputMapper> _input;
    SDL_Window* _window = nullptr;
    double _deviceW = 0, _deviceH = 0;
    double _shapeW = 0, _shapeH = 0;
    bool _sdlUp = false;
    bool _audio = false;       // the audio device is ours to close
    // A screenshot stays silent; a machine without audio plays on the mixer's silent backend.
    bool _audioTried = false;
    bool _quit = false;
    bool _rendered = false;
    static constexpr int FINISH_EVERY = 4;
    static constexpr int LARGE_BLOCK_BYTES = 1 << 20;
    int _presentsSinceFinish = 0;
    std::function<void()> _turnHook;
    class WindowClock;
    std::shared_ptr<WindowClock> _clock;  // a window's; a screenshot runs on a manual clock
};

}  // namespace eng

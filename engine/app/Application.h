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

// The desktop program around the engine: an SDL window with a GL renderer, the audio device, the
// design stage stretched over it, pointer input, and a main loop paced at the stage's frame rate. With
// --screenshot it runs a fixed number of frames on a manual clock instead and writes a PNG.
class Application {
public:
    static constexpr double DESIGN_WIDTH = Stage::DESIGN_WIDTH;
    static constexpr double DESIGN_HEIGHT = Stage::DESIGN_HEIGHT;

    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens SDL, the window and the renderer. False with the reason in error.
    bool init(std::string& error);

    const std::shared_ptr<Stage>& stage() const { return _stage; }
    Renderer* renderer() const { return _renderer.get(); }
    SDL_Window* window() const { return _window; }
    const AppOptions& options() const { return _options; }

    // The screen the game believes it has (a device profile's), reported as the stage's
    // full-screen size instead of the window's pixels; the window still shows the whole stage.
    void setDeviceScreenSize(double w, double h);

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
    bool _sdlUp = false;
    bool _audio = false;
    bool _quit = false;
    bool _rendered = false;
    static constexpr int FINISH_EVERY = 4;
    int _presentsSinceFinish = 0;
    std::function<void()> _turnHook;
};

}  // namespace eng

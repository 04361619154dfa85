#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

struct SDL_Window;

namespace test {

// An offscreen GL window of a given size with a Renderer on it, for pixel tests. When the machine
// has no GL, ok() is false and why() tells the reason (tests skip then). The renderer and its
// hooks go away with this object, so later tests measure text without Pango again.
class GLTestContext {
public:
    GLTestContext(int width, int height);
    ~GLTestContext();

    bool ok() const { return _renderer != nullptr; }
    const std::string& why() const { return _why; }
    eng::Renderer& renderer() { return *_renderer; }

    // Renders the stage and reads the screen back.
    std::shared_ptr<eng::BitmapData> draw(const eng::Stage& stage);
    // The same, letting the renderer skip or redraw in part what has not changed.
    std::shared_ptr<eng::BitmapData> drawChanges(const eng::Stage& stage);

private:
    SDL_Window* _window = nullptr;
    std::unique_ptr<eng::Renderer> _renderer;
    bool _sdl = false;
    std::string _why;
};

// 0xAARRGGBB channels compared one by one within tolerance.
bool colorNear(std::uint32_t actual, std::uint32_t expected, int tolerance = 3);
std::string hexColor(std::uint32_t argb);

}  // namespace test

#define REQUIRE_GL(ctx) \
    if (!(ctx).ok()) GTEST_SKIP() << "no offscreen GL: " << (ctx).why()

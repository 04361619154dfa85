/*
 * Stands in for a render device by recording what it is asked to do, so tests can read the
 * counters, live textures and last draw list afterwards. Public fields are also the controls: a
 * test sets keepsCopy or maxTexture to change how the device answers.
 */
#pragma once
#include <map>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace test {

// A device with no GPU: it hands out texture ids, remembers their sizes and keeps the last list.
class FakeRenderDevice : public eng::RenderDevice {
public:
    FakeRenderDevice(int w = 100, int h = 100) : _w(w), _h(h) {}

    eng::TextureId createTexture(int w, int h, const std::uint32_t*, bool) override {
        ++created;
        // Ids count up from 1 and are not reused after destroyTexture(), so a stale id can't match
        // a newer texture. The created counter doesn't drop either, while live shrinks.
        live[_next] = {w, h};
        return _next++;
    }
    void destroyTexture(eng::TextureId id) override { live.erase(id); }
    int maxTextureSize() const override { return maxTexture; }
    int outputWidth() const override { return _w; }
    int outputHeight() const override { return _h; }
    void drawToScreen(const eng::DrawList& list, std::uint32_t) override {
        last = list;
        ++screenDraws;
    }
    // With keepsCopy set the device redraws in part, and remembers where.
    bool redrawScreenPart(const eng::DrawList& list, std::uint32_t, const std::vector<eng::PixelRect>& d) override {
        // A refusal comes before the recording, so last, damage and partDraws keep their earlier
        // values.
        if (!keepsCopy) return false;
        last = list;
        damage = d;
        ++partDraws;
        return true;
    }
    bool drawToPixels(const eng::DrawList& list, int, int, std::vector<std::uint32_t>&) override {
        last = list;
        return true;
    }
    bool readScreen(std::vector<std::uint32_t>& out, int& w, int& h) override {
        w = _w;
        h = _h;
        // The cast makes the product a std::size_t; the default 100 by 100 gives 10000 identical
        // pixels, whatever was drawn.
        out.assign(std::size_t(w) * h, 0xFFFFFFFF);
        return true;
    }
    void present() override {}
    void targetsReset() override {}

    std::map<eng::TextureId, std::pair<int, int>> live;
    int created = 0;
    int screenDraws = 0;
    bool keepsCopy = false;
    int partDraws = 0;
    std::vector<eng::PixelRect> damage;
    int maxTexture = 4096;
    eng::DrawList last;

private:
    int _w, _h;
    eng::TextureId _next = 1;
};

}  // namespace test

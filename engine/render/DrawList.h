#pragma once
#include <cstdint>
#include <vector>

#include "engine/display/Geometry.h"

namespace eng {

using TextureId = std::uint32_t;  // 0: no texture

// One vertex in output pixels. The colour is the draw alpha spread over all four channels, which
// scales a premultiplied texel as a whole; the layout matches SDL_Vertex.
struct DrawVertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
    bool operator==(const DrawVertex&) const = default;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// What the scene walk produces and a device draws. Coordinates are output pixels; inside a layer
// they are relative to the layer's rect.
struct DrawCommand {
    enum class Kind {
        Triangles,  // textured triangles
        PushLayer,  // start drawing into a cleared offscreen layer covering rect
        PopMask,    // the top layer is a mask: multiply the layer below by its alpha, drop it
        PopLayer,   // composite the top layer onto what is below at its rect
    };
    Kind kind = Kind::Triangles;
    TextureId texture = 0;
    bool smooth = true;
    std::uint32_t firstVertex = 0, vertexCount = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;  // indices count from firstVertex
    PixelRect rect;                                // layer commands: in the output's pixels, never nested-relative
    // Triangles: the box around its vertices, in their coordinates (empty while it has none).
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    bool operator==(const DrawCommand&) const = default;
    // Whether the triangles can touch the pixels of r (given in the vertices' coordinates).
    bool touches(const PixelRect& r) const {
        return maxX > float(r.x) && minX < float(r.x + r.w) && maxY > float(r.y) && minY < float(r.y + r.h);
    }
};

class DrawList {
public:
    void clear() {
        _commands.clear();
        _vertices.clear();
        _indices.clear();
    }
    bool empty() const { return _commands.empty(); }
    const std::vector<DrawCommand>& commands() const { return _commands; }
    const std::vector<DrawVertex>& vertices() const { return _vertices; }
    const std::vector<int>& indices() const { return _indices; }
    bool operator==(const DrawList&) const = default;

    // A textured quad; corners clockwise from the texture's top-left. Consecutive quads of the
    // same texture share one command.
    void addQuad(TextureId tex, bool smooth, float alpha, const Point corners[4], float u1 = 1, float v1 = 1);
    // A textured grid of (cols+1) x (rows+1) points, row by row from the texture's top-left.
    void addGrid(TextureId tex, bool smooth, float alpha, const std::vector<Point>& points, int cols, int rows, float u1 = 1,
                 float v1 = 1);
    void pushLayer(const PixelRect& r);
    void popMask();
    void popLayer();

private:
    DrawCommand& trianglesFor(TextureId tex, bool smooth);
    std::vector<DrawCommand> _commands;
    std::vector<DrawVertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace eng

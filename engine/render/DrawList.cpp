/*
 * Records drawing as commands, vertices and indices that grow together. Quads and grids append
 * their geometry to the last command when its texture and smoothing match, and otherwise open a
 * new one; layer and mask commands carry no geometry and end such a run. The order of commands is
 * the order of drawing, so only the last one may still grow.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace eng {

namespace {
std::uint8_t alphaByte(float a) { return std::uint8_t(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f); }
// A new command has an inverted box (1e30 to -1e30), so its first vertex sets all four sides.
void grow(DrawCommand& c, const DrawVertex& v) {
    c.minX = std::min(c.minX, v.x);
    c.minY = std::min(c.minY, v.y);
    c.maxX = std::max(c.maxX, v.x);
    c.maxY = std::max(c.maxY, v.y);
}
}  // namespace

DrawCommand& DrawList::trianglesFor(TextureId tex, bool smooth) {
    if (!_commands.empty()) {
        DrawCommand& last = _commands.back();
        if (last.kind == DrawCommand::Kind::Triangles && last.texture == tex && last.smooth == smooth) return last;
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::Triangles;
    c.texture = tex;
    c.smooth = smooth;
    // The command's range starts where the arrays end now. The returned reference is valid only
    // until the next command is pushed.
    c.firstVertex = std::uint32_t(_vertices.size());
    c.firstIndex = std::uint32_t(_indices.size());
    _commands.push_back(c);
    return _commands.back();
}

void DrawList::addQuad(TextureId tex, bool smooth, float alpha, const Point corners[4], float u1, float v1) {
    DrawCommand& c = trianglesFor(tex, smooth);
    // Read before vertexCount grows: the second quad of a command has base 4 and gets indices 4,
    // 5, 6, 4, 6, 7.
    int base = int(c.vertexCount);
    std::uint8_t a = alphaByte(alpha);
    const float uv[4][2] = {{0, 0}, {u1, 0}, {u1, v1}, {0, v1}};
    for (int i = 0; i < 4; ++i) {
        _vertices.push_back({float(corners[i].x), float(corners[i].y), a, a, a, a, uv[i][0], uv[i][1]});
        grow(c, _vertices.back());
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int i : idx) _indices.push_back(base + i);
    c.vertexCount += 4;
    c.indexCount += 6;
}

void DrawList::addGrid(TextureId tex, bool smooth, float alpha, const std::vector<Point>& pts, int cols, int rows, float u1,
                       float v1) {
    // A point count that does not fit the grid adds nothing, not even an empty command.
    if (cols < 1 || rows < 1 || pts.size() != std::size_t(cols + 1) * (rows + 1)) return;
    DrawCommand& c = trianglesFor(tex, smooth);
    int base = int(c.vertexCount);
    std::uint8_t a = alphaByte(alpha);
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            const Point& p = pts[std::size_t(j) * (cols + 1) + i];
            _vertices.push_back({float(p.x), float(p.y), a, a, a, a, u1 * i / cols, v1 * j / rows});
            grow(c, _vertices.back());
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // With cols 2 and rows 1, cell i = 1 has corners 1, 2, 4, 5 and gives 1, 2, 5, 1, 5, 4
            // above base.
            int p0 = base + j * (cols + 1) + i, p1 = p0 + 1, p2 = p0 + cols + 1, p3 = p2 + 1;
            for (int k : {p0, p1, p3, p0, p3, p2}) _indices.push_back(k);
        }
    c.vertexCount += std::uint32_t((cols + 1) * (rows + 1));
    c.indexCount += std::uint32_t(cols * rows * 6);
}

void DrawList::pushLayer(const PixelRect& r) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::PushLayer;
    c.rect = r;
    _commands.push_back(c);
}

void DrawList::popMask() {
    DrawCommand c;
    c.kind = DrawCommand::Kind::PopMask;
    _commands.push_back(c);
}

void DrawList::popLayer() {
    DrawCommand c;
    c.kind = DrawCommand::Kind::PopLayer;
    _commands.push_back(c);
}

}  // namespace eng

#pragma once

// The peer of the task submission benchmark: the same triangles drawn by
// OpenGL calls written by hand, one draw each, with the states the back end
// sets for them.

#include <cstdint>

namespace gl_bench {

class RawTriangles {
public:
    // `positions`: three x, y, z a vertex; `colors`: one 0xAABBGGRR word a
    // vertex (the bytes R, G, B, A); `texCoords`: two a vertex. `count`
    // triangles of three vertices, which stay the caller's.
    RawTriangles(const float* positions, const uint32_t* colors, const float* texCoords, uint32_t count,
                 uint32_t whiteArgb);
    RawTriangles(const RawTriangles&) = delete;
    RawTriangles& operator=(const RawTriangles&) = delete;
    ~RawTriangles();

    // How each draw gives its indices: with the range of the vertices they
    // name, as the engine's draws do (`glDrawRangeElements`), or without it
    // (`glDrawElements`), so that the driver scans the indices for it.
    enum class IndexCall { Range, Plain };

    // Clears, then draws the triangles in `draws` draws of count / draws
    // triangles each.
    void Draw(uint32_t width, uint32_t height, uint32_t draws, IndexCall call = IndexCall::Range);

private:
    const float* m_positions;
    const uint32_t* m_colors;
    const float* m_texCoords;
    uint32_t m_count;
    uint32_t m_texture = 0;
};

} // namespace gl_bench

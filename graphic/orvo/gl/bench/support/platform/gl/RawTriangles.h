#pragma once

// The peer of the task submission benchmark: the same triangles drawn by
// OpenGL calls written by hand, one draw each, coloured by their vertices
// alone, with the states the back end sets for them set once a frame.

#include "RawFrameState.h"

#include <cstdint>
#include <vector>

namespace gl_bench {

class RawTriangles {
public:
    // `positions`: three x, y, z a vertex; `colors`: one 0xAABBGGRR word a
    // vertex (the bytes R, G, B, A); `modelViews`: null, or sixteen floats
    // (column by column) a triangle, loaded for its draw. `count` triangles
    // of three vertices, which stay the caller's.
    RawTriangles(const float* positions, const uint32_t* colors, uint32_t count, const float* modelViews = nullptr);

    // How each draw gives its indices: without the range of the vertices
    // they name (`glDrawElements`), so that the driver scans the indices for
    // it, or with it (`glDrawRangeElements`), as the engine's draws do.
    enum class IndexCall { Plain, Range };
    // How each draw loads the identity: `glLoadIdentity`, or `glLoadMatrixf`
    // of a matrix the program keeps, which OpenGL may find it holds already.
    enum class IdentityCall { LoadIdentity, LoadMatrix };
    struct Calls {
        IndexCall indices = IndexCall::Plain;
        IdentityCall identity = IdentityCall::LoadIdentity;
        Projection projection = Projection::Perspective;
    };

    // Clears, then draws the triangles in `draws` draws of count / draws
    // triangles each, each under a model-view matrix loaded for it, as the
    // engine loads a task's: the identity, or with one triangle a draw, the
    // triangle's own.
    void Draw(uint32_t width, uint32_t height, uint32_t draws, const Calls& calls);

private:
    const float* m_positions;
    const uint32_t* m_colors;
    uint32_t m_count;
    const float* m_modelViews;
    std::vector<uint16_t> m_indices;
};

} // namespace gl_bench

/*
 * Draws the caller's triangles from client memory in equal draws, each with its own matrix load,
 * array pointers and draw call. The constructor keeps only pointers, so the arrays must outlive
 * the object. Draw saves the state, begins an untextured frame, trims the enabled arrays to
 * positions and colours, then loops.
 */
#include "RawTriangles.h"

#include <epoxy/gl.h>

namespace gl_bench {

RawTriangles::RawTriangles(const float* positions, const uint32_t* colors, uint32_t count, const float* modelViews)
    : m_positions(positions), m_colors(colors), m_count(count), m_modelViews(modelViews)
{
}

void RawTriangles::Draw(uint32_t width, uint32_t height, uint32_t draws, const Calls& calls)
{
    static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const SavedFrameState saved;
    BeginFrame(width, height, Texturing::None, calls.projection);

    // Only the two arrays, whatever the engine's frame left enabled.
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_COORDS, &units);
    for (GLint unit = 0; unit < units; ++unit) {
        glClientActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glClientActiveTexture(GL_TEXTURE0);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // `draws` must be above zero and divide the count evenly, or the remainder is not drawn. With
    // 16-bit indices a draw can hold 21,845 triangles at most.
    const uint32_t perDraw = m_count / draws;
    // Indices count from 0 in every draw because the pointers move instead, so one list serves all
    // and is rebuilt only when the draw size changes.
    if (m_indices.size() != size_t(perDraw) * 3) {
        m_indices.resize(size_t(perDraw) * 3);
        for (size_t i = 0; i < m_indices.size(); ++i)
            m_indices[i] = static_cast<uint16_t>(i);
    }
    const auto count = static_cast<GLsizei>(perDraw * 3);
    for (uint32_t draw = 0; draw < draws; ++draw) {
        const size_t first = size_t(draw) * perDraw * 3;
        if (m_modelViews && perDraw == 1)
            glLoadMatrixf(m_modelViews + size_t(draw) * 16);
        else if (calls.identity == IdentityCall::LoadMatrix)
            glLoadMatrixf(kIdentity);
        else
            glLoadIdentity();
        // For draw 2 of one triangle each, `first` is vertex 6: float 18 of the positions, word 6
        // of the colours.
        glVertexPointer(3, GL_FLOAT, 0, m_positions + first * 3);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, m_colors + first);
        if (calls.indices == IndexCall::Plain)
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, m_indices.data());
        else
            glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(count - 1), count, GL_UNSIGNED_SHORT,
                                m_indices.data());
    }
}

} // namespace gl_bench

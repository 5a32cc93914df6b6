#include "RawTriangles.h"

#include "RawFrameState.h"

#include <epoxy/gl.h>

#include <vector>

namespace gl_bench {

RawTriangles::RawTriangles(const float* positions, const uint32_t* colors, const float* texCoords, uint32_t count,
                           uint32_t whiteArgb)
    : m_positions(positions), m_colors(colors), m_texCoords(texCoords), m_count(count)
{
    glGenTextures(1, &m_texture);
    MakeSolidTexture(m_texture, whiteArgb);
}

RawTriangles::~RawTriangles() { glDeleteTextures(1, &m_texture); }

void RawTriangles::Draw(uint32_t width, uint32_t height, uint32_t draws, IndexCall call)
{
    const SavedFrameState saved;
    BeginPerspectiveFrame(width, height);
    glBindTexture(GL_TEXTURE_2D, m_texture);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    const uint32_t perDraw = m_count / draws;
    static std::vector<GLushort> indices;
    if (indices.size() != size_t(perDraw) * 3) {
        indices.resize(size_t(perDraw) * 3);
        for (size_t i = 0; i < indices.size(); ++i)
            indices[i] = static_cast<GLushort>(i);
    }
    for (uint32_t draw = 0; draw < draws; ++draw) {
        const size_t first = size_t(draw) * perDraw * 3;
        glVertexPointer(3, GL_FLOAT, 0, m_positions + first * 3);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, m_colors + first);
        glTexCoordPointer(2, GL_FLOAT, 0, m_texCoords + first * 2);
        const auto count = static_cast<GLsizei>(perDraw * 3);
        if (call == IndexCall::Range)
            glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(count - 1), count, GL_UNSIGNED_SHORT,
                                indices.data());
        else
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, indices.data());
    }
}

} // namespace gl_bench

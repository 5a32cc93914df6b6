#include "RawTriangles.h"

#include <epoxy/gl.h>

#include <vector>

namespace gl_bench {

RawTriangles::RawTriangles(const float* positions, const uint32_t* colors, const float* texCoords, uint32_t count,
                           uint32_t whiteArgb)
    : m_positions(positions), m_colors(colors), m_texCoords(texCoords), m_count(count)
{
    uint32_t pixels[16];
    for (uint32_t& pixel : pixels)
        pixel = whiteArgb;
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

RawTriangles::~RawTriangles() { glDeleteTextures(1, &m_texture); }

void RawTriangles::Draw(uint32_t width, uint32_t height, uint32_t draws)
{
    // The back end's caches stay true: every state set here is put back.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    // A 90 degree perspective, eye looking along -z.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float n = 0.1f;
    const float f = 100.0f;
    const float projection[16] = {1, 0, 0, 0, 0, aspect, 0, 0, 0, 0, -(f + n) / (f - n), -1, 0, 0, -2 * f * n / (f - n), 0};
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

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
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(perDraw * 3), GL_UNSIGNED_SHORT, indices.data());
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

} // namespace gl_bench

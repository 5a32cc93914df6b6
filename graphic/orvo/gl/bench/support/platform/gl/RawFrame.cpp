#include "RawFrame.h"

#include <epoxy/gl.h>

#include <cmath>

namespace gl_bench {

namespace {

void MakeTexture(GLuint name, uint32_t argb)
{
    uint32_t pixels[16];
    for (uint32_t& pixel : pixels)
        pixel = argb;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void DrawQuad(const float (&positions)[12], const float (&color)[4])
{
    static const float kTexCoords[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, kTexCoords);
    glColor4fv(color);
    static const GLushort kIndices[6] = {0, 1, 2, 0, 2, 3};
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, kIndices);
}

} // namespace

RawFrame::RawFrame(uint32_t wallArgb, uint32_t whiteArgb)
{
    glGenTextures(2, m_textures);
    MakeTexture(m_textures[0], wallArgb);
    MakeTexture(m_textures[1], whiteArgb);
}

RawFrame::~RawFrame()
{
    glDeleteTextures(2, m_textures);
}

void RawFrame::Draw(uint32_t width, uint32_t height)
{
    // The back end's caches stay true: every state this frame sets is put
    // back afterwards.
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
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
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

    static const float kWall[12] = {-50, -50, -5, 50, -50, -5, 50, 50, -5, -50, 50, -5};
    static const float kSprite[12] = {-0.5f, -0.5f, -3, 0.5f, -0.5f, -3, 0.5f, 0.5f, -3, -0.5f, 0.5f, -3};
    static const float kWhite[4] = {1, 1, 1, 1};
    static const float kRed[4] = {1, 0, 0, 0.5f};
    static const float kGreen[4] = {0, 1, 0, 1};
    glBindTexture(GL_TEXTURE_2D, m_textures[0]);
    DrawQuad(kWall, kWhite);
    glBindTexture(GL_TEXTURE_2D, m_textures[1]);
    DrawQuad(kSprite, kRed);

    // The screen sprite in the unit square.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    static const float kScreen[12] = {0.1f, 0.2f, 0, 0.3f, 0.2f, 0, 0.3f, 0.4f, 0, 0.1f, 0.4f, 0};
    DrawQuad(kScreen, kGreen);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

void Finish()
{
    glFinish();
}

} // namespace gl_bench

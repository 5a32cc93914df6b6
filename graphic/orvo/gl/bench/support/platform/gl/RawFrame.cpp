/*
 * Draws a fixed frame of three textured quads from client-side arrays, and gives callers a wait
 * for OpenGL and a pixel count by which two frames can be compared. Every call needs a current
 * context, the object's two textures included, from construction to destruction. Draw puts back
 * the state it found when it returns, so only the pixels remain.
 */
#include "RawFrame.h"

#include "RawFrameState.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace gl_bench {

namespace {

void DrawQuad(const float (&positions)[12], const float (&color)[4])
{
    static const float kTexCoords[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, kTexCoords);
    glColor4fv(color);
    // Both triangles share the diagonal from corner 0 to corner 2, so `positions` must list the
    // corners in order around the quad.
    static const GLushort kIndices[6] = {0, 1, 2, 0, 2, 3};
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, kIndices);
}

} // namespace

RawFrame::RawFrame(uint32_t wallArgb, uint32_t whiteArgb)
{
    glGenTextures(2, m_textures);
    MakeSolidTexture(m_textures[0], wallArgb);
    MakeSolidTexture(m_textures[1], whiteArgb);
}

RawFrame::~RawFrame()
{
    glDeleteTextures(2, m_textures);
}

void RawFrame::Draw(uint32_t width, uint32_t height)
{
    const SavedFrameState saved;
    BeginFrame(width, height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    static const float kWall[12] = {-50, -50, -5, 50, -50, -5, 50, 50, -5, -50, 50, -5};
    static const float kSprite[12] = {-0.5f, -0.5f, -3, 0.5f, -0.5f, -3, 0.5f, 0.5f, -3, -0.5f, 0.5f, -3};
    static const float kWhite[4] = {1, 1, 1, 1};
    static const float kRed[4] = {1, 0, 0, 0.5f};
    static const float kGreen[4] = {0, 1, 0, 1};
    glBindTexture(GL_TEXTURE_2D, m_textures[0]);
    DrawQuad(kWall, kWhite);
    glBindTexture(GL_TEXTURE_2D, m_textures[1]);
    // Comes after the wall because blending reads what is already drawn: alpha 0.5 gives half red,
    // half wall.
    DrawQuad(kSprite, kRed);

    // The screen sprite in the unit square.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    // With the default depth range, z 0 lands at depth 0.5, in front of the sprite's 0.97 or so,
    // and passes the depth test still enabled.
    static const float kScreen[12] = {0.1f, 0.2f, 0, 0.3f, 0.2f, 0, 0.3f, 0.4f, 0, 0.1f, 0.4f, 0};
    DrawQuad(kScreen, kGreen);
}

void Finish()
{
    glFinish();
}

uint32_t CountWhitePixels(uint32_t width, uint32_t height)
{
    std::vector<uint32_t> pixels(size_t(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    return static_cast<uint32_t>(std::count(pixels.begin(), pixels.end(), 0xFFFFFFFFu));
}

} // namespace gl_bench

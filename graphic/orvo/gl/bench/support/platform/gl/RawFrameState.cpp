/*
 * Gives hand-written frames their solid textures, a scope that saves and restores OpenGL state,
 * and a common starting state. A frame constructs SavedFrameState before it calls BeginFrame,
 * which overwrites the viewport, the tests and both matrices.
 */
#include "RawFrameState.h"

#include <epoxy/gl.h>

namespace gl_bench {

void MakeSolidTexture(uint32_t name, uint32_t argb)
{
    uint32_t pixels[16];
    for (uint32_t& pixel : pixels)
        pixel = argb;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    // The default minifying filter wants mipmaps; with level 0 alone the texture would be
    // incomplete and sample as if absent.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

SavedFrameState::SavedFrameState()
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    // The attribute stacks hold the matrix mode but not the matrices, which need pushes of their
    // own.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

SavedFrameState::~SavedFrameState()
{
    // The matrices go first, since glPopAttrib then restores the matrix mode these lines change.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

void BeginFrame(uint32_t width, uint32_t height, Texturing texturing, Projection projection)
{
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
    if (texturing == Texturing::Modulated) {
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    } else {
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_NOTEQUAL, 0.0f);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
    }

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float n = 0.1f;
    const float f = 100.0f;
    // Column by column. At 1024 x 768 the aspect is 1.333, so 5 units ahead the view reaches 5
    // units sideways and 3.75 up.
    const float perspective[16] = {1, 0, 0, 0, 0, aspect, 0, 0, 0, 0, -(f + n) / (f - n), -1, 0, 0, -2 * f * n / (f - n), 0};
    const float box[16] = {1, 0, 0, 0, 0, aspect, 0, 0, 0, 0, -2 / (f - n), 0, 0, 0, -(f + n) / (f - n), 1};
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection == Projection::Perspective ? perspective : box);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace gl_bench

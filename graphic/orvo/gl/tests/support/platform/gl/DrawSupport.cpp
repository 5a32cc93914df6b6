/*
 * Draws an immediate-mode quad and reads back the lights, texture matrices and combiners that the
 * fixed-function pipeline holds. Queries that depend on the active texture unit switch to the
 * asked unit and then put the former one back, so they can run between draws without moving it.
 */
#include <DrawSupport.h>

#include <epoxy/gl.h>

#include <cstring>

namespace gl_test {

// Each corner holds x, y, s, t, so (x1, y1) gets texture coordinates (1, 1) on units 0 to 3. The
// last colour, normal and coordinates remain current afterwards.
void DrawQuad(float x0, float y0, float x1, float y1, const std::array<float, 4>& color)
{
    const float corners[4][4] = {{x0, y0, 0, 0}, {x1, y0, 1, 0}, {x1, y1, 1, 1}, {x0, y1, 0, 1}};
    glBegin(GL_QUADS);
    for (const auto& corner : corners) {
        glColor4f(color[0], color[1], color[2], color[3]);
        glNormal3f(0.0f, 0.0f, 1.0f);
        for (GLenum unit = 0; unit < 4; ++unit)
            glMultiTexCoord2f(GL_TEXTURE0 + unit, corner[2], corner[3]);
        // glVertex3f emits the vertex with the attributes current at that moment, so it comes
        // last.
        glVertex3f(corner[0], corner[1], 0.0f);
    }
    glEnd();
}

bool IsLightEnabled(uint32_t index)
{
    return glIsEnabled(GL_LIGHT0 + index) == GL_TRUE;
}

// Unmatched names read the position, which OpenGL keeps in eye coordinates. Single-valued
// parameters fill only the first element: a cutoff of 180 gives {180, 0, 0, 0}.
std::array<float, 4> GetLight(uint32_t index, const char* name)
{
    GLenum which = GL_POSITION;
    if (std::strcmp(name, "GL_SPOT_EXPONENT") == 0)
        which = GL_SPOT_EXPONENT;
    else if (std::strcmp(name, "GL_SPOT_CUTOFF") == 0)
        which = GL_SPOT_CUTOFF;
    else if (std::strcmp(name, "GL_QUADRATIC_ATTENUATION") == 0)
        which = GL_QUADRATIC_ATTENUATION;
    else if (std::strcmp(name, "GL_DIFFUSE") == 0)
        which = GL_DIFFUSE;
    std::array<float, 4> value{};
    glGetLightfv(GL_LIGHT0 + index, which, value.data());
    return value;
}

int32_t GetMaxLights()
{
    GLint lights = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    return lights;
}

std::array<float, 16> GetTextureMatrix(uint32_t unit)
{
    GLint active = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(GL_TEXTURE0 + unit);
    std::array<float, 16> matrix{};
    glGetFloatv(GL_TEXTURE_MATRIX, matrix.data());
    glActiveTexture(static_cast<GLenum>(active));
    return matrix;
}

// Elements 0 to 13 follow kNames and hold enumerations as floats, which are exact at this size; 14
// and 15 are the RGB and alpha scales.
std::array<float, 16> GetCombiners(uint32_t unit)
{
    static const GLenum kNames[14] = {GL_COMBINE_RGB,    GL_SOURCE0_RGB,    GL_SOURCE1_RGB,    GL_SOURCE2_RGB,
                                      GL_OPERAND0_RGB,   GL_OPERAND1_RGB,   GL_OPERAND2_RGB,   GL_COMBINE_ALPHA,
                                      GL_SOURCE0_ALPHA,  GL_SOURCE1_ALPHA,  GL_SOURCE2_ALPHA,  GL_OPERAND0_ALPHA,
                                      GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA};
    GLint active = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(GL_TEXTURE0 + unit);
    std::array<float, 16> combiners{};
    for (uint32_t i = 0; i < 14; ++i) {
        GLint value = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, kNames[i], &value);
        combiners[i] = static_cast<float>(value);
    }
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_RGB_SCALE, &combiners[14]);
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_ALPHA_SCALE, &combiners[15]);
    glActiveTexture(static_cast<GLenum>(active));
    return combiners;
}

bool IsFragmentProgramEnabled()
{
    return glIsEnabled(GL_FRAGMENT_PROGRAM_ARB) == GL_TRUE;
}

void LoadIdentityTransforms()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace gl_test

/*
 * Puts fixed-function OpenGL into known states for draw tests and reads single states back. The
 * setters change the current context and restore nothing, so an array or light setting left here
 * carries into later draws.
 */
#include <DrawTestSupport.h>

#include <epoxy/gl.h>

#include <cmath>
#include <cstring>

namespace gl_draw_test {

// Identity matrices make vertex coordinates clip coordinates, -1 to 1 across the viewport. The
// scissor box is set, but its test is left as it was.
void PrepareFlatDrawing(int32_t width, int32_t height)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void ClearTo(float red, float green, float blue, float alpha)
{
    glClearColor(red, green, blue, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Texture coordinate arrays belong to a client unit, so the unit is selected first and stays
// selected: after unit 2, GetClientActiveUnit answers 2. Unmatched text asks for the vertex array.
bool IsClientArrayEnabled(const char* array, uint32_t unit)
{
    GLenum name = GL_VERTEX_ARRAY;
    if (std::strcmp(array, "normal") == 0)
        name = GL_NORMAL_ARRAY;
    else if (std::strcmp(array, "color") == 0)
        name = GL_COLOR_ARRAY;
    else if (std::strcmp(array, "texcoord") == 0)
        name = GL_TEXTURE_COORD_ARRAY;
    glClientActiveTexture(GL_TEXTURE0 + unit);
    return glIsEnabled(name) == GL_TRUE;
}

uint32_t GetClientActiveUnit()
{
    GLint unit = GL_TEXTURE0;
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &unit);
    return static_cast<uint32_t>(unit) - GL_TEXTURE0;
}

// OpenGL keeps the pointer, so coords must outlive the draws that read it. The last unit stays
// client-active.
void LeaveTexCoordArraysEnabled(const float* coords, uint32_t units)
{
    for (uint32_t unit = 0; unit < units; ++unit) {
        glClientActiveTexture(GL_TEXTURE0 + unit);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, coords);
    }
}

void LeaveColorArrayEnabled(const uint8_t* colors)
{
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors);
}

void SetUnlit(bool lightingOn)
{
    if (lightingOn) {
        glEnable(GL_LIGHTING);
        for (GLenum light = GL_LIGHT0; light < GL_LIGHT0 + 8; ++light)
            glDisable(light);
        // The default ambient of 0.2 would still light a default material to 0.2 * 0.2 = 0.04 with
        // all lights off.
        const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    } else {
        glDisable(GL_LIGHTING);
    }
}

float GetPointSize()
{
    GLfloat size = 0.0f;
    glGetFloatv(GL_POINT_SIZE, &size);
    return size;
}

float GetCurrentNormalLength()
{
    GLfloat normal[4] = {};
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    return std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
}

const char* GetMatrixModeName()
{
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    return mode == GL_MODELVIEW ? "GL_MODELVIEW" : mode == GL_PROJECTION ? "GL_PROJECTION" : "other";
}

} // namespace gl_draw_test

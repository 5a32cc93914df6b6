/*
 * Uploads six pictures as textures and draws them on a cube around the eye with fixed-function
 * OpenGL, which needs a compatibility context. The upload and each frame's drawing run inside a
 * SavedBindings scope, whose constructor records the caller's state and whose destructor puts it
 * back. The texture names are made once, used by every frame and deleted with the object, all on
 * the same context. A frame is swapped after its scope has closed.
 */
#include "PlainPanorama.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>

namespace demo_bench {

struct PlainPanorama::Textures {
    std::array<GLuint, 6> names{};
};

namespace {

// The corners of each face, seen from inside the cube, counter-clockwise
// from the bottom left, in the order of the faces given.
constexpr float kCorners[6][4][3] = {
    {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}}, // front (-z)
    {{1, -1, 1}, {-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}},     // back (+z)
    {{-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}}, // left (-x)
    {{1, -1, -1}, {1, -1, 1}, {1, 1, 1}, {1, 1, -1}},     // right (+x)
    {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},     // top (+y)
    {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}}, // bottom (-y)
};
// The pictures' top row comes first: v runs down the face.
constexpr float kTexCoords[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

// What the engine may hold bound, put back after the plain frame.
struct SavedBindings {
    GLint program = 0, vertexArray = 0, arrayBuffer = 0, elementBuffer = 0, framebuffer = 0, activeTexture = 0,
          texture = 0;

    SavedBindings()
    {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // Unit 0 is made active before its texture is read and before the pushes: the texture
        // matrix stack belongs to the active unit, and glPopAttrib brings back the unit active at
        // the push.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
    }
    ~SavedBindings()
    {
        // The matrices are popped before glPopAttrib, which restores the caller's matrix mode that
        // these calls change.
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopClientAttrib();
        glPopAttrib();
        // glPopAttrib has left unit 0 active, so its texture goes back before the caller's unit is
        // selected.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        // The element buffer binding is part of the vertex array, so the array comes first.
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(elementBuffer));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glUseProgram(static_cast<GLuint>(program));
    }
    SavedBindings(const SavedBindings&) = delete;
    SavedBindings& operator=(const SavedBindings&) = delete;
};

} // namespace

PlainPanorama::PlainPanorama(const std::array<std::vector<uint32_t>, 6>& faces, uint32_t size)
    : m_Textures(std::make_unique<Textures>())
{
    const SavedBindings saved;
    glGenTextures(6, m_Textures->names.data());
    const GLsizei side = static_cast<GLsizei>(size);
    for (size_t face = 0; face < faces.size(); ++face) {
        glBindTexture(GL_TEXTURE_2D, m_Textures->names[face]);
        // The default minifying filter wants mipmaps; with this single level the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // 0xAARRGGBB words are B, G, R, A bytes in memory.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_BGRA, GL_UNSIGNED_BYTE, faces[face].data());
    }
}

PlainPanorama::~PlainPanorama()
{
    glDeleteTextures(6, m_Textures->names.data());
}

void PlainPanorama::DrawFrame(float yawDegrees, float fovDegrees)
{
    {
        const SavedBindings saved;
        glUseProgram(0);
        // Array 0 is bound first, so that clearing the element buffer binding does not alter the
        // caller's vertex array.
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_LIGHTING);
        // The scissor and the write masks below limit glClear too, not only the drawing.
        glDisable(GL_SCISSOR_TEST);
        // From inside a cube no face hides another, so the faces need no depth test.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        const double aspect = viewport[3] > 0 ? double(viewport[2]) / double(viewport[3]) : 1.0;
        // The factor turns the full field into half its angle in radians: 70 degrees gives tan 35°
        // = 0.700, so top is 0.070 and, at 1024x768, the right edge 0.093. The cube's corners,
        // 1.73 away, lie between the planes at 0.1 and 10.
        const double top = 0.1 * std::tan(double(fovDegrees) * 3.14159265358979 / 360.0);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-top * aspect, top * aspect, -top, top, 0.1, 10.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Turning the cube by a positive yaw turns the eye to the right: at 90 the right face
        // stands ahead.
        glRotatef(yawDegrees, 0.0f, 1.0f, 0.0f);
        for (size_t face = 0; face < 6; ++face) {
            glBindTexture(GL_TEXTURE_2D, m_Textures->names[face]);
            glBegin(GL_QUADS);
            for (size_t corner = 0; corner < 4; ++corner) {
                glTexCoord2fv(kTexCoords[corner]);
                glVertex3fv(kCorners[face][corner]);
            }
            glEnd();
        }
    }
    SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
}

void PlainPanorama::Finish()
{
    glFinish();
}

} // namespace demo_bench

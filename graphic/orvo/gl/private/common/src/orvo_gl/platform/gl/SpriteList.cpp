/*
 * Draws a list of sprites as OpenGL quads, four vertices to a sprite, from client arrays held in
 * the body. Update passes the sprite data on to the body, and Render has the body build its
 * vertices from the current transform state before binding and drawing them. OpenGL is given plain
 * addresses into the body's arrays, so these must not be resized between binding and the draw
 * call.
 */
#include <orvo_gl/SpriteListBody.h>
#include <orvo_gl/TransformState.h>
#include <orvo_gl/platform/gl/ClientArrays.h>

#include <epoxy/gl.h>

namespace orvo_api {

SpriteList::SpriteList() : m_body(new Body) {}

SpriteList::~SpriteList()
{
    delete m_body;
}

void SpriteList::Update(uint32_t spriteCount, orvo::ArrayVertexPos* positions, orvo::ArrayVertexColor* emitted,
                        orvo::ArrayVertexColor* diffuse, orvo::ArraySpriteInfo* spriteInfo, float width, float height,
                        bool rotation, const bool* texCoordEnabled, uint32_t sortMode, bool cylindricalBillboarding)
{
    m_body->Update(spriteCount, positions, emitted, diffuse, spriteInfo, width, height, rotation, texCoordEnabled,
                   sortMode, cylindricalBillboarding);
    // The count comes from the body after its own update, not from the argument, so the two agree
    // on the number the body settled on.
    m_spriteCount = m_body->spriteCount;
    m_sortMode = sortMode;
}

void SpriteList::SetSortMode(uint32_t mode)
{
    m_sortMode = mode;
    m_body->sortMode = mode;
    // Mode and flag are set together, so the body is not left with a new mode and the flag of the
    // one before.
    m_body->sortEnabled = Body::SortsIn(mode);
}

void SpriteList::Render(bool setStreams, bool restoreStates)
{
    using namespace gl_draw;
    Body& body = *m_body;
    const uint32_t vertexCount = body.spriteCount * 4;
    if (setStreams) {
        body.Build(*TransformState::GetSingletonInstance());
        const GLArrayRecord positions{.components = 3, .type = GL_FLOAT, .stride = 0, .address = body.vertices.data()};
        BindPositions(positions);
        const GLArrayRecord colors{.components = 4, .type = GL_UNSIGNED_BYTE, .stride = 0, .address = body.vertexColors.data()};
        BindColors(body.vertexColors.empty() ? nullptr : &colors, body.colorIsEmissive);

        // Units 0 and 1 read the two corner sets; no other unit may keep an
        // array of an earlier draw.
        const Device::Body* device = CurrentDevice();
        // Without a current device the count is 0 and the coordinate arrays stay as they are.
        const int32_t units = device ? device->textureUnitCount : 0;
        for (int32_t unit = 0; unit < units; ++unit) {
            glClientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            if (unit < 2) {
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glTexCoordPointer(2, GL_FLOAT, 0, body.texCoordSets[unit].data());
            } else {
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            }
        }
        DisableNormals();
    }
    // Never built, the arrays bound are another draw's.
    if (vertexCount > 0 && body.built) {
        // With an order, the quads are taken through its indices, so 3 sprites read 12 of them;
        // without one, the vertices are drawn as stored.
        if (const uint32_t* order = body.GetDrawOrder())
            glDrawElements(GL_QUADS, static_cast<GLsizei>(vertexCount), GL_UNSIGNED_INT, order);
        else
            glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vertexCount));
    }
    RestoreColors(restoreStates && !body.vertexColors.empty(), true);
}

} // namespace orvo_api

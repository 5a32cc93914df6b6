#include <orvo_gl/PrimitiveBody.h>
#include <orvo_gl/TransformState.h>
#include <orvo_gl/platform/gl/ClientArrays.h>

#include <orvo/Array.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <array>

namespace orvo_api {

namespace {

// The sprites whose two corners the positions hold.
uint32_t SpriteCountOf(uint32_t vertexCount, const orvo::ArrayVertexPos* positions)
{
    const uint32_t available = positions ? positions->GetNumberOfElements() : 0;
    return std::min(vertexCount, available) / 2;
}

// Each sprite's rectangle at z = 0 from its corners A and B: A, (B.x, A.y),
// B, (A.x, B.y).
orvo::ArrayVertexPos* MakeQuads(uint32_t sprites, const orvo::ArrayVertexPos* corners)
{
    if (sprites == 0)
        return nullptr;
    orvo::ArrayVertexPos* quads = orvo::ArrayVertexPos::Create(sprites * 4, nullptr);
    oxa::Vector3* out = nullptr;
    quads->ModifyBegin(out);
    const oxa::Vector3* in = corners->GetArray();
    for (uint32_t i = 0; out && i < sprites; ++i) {
        const oxa::Vector3& a = in[2 * i];
        const oxa::Vector3& b = in[2 * i + 1];
        out[4 * i + 0].Set(a.x, a.y, 0.0f);
        out[4 * i + 1].Set(b.x, a.y, 0.0f);
        out[4 * i + 2].Set(b.x, b.y, 0.0f);
        out[4 * i + 3].Set(a.x, b.y, 0.0f);
    }
    quads->ModifyEnd();
    return quads;
}

// The same corners for texture coordinates: (ua, va), (ub, va), (ub, vb), (ua, vb).
orvo::ArrayVertexTexCoord* MakeQuadCoords(uint32_t sprites, const orvo::ArrayVertexTexCoord* corners)
{
    if (sprites == 0 || !corners)
        return nullptr;
    // Coordinates missing for a sprite show the whole texture.
    const uint32_t given = corners->GetNumberOfElements() / 2;
    orvo::ArrayVertexTexCoord* quads = orvo::ArrayVertexTexCoord::Create(sprites * 4, nullptr);
    oxa::Vector2* out = nullptr;
    quads->ModifyBegin(out);
    const oxa::Vector2* in = corners->GetArray();
    for (uint32_t i = 0; out && i < sprites; ++i) {
        const oxa::Vector2 a = i < given ? in[2 * i] : oxa::Vector2(0.0f, 0.0f);
        const oxa::Vector2 b = i < given ? in[2 * i + 1] : oxa::Vector2(1.0f, 1.0f);
        out[4 * i + 0] = oxa::Vector2(a.x, a.y);
        out[4 * i + 1] = oxa::Vector2(b.x, a.y);
        out[4 * i + 2] = oxa::Vector2(b.x, b.y);
        out[4 * i + 3] = oxa::Vector2(a.x, b.y);
    }
    quads->ModifyEnd();
    return quads;
}

// Sprite i's colour (entry i of the source) on its four vertices; white past
// the source's end.
orvo::ArrayVertexColor* MakeQuadColors(uint32_t sprites, const orvo::ArrayVertexColor* colors)
{
    if (sprites == 0 || !colors)
        return nullptr;
    orvo::ArrayVertexColor* quads = orvo::ArrayVertexColor::Create(sprites * 4, nullptr);
    oxa::ColorPacked* out = nullptr;
    quads->ModifyBegin(out);
    const uint32_t given = colors->GetNumberOfElements();
    for (uint32_t i = 0; out && i < sprites; ++i)
        for (uint32_t k = 0; k < 4; ++k)
            out[4 * i + k] = i < given ? colors->GetArray()[i] : oxa::ColorPacked(0xFFFFFFFFu);
    quads->ModifyEnd();
    return quads;
}

// The unit square, y up or y down, from the near plane -0.01 to the far 10,
// in OpenGL's column-major order: glOrtho(0, 1, bottom, top, -0.01, 10).
void UnitSquareProjection(float bottom, float top, float* out)
{
    const float nearPlane = -0.01f;
    const float farPlane = 10.0f;
    for (int i = 0; i < 16; ++i)
        out[i] = 0.0f;
    out[0] = 2.0f;
    out[5] = 2.0f / (top - bottom);
    out[10] = -2.0f / (farPlane - nearPlane);
    out[12] = -1.0f;
    out[13] = -(top + bottom) / (top - bottom);
    out[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    out[15] = 1.0f;
}

} // namespace

SpriteList2D::SpriteList2D(uint32_t vertexCount, orvo::ArrayVertexPos* positions, orvo::ArrayVertexColor* emitted,
                           orvo::ArrayVertexColor* diffuse, orvo::ArrayVertexTexCoord* texCoords)
    : PrimitiveArrays(
          MakeQuads(SpriteCountOf(vertexCount, positions), positions),
          nullptr,
          // One colour array is drawn: the diffuse one when given; given
          // emitted colours make it feed the emissive material colour.
          emitted ? MakeQuadColors(SpriteCountOf(vertexCount, positions), diffuse ? diffuse : emitted) : nullptr,
          emitted ? nullptr : MakeQuadColors(SpriteCountOf(vertexCount, positions), diffuse),
          std::array<orvo::ArrayVertexTexCoord*, kTexCoordSets>{
              MakeQuadCoords(SpriteCountOf(vertexCount, positions), texCoords)}
              .data(),
          nullptr, nullptr, nullptr),
      m_vertexCount(SpriteCountOf(vertexCount, positions) * 4)
{
}

void SpriteList2D::Render(bool setStreams, bool restoreStates)
{
    using namespace gl_draw;
    static float s_screenProjection[16];
    static float s_screenProjectionFlipped[16];
    static const bool s_projections = [] {
        UnitSquareProjection(0.0f, 1.0f, s_screenProjection);
        UnitSquareProjection(1.0f, 0.0f, s_screenProjectionFlipped);
        return true;
    }();
    (void)s_projections;

    // The draw sets its states itself, outside the frame's shadow.
    const UntrustedDraws untrusted(CurrentDevice());
    const orvo::ArrayVertexColor* colors = m_diffuse ? m_diffuse.Get() : m_emitted.Get();
    if (setStreams) {
        if (!colors) {
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            glDisableClientState(GL_COLOR_ARRAY);
        } else {
            BindColors(GLRecordOf(colors), m_emitted != nullptr);
        }
    }

    const TransformState& state = *TransformState::GetSingletonInstance();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadMatrixf(state.m_flipY ? s_screenProjectionFlipped : s_screenProjection);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    oxa::Matrix44 placement = state.m_engineToUser * state.m_world * state.m_userToEngine;
    placement.Transpose();
    glLoadMatrixf(placement.m);

    const Device::Body* device = CurrentDevice();
    const uint32_t last = device ? device->lastTextureUnit : 0;
    const GLArrayRecord* positions = GLRecordOf(m_positions.Get());
    const uint32_t count = std::min(m_vertexCount, m_body->vertexLimit);
    // Drawn from the client arrays every time, never recorded into a display
    // list: the game's screen lists (its text above all) are compiled anew far more
    // often than they are drawn unchanged, and every recording pins a copy of
    // its vertices in the driver's list store for as long as the context
    // lives; a few quads cost less to send again than that memory.
    if (positions && count > 0) {
        // Every unit up to the last one used reads the sprites' coordinates.
        const GLArrayRecord* coords = GLRecordOf(m_texCoords[0].Get());
        const int32_t units = device ? device->textureUnitCount : 0;
        for (int32_t unit = 0; unit < units; ++unit) {
            glClientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            if (coords && static_cast<uint32_t>(unit) <= last) {
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glTexCoordPointer(coords->components, coords->type, coords->stride, coords->address);
            } else {
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            }
        }
        DisableNormals();
        BindPositions(*positions);
        glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(count));
    }

    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // Model-view loads that follow expect their own mode selected.
    glMatrixMode(GL_MODELVIEW);
    if (restoreStates && colors)
        glDisable(GL_COLOR_MATERIAL);
}

} // namespace orvo_api

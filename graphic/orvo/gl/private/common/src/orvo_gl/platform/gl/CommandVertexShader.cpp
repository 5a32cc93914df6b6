#include <orvo_gl/DeviceBody.h>
#include <orvo_gl/Lights.h>
#include <orvo_gl/TextureBody.h>
#include <orvo_gl/TransformState.h>
#include <orvo_gl/platform/gl/ClientArrays.h>
#include <orvo_gl/platform/gl/SettledReplay.h>
#include <orvo_gl/platform/gl/TextureUnit.h>

#include <orvo_api/Commands.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace orvo_api {

namespace {

using Body = Device::Body;

void SetRow(oxa::Matrix44& m, int row, float a, float b, float c, float d)
{
    m(row, 0) = a;
    m(row, 1) = b;
    m(row, 2) = c;
    m(row, 3) = d;
}

void CopyRow(oxa::Matrix44& m, int to, int from)
{
    for (int column = 0; column < 4; ++column)
        m(to, column) = m(from, column);
}

// Whether the stage samples a rectangle texture, whose coordinates are in
// texels; its size then.
bool RectangleTexture(const CommandStage* stage, float& width, float& height)
{
    const orvo::Texture* texture = stage ? stage->GetTexture() : nullptr;
    if (!texture || stage->GetCubeTexture())
        return false;
    const Texture* implementation = texture->GetImpTexture();
    if (!implementation || implementation->GetBody().target != GL_TEXTURE_RECTANGLE)
        return false;
    width = implementation->GetBody().width;
    height = implementation->GetBody().height;
    return true;
}

// The texture matrix of a registered unit: the stage's coordinate transform
// cut to the coordinates its type produces, the projective divide moved into
// q, and for a rectangle texture scaled to texels.
oxa::Matrix44 TextureMatrix(const oxa::Matrix44& transform, bool identityTransform, orvo::_TEXCOORDTYPE type,
                            bool projected, const CommandStage* stage)
{
    float width = 1.0f;
    float height = 1.0f;
    const bool normalised = !RectangleTexture(stage, width, height);
    oxa::Matrix44 m = oxa::Matrix44::Identity;
    if (!identityTransform) {
        m = transform;
        switch (type) {
        case orvo::TEXCOORDTYPE_COUNT1:
            SetRow(m, 1, 0, 0, 0, 0);
            SetRow(m, 2, 0, 0, 0, 0);
            SetRow(m, 3, 0, 0, 0, 1);
            break;
        case orvo::TEXCOORDTYPE_COUNT2:
            SetRow(m, 2, 0, 0, 0, 0);
            SetRow(m, 3, 0, 0, 0, 1);
            break;
        case orvo::TEXCOORDTYPE_COUNT3:
            SetRow(m, 3, 0, 0, 0, 1);
            break;
        default:
            break;
        }
        if (projected && type == orvo::TEXCOORDTYPE_COUNT3) {
            CopyRow(m, 3, 2);
            SetRow(m, 2, 0, 0, 0, 0);
        } else if (projected && type == orvo::TEXCOORDTYPE_COUNT2) {
            CopyRow(m, 3, 1);
            SetRow(m, 1, 0, 0, 0, 0);
        }
    }
    if (!normalised) {
        for (int column = 0; column < 4; ++column) {
            m(0, column) *= width;
            m(1, column) *= height;
        }
    }
    return m;
}

// Whether two matrices hold the same values, bit for bit: loading either
// gives OpenGL the same state.
bool SameBits(const oxa::Matrix44& a, const oxa::Matrix44& b) { return std::memcmp(a.m, b.m, sizeof(a.m)) == 0; }

// The work a replay does only after a change, or for the rarer kinds of
// vertex processing, lies out of line: a frame of many small draws runs
// through Execute once a draw, after OpenGL's own draw code has pushed it out
// of the instruction cache, so the fewer lines its common path spans, the
// fewer it fetches again.

// The primitives skin on the processor: the model-view holds the view, and
// the next task without skinning loads its own again.
[[gnu::noinline, gnu::cold]] void ApplySkinnedModelView(Body& body, TransformState& transform,
                                                        const std::vector<oxa::Matrix44>& palette)
{
    body.skinningActive = true;
    body.skinningPalette = &palette;
    orvo_gl::LoadMatrix(transform.m_view);
    transform.m_modelViewDirty = true;
}

// The other stacks are chosen only when something is loaded into them:
// each change of stack is a call OpenGL pays for on every task.
[[gnu::noinline, gnu::cold]] void LoadProjection(TransformState& transform)
{
    glMatrixMode(GL_PROJECTION);
    transform.ApplyProjection();
    glMatrixMode(GL_MODELVIEW);
}

[[gnu::noinline, gnu::cold]] void SendMaterial(Body& body, const CommandVertexShader& command)
{
    using Which = CommandVertexShader::MaterialColor;
    gl_draw::SettleColors(body);
    const oxa::Color* emittedPtr = command.GetMaterialEmittedPtr();
    const oxa::Color emitted = emittedPtr ? *emittedPtr : command.GetMaterial(Which::MATERIAL_EMISSIVE);
    auto send = [](GLenum name, const oxa::Color& c) {
        const GLfloat value[4] = {c.r, c.g, c.b, c.a};
        glMaterialfv(GL_FRONT_AND_BACK, name, value);
    };
    send(GL_AMBIENT, command.GetMaterial(Which::MATERIAL_AMBIENT));
    send(GL_DIFFUSE, command.GetMaterial(Which::MATERIAL_DIFFUSE));
    send(GL_SPECULAR, command.GetMaterial(Which::MATERIAL_SPECULAR));
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, command.GetMaterialSpecularExponent());
    send(GL_EMISSION, emitted);
}

// Loads the unit's texture matrix (the unit's own stage's transform, or the
// identity for an unregistered unit) unless the unit holds it already; the
// texture stack is selected on the first load.
[[gnu::noinline]] void LoadUnitMatrix(Body& body, uint32_t unit, const oxa::Matrix44* transform,
                                      bool identityTransform, orvo::_TEXCOORDTYPE type, bool projected,
                                      const CommandStage* stage, bool& textureStack)
{
    Body::TextureUnitCache& cache = body.textureUnits[unit];
    const oxa::Matrix44 m = transform ? TextureMatrix(*transform, identityTransform, type, projected, stage)
                                      : oxa::Matrix44::Identity;
    // A load marks OpenGL's texture state changed, which it then validates
    // again at the next draw: the same matrix is not loaded twice.
    if (cache.textureMatrixKnown && SameBits(cache.textureMatrix, m))
        return;
    gl_draw::SelectTextureUnit(body, unit);
    if (!textureStack) {
        glMatrixMode(GL_TEXTURE);
        textureStack = true;
    }
    if (m == oxa::Matrix44::Identity)
        glLoadIdentity();
    else
        orvo_gl::LoadMatrix(m);
    cache.textureMatrix = m;
    cache.textureMatrixKnown = true;
    if (SameBits(m, oxa::Matrix44::Identity))
        body.identityTextureMatrices |= 1u << unit;
    else
        body.identityTextureMatrices &= ~(1u << unit);
}

} // namespace

[[gnu::hot]] void CommandVertexShader::Execute(Device* device)
{
    Body& body = device->GetBody();
    if (settled::VertexCommand(body, *this))
        return;
    TransformState& transform = *TransformState::GetSingletonInstance();
    // Within a frame the back end leaves the model-view stack selected, so
    // only the frame's first vertex command needs to select it.
    DrawShadow& shadow = body.shadow;
    if (!shadow.trusted || !shadow.modelViewSelected) [[unlikely]] {
        glMatrixMode(GL_MODELVIEW);
        shadow.modelViewSelected = shadow.trusted;
    }
    // Tasks of one frame mostly share their world matrix: the model-view is
    // only loaded again when it changed (the camera marks its own changes).
    if (!SameBits(transform.m_world, m_world)) {
        transform.m_world = m_world;
        transform.m_modelViewDirty = true;
    }
    if (!m_skinning.empty()) [[unlikely]] {
        ApplySkinnedModelView(body, transform, m_skinning);
    } else {
        transform.ApplyModelView();
        body.skinningActive = false;
        body.skinningPalette = nullptr;
    }
    if (transform.m_projectionDirty) [[unlikely]]
        LoadProjection(transform);
    if (m_materialUsed) [[unlikely]]
        SendMaterial(body, *this);

    bool textureStack = false;
    const bool constantUsed = m_constantColorChanged || m_constantColorPtr;
    GLfloat constantValue[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (constantUsed) [[unlikely]] {
        const oxa::Color constant(GetConstantColor());
        constantValue[0] = constant.r;
        constantValue[1] = constant.g;
        constantValue[2] = constant.b;
        constantValue[3] = constant.a;
    }
    const uint32_t units = std::min(static_cast<uint32_t>(body.textureUnitCount), Body::kUnitCount);
    // The units past the last stage entry are not registered: without a
    // constant to send, those whose matrix is known to be the identity need
    // nothing but their coordinate set cleared.
    uint32_t end = units;
    if (!constantUsed) {
        const uint32_t first = static_cast<uint32_t>(std::min<std::size_t>(m_stages.size(), units));
        const uint32_t tail = units > first ? ((1u << (units - first)) - 1u) << first : 0u;
        // Only the units of the tail that still have a set are cleared.
        for (uint32_t left = body.coordinateUnits & tail; left != 0; left &= left - 1)
            body.SetCoordinateSet(static_cast<uint32_t>(__builtin_ctz(left)), Body::kUnset);
        if ((body.identityTextureMatrices & tail) == tail)
            end = first;
    }
    for (uint32_t unit = 0; unit < end; ++unit) {
        if (constantUsed) [[unlikely]] {
            gl_draw::SelectTextureUnit(body, unit);
            glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constantValue);
        }
        const bool registered = IsStageRegistered(unit);
        if (!registered)
            body.SetCoordinateSet(unit, Body::kUnset);
        const StageEntry* entry = registered ? &m_stages[unit] : nullptr;
        // Most units want the identity they already hold: an unused unit,
        // or a stage without a transform over a texture in normalised
        // coordinates. That needs no matrix built nor compared.
        if (body.identityTextureMatrices & (1u << unit)) {
            float width = 0.0f;
            float height = 0.0f;
            if (!entry || (entry->m_identity && !RectangleTexture(entry->m_stage, width, height)))
                continue;
        }
        if (entry)
            LoadUnitMatrix(body, unit, &entry->m_matrix, entry->m_identity, entry->m_type, entry->m_projected,
                           entry->m_stage, textureStack);
        else
            LoadUnitMatrix(body, unit, nullptr, true, orvo::TEXCOORDTYPE_DISABLE, false, nullptr, textureStack);
    }
    if (textureStack) [[unlikely]]
        glMatrixMode(GL_MODELVIEW);
    m_changed = false;
}

orvo::CommandImp* CommandVertexShader::Clone(orvo::EnumCloneType) const
{
    CommandVertexShader* copy = new CommandVertexShader(*this);
    if (copy) {
        // The copy's stages register again when its list is compiled.
        for (StageEntry& entry : copy->m_stages) {
            entry.m_used = false;
            entry.m_stage = nullptr;
        }
        copy->m_skinning.clear();
    }
    return copy;
}

void CommandVertexShader::SetTexCoordMatrix(const oxa::Matrix44& matrix, uint32_t stage)
{
    if (stage >= Body::kUnitCount)
        return;
    if (stage >= m_stages.size())
        m_stages.resize(stage + 1);
    m_stages[stage].m_matrix = matrix;
    m_stages[stage].m_identity = !(matrix != oxa::Matrix44::Identity);
}

void CommandVertexShader::RegisterStage(CommandStage* stage)
{
    const uint32_t index = stage->GetStageIndex();
    if (index >= Body::kUnitCount)
        return;
    if (index >= m_stages.size())
        m_stages.resize(index + 1);
    StageEntry& entry = m_stages[index];
    entry.m_used = true;
    entry.m_stage = stage;
    entry.m_type = stage->GetTexCoordType();
    entry.m_projected = stage->IsTexCoordProjected();
}

void CommandVertexShader::SetSkinningPaletteSize(uint32_t count)
{
    // Never shrinks: a palette the primitives hold stays valid.
    if (m_skinning.size() < count)
        m_skinning.resize(count, oxa::Matrix44::Identity);
}

void CommandVertexShader::SetSkinningMatrices(const oxa::Matrix44* matrices, uint32_t count)
{
    // The task may have more bones than when the palette was sized.
    SetSkinningPaletteSize(count);
    for (uint32_t i = 0; i < count; ++i)
        m_skinning[i] = matrices[i];
}

// A material set on the command is sent with it from then on.
void CommandVertexShader::MaterialChanged()
{
    m_materialUsed = true;
}

} // namespace orvo_api

#pragma once

// The settled replay of the commonest commands: a vertex command, a texture
// stage and the draw of an indexed triangle list whose states OpenGL holds
// already, as the tasks after the first of a frame of many small draws find
// them. Each function makes exactly the calls and leaves exactly the caches
// its command's full execution would, or does nothing and returns false when
// anything differs, and the full execution runs. The commands' own Execute
// and the command list's flat replay (ListReplay.cpp) both try these first,
// so the two cannot drift apart.

#include <orvo_gl/DeviceBody.h>
#include <orvo_gl/Lights.h>
#include <orvo_gl/PostProcess.h>
#include <orvo_gl/PrimitiveBody.h>
#include <orvo_gl/TextureBody.h>
#include <orvo_gl/TransformState.h>
#include <orvo_gl/platform/gl/ClientArrays.h>
#include <orvo_gl/platform/sdl/WindowSystem.h>

#include <orvo/RenderStateCache.h>
#include <orvo_api/Commands.h>
#include <orvo_api/Primitives.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace orvo_api::settled {

// The sampler parameters (S, T, magnification, minification) of a stage's
// address modes and filters over a texture with or without mipmaps.
inline GLint AddressMode(orvo::_TEXTUREADDRESSMODE mode)
{
    switch (mode) {
    case orvo::TEXTUREADDRESSMODE_MIRROR:
    case orvo::TEXTUREADDRESSMODE_MIRRORONCE:
        return GL_MIRRORED_REPEAT;
    case orvo::TEXTUREADDRESSMODE_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case orvo::TEXTUREADDRESSMODE_BORDER:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

inline GLint FilterType(orvo::_TEXTUREFILTERTYPE filter)
{
    return filter == orvo::TEXTUREFILTERTYPE_NONE || filter == orvo::TEXTUREFILTERTYPE_POINT ? GL_NEAREST : GL_LINEAR;
}

inline GLint MinMipFilter(orvo::_TEXTUREFILTERTYPE min, orvo::_TEXTUREFILTERTYPE mip)
{
    switch (min) {
    case orvo::TEXTUREFILTERTYPE_POINT:
        return mip == orvo::TEXTUREFILTERTYPE_NONE    ? GL_NEAREST
               : mip == orvo::TEXTUREFILTERTYPE_POINT ? GL_NEAREST_MIPMAP_NEAREST
                                                      : GL_NEAREST_MIPMAP_LINEAR;
    case orvo::TEXTUREFILTERTYPE_LINEAR:
        return mip == orvo::TEXTUREFILTERTYPE_NONE    ? GL_LINEAR
               : mip == orvo::TEXTUREFILTERTYPE_POINT ? GL_LINEAR_MIPMAP_NEAREST
                                                      : GL_LINEAR_MIPMAP_LINEAR;
    case orvo::TEXTUREFILTERTYPE_NONE:
        return GL_LINEAR;
    default:
        return GL_LINEAR_MIPMAP_LINEAR;
    }
}

inline void SamplerParameters(const orvo::_TEXTUREADDRESSMODE (&modes)[3], const orvo::_TEXTUREFILTERTYPE (&filters)[3],
                              bool mipmapped, GLint (&parameters)[4])
{
    parameters[0] = AddressMode(modes[0]);
    parameters[1] = AddressMode(modes[1]);
    parameters[2] = FilterType(filters[orvo::TEXTURE_FILTER_MAG]);
    parameters[3] = mipmapped ? MinMipFilter(filters[orvo::TEXTURE_FILTER_MIN], filters[orvo::TEXTURE_FILTER_MIP])
                              : FilterType(filters[orvo::TEXTURE_FILTER_MIN]);
}

// The commands' and the draw object's fields (protected members of the
// contract shared with the other back ends).
struct VertexFields : CommandVertexShader {
    static auto& Changed(CommandVertexShader& c) { return c.*&VertexFields::m_changed; }
    static auto& World(CommandVertexShader& c) { return c.*&VertexFields::m_world; }
    static auto& Stages(CommandVertexShader& c) { return c.*&VertexFields::m_stages; }
    static auto& Skinning(CommandVertexShader& c) { return c.*&VertexFields::m_skinning; }
    static bool MaterialUsed(CommandVertexShader& c) { return c.*&VertexFields::m_materialUsed; }
    static bool ConstantUsed(CommandVertexShader& c)
    {
        return c.*&VertexFields::m_constantColorChanged || c.*&VertexFields::m_constantColorPtr;
    }
};

struct StageFields : CommandStage {
    static uint32_t Unit(CommandStage& c) { return c.*&StageFields::m_stage; }
    static auto& Changed(CommandStage& c) { return c.*&StageFields::m_changed; }
    static auto& BumpChanged(CommandStage& c) { return c.*&StageFields::m_bumpChanged; }
    static uint64_t CombinerKey(CommandStage& c) { return c.*&StageFields::m_combinerKey; }
    static bool SendsConstant(CommandStage& c)
    {
        return c.*&StageFields::m_constantColorSet && c.*&StageFields::m_readsStageConstant;
    }
    static bool LastStage(CommandStage& c) { return c.*&StageFields::m_lastStage; }
    static bool HasCube(CommandStage& c) { return (c.*&StageFields::m_cubeTexture) != nullptr; }
    static orvo::Texture* TextureOf(CommandStage& c) { return (c.*&StageFields::m_texture).Get(); }
    static auto& AddressModes(CommandStage& c) { return c.*&StageFields::m_addressModes; }
    static auto& Filters(CommandStage& c) { return c.*&StageFields::m_filters; }
    static uint32_t TexCoordIndex(CommandStage& c) { return c.*&StageFields::m_texCoordIndex; }
    static uint32_t TexCoordMode(CommandStage& c) { return c.*&StageFields::m_texCoordMode; }
    static bool ReadsTexture(CommandStage& c) { return c.*&StageFields::m_readsTexture; }
    static bool PassesThrough(CommandStage& c) { return c.*&StageFields::m_passesThrough; }
};

struct ArrayFields : PrimitiveArrays {
    static PrimitiveArrays::Body* BodyOf(PrimitiveArrays& p) { return p.*&ArrayFields::m_body; }
};

struct TriangleListFields : IndexedTriangleList {
    static uint32_t IndexCount(IndexedTriangleList& p) { return p.*&TriangleListFields::m_indexCount; }
};

// Clears a command's flag, writing only when it is set: a frame of many
// draws that leaves every command as it found it then dirties none of their
// lines, and the memory they share is not written back.
inline void ClearFlag(bool& flag)
{
    if (flag) [[unlikely]]
        flag = false;
}

// A vertex command of one stage without a transform, or of none (a pass
// of the vertex colour alone), no skinning, material or constant colour,
// under the projection OpenGL holds and the model-view it holds or, for a
// task of another world matrix, loads.
[[gnu::always_inline]] inline bool VertexCommand(Device::Body& body, CommandVertexShader& command)
{
    using Fields = VertexFields;
    TransformState& transform = *TransformState::GetSingletonInstance();
    const DrawShadow& shadow = body.shadow;
    const auto& stages = Fields::Stages(command);
    const std::size_t stageCount = stages.size();
    if (!shadow.trusted || !shadow.modelViewSelected || transform.m_modelViewDirty || transform.m_projectionDirty ||
        !Fields::Skinning(command).empty() || Fields::MaterialUsed(command) || Fields::ConstantUsed(command) ||
        stageCount > 1 || (stageCount == 1 && (!stages[0].m_used || !stages[0].m_identity)))
        return false;
    // The units past the stages have no coordinate set and hold the
    // identity; unit 0 of a stage holds the identity and its stage samples no
    // rectangle texture.
    const uint32_t units = std::min(static_cast<uint32_t>(body.textureUnitCount), Device::Body::kUnitCount);
    const uint32_t first = static_cast<uint32_t>(std::min<std::size_t>(stageCount, units));
    const uint32_t tail = units > first ? ((1u << (units - first)) - 1u) << first : 0u;
    if ((body.coordinateUnits & tail) != 0 || (body.identityTextureMatrices & tail) != tail)
        return false;
    if (stageCount == 1) {
        if (!(body.identityTextureMatrices & 1u))
            return false;
        if (const CommandStage* stage = stages[0].m_stage) {
            const orvo::Texture* texture = stage->GetTexture();
            const Texture* implementation = texture && !stage->GetCubeTexture() ? texture->GetImpTexture() : nullptr;
            if (implementation && implementation->GetBody().target == GL_TEXTURE_RECTANGLE)
                return false;
        }
    }
    const oxa::Matrix44& world = Fields::World(command);
    if (std::memcmp(transform.m_world.m, world.m, sizeof(transform.m_world.m)) != 0) {
        transform.m_world = world;
        transform.m_modelViewDirty = true;
        transform.ApplyModelView();
    }
    body.skinningActive = false;
    body.skinningPalette = nullptr;
    ClearFlag(Fields::Changed(command));
    return true;
}

// A stage on the active unit whose combiners, texture (bound, of a context
// still current), sampler parameters, target and coordinate generation the
// unit holds; or a stage passing its input through on a unit that textures
// nothing already.
[[gnu::always_inline]] inline bool StageCommand(Device::Body& body, CommandStage& command)
{
    using Fields = StageFields;
    const uint32_t unit = Fields::Unit(command);
    if (unit >= Device::Body::kUnitCount || body.activeTextureUnit != unit || Fields::Changed(command))
        return false;
    Device::Body::TextureUnitCache& cache = body.textureUnits[unit];
    const uint64_t key = Fields::CombinerKey(command);
    if (key == Device::Body::kNoCombinerKey || key != cache.combinerKey || Fields::SendsConstant(command) ||
        (Fields::LastStage(command) && body.enabledUnitLimit > unit + 1))
        return false;
    if (Fields::PassesThrough(command)) {
        if (cache.enabledTarget != Device::Body::kUnset)
            return false;
        body.lastTextureUnit = unit;
        body.SetCoordinateSet(unit, Device::Body::kUnset);
        ClearFlag(Fields::BumpChanged(command));
        return true;
    }
    orvo::Texture* texture = Fields::TextureOf(command);
    if (Fields::HasCube(command) || !texture)
        return false;
    Texture* implementation = texture->GetImpTexture();
    Device* current = Device::GetCurrentDevice();
    if (!implementation || !current || &current->GetBody() != &body)
        return false;
    Texture::Body& object = implementation->GetBody();
    if (object.name == 0 || object.target == 0 || object.target == GL_TEXTURE_RECTANGLE || cache.boundTarget != object.target ||
        cache.boundName != object.name || cache.enabledTarget != object.target ||
        cache.texGenMode != Fields::TexCoordMode(command) || !object.KnownSamplerParameters() ||
        object.nameContext != orvo_gl::GetCurrentContextSerial())
        return false;
    GLint parameters[4];
    SamplerParameters(Fields::AddressModes(command), Fields::Filters(command),
                      object.generateMipmaps || object.levelCount != 1, parameters);
    const int32_t* known = object.samplerParameters;
    if (known[0] != parameters[0] || known[1] != parameters[1] || known[2] != parameters[2] ||
        known[3] != parameters[3])
        return false;
    body.SetCoordinateSet(unit, Fields::ReadsTexture(command) ? Fields::TexCoordIndex(command) : Device::Body::kUnset);
    body.lastTextureUnit = unit;
    ClearFlag(Fields::BumpChanged(command));
    return true;
}

// The draw of an indexed triangle list that starts its run, with colours,
// the coordinates of unit 0 alone or none and no normals, within a frame whose
// shadow shows every array and the colour material as the draw wants them.
[[gnu::always_inline]] inline bool TriangleListDraw(Device::Body& body, orvo::PrimitiveInterface& primitive,
                                                    bool firstInRun, bool lastInRun)
{
    if (!firstInRun || typeid(primitive) != typeid(IndexedTriangleList) || !primitive.IsVertexArrayDraw())
        return false;
    auto& list = static_cast<IndexedTriangleList&>(primitive);
    const PrimitiveArrays::Body* arrays = ArrayFields::BodyOf(list);
    DrawShadow& shadow = body.shadow;
    if (!arrays || &body != gl_draw::CurrentDevice() || !shadow.trusted || body.skinningActive)
        return false;
    const GLArrayRecord* colors = LiveRecord(arrays->colors);
    const GLArrayRecord* positions = LiveRecord(arrays->positions);
    const GLArrayRecord* indices = LiveRecord(arrays->indices);
    const GLenum mode = arrays->emissive ? GL_EMISSION : GL_DIFFUSE;
    if (!colors || !positions || !indices || LiveRecord(arrays->normals) ||
        shadow.colorMaterial != DrawShadow::Switch::On || shadow.colorMaterialMode != mode ||
        shadow.colorArray != DrawShadow::Switch::On || shadow.normalArray != DrawShadow::Switch::Off ||
        !shadow.normalZero || shadow.vertexArray != DrawShadow::Switch::On)
        return false;
    // Either unit 0 alone reads coordinates, or no unit does and no
    // coordinate array is on.
    const int32_t units = body.textureUnitCount;
    const uint32_t all = units > 0 ? (1u << units) - 1u : 0u;
    const uint32_t coordinateUnits = all & (body.coordinateUnits | shadow.texCoordArraysLive);
    const GLArrayRecord* texCoords = nullptr;
    if (coordinateUnits != 0) {
        if (coordinateUnits != 1u || shadow.clientUnit != 0 || shadow.texCoordArrays[0] != DrawShadow::Switch::On)
            return false;
        const uint32_t set = body.textureCoordinateSet[0];
        texCoords = set < PrimitiveArrays::kTexCoordSets ? LiveRecord(arrays->texCoords[set]) : nullptr;
        if (!texCoords)
            return false;
    }

    shadow.owesColorMaterialOff = false;
    shadow.owesColorArrayOff = false;
    glColorPointer(colors->components, colors->type, colors->stride, colors->address);
    if (texCoords) {
        shadow.texCoordArraysLive |= 1u;
        glTexCoordPointer(texCoords->components, texCoords->type, texCoords->stride, texCoords->address);
    }
    shadow.clientUnitLeft = static_cast<uint32_t>(units - 1);
    glVertexPointer(positions->components, positions->type, positions->stride, positions->address);
    const uint32_t indexCount = TriangleListFields::IndexCount(list);
    if (indexCount > 0 && arrays->indexBound <= arrays->vertexLimit)
        gl_draw::DrawIndices(GL_TRIANGLES, indexCount, arrays->vertexLimit, indices->address);
    if (lastInRun) {
        shadow.owesColorMaterialOff = true;
        shadow.owesColorArrayOff = true;
    }
    return true;
}

// The OpenGL blend factor and equation of the engine's.
inline GLenum BlendArgument(orvo::_OUTPUTBLENDARG argument)
{
    switch (argument) {
    case orvo::OUTPUTBLENDARG_ZERO: return GL_ZERO;
    case orvo::OUTPUTBLENDARG_ONE: return GL_ONE;
    case orvo::OUTPUTBLENDARG_SRCCOLOR: return GL_SRC_COLOR;
    case orvo::OUTPUTBLENDARG_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case orvo::OUTPUTBLENDARG_SRCALPHA: return GL_SRC_ALPHA;
    case orvo::OUTPUTBLENDARG_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case orvo::OUTPUTBLENDARG_DESTALPHA: return GL_DST_ALPHA;
    case orvo::OUTPUTBLENDARG_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case orvo::OUTPUTBLENDARG_DESTCOLOR: return GL_DST_COLOR;
    case orvo::OUTPUTBLENDARG_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case orvo::OUTPUTBLENDARG_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    default: return GL_SRC_COLOR;
    }
}

inline GLenum BlendOperation(orvo::_OUTPUTBLENDOP op)
{
    switch (op) {
    case orvo::OUTPUTBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case orvo::OUTPUTBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case orvo::OUTPUTBLENDOP_MIN: return GL_MIN;
    case orvo::OUTPUTBLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

// Whether the command's blending leaves the source as it is wherever its
// alpha is 1: a source factor of one or the source's alpha, a destination
// factor of zero or one minus it, added or subtracted.
inline bool BlendKeepsOpaqueSource(const CommandRender& command)
{
    const orvo::_OUTPUTBLENDARG source = command.GetOutputBlendSrc();
    const orvo::_OUTPUTBLENDARG destination = command.GetOutputBlendDst();
    const orvo::_OUTPUTBLENDOP op = command.GetOutputBlendOp();
    return (source == orvo::OUTPUTBLENDARG_ONE || source == orvo::OUTPUTBLENDARG_SRCALPHA) &&
           (destination == orvo::OUTPUTBLENDARG_ZERO || destination == orvo::OUTPUTBLENDARG_INVSRCALPHA) &&
           (op == orvo::OUTPUTBLENDOP_ADD || op == orvo::OUTPUTBLENDOP_SUBTRACT);
}

// Whether every fragment of the draw has alpha 1: no fragment program and no
// unit texturing, so that the fragments take the primary colour, which with
// lighting off is the vertex colour, of an indexed triangle list whose
// colours are all opaque.
inline bool DrawsOpaqueFragments(Device* device, Device::Body& body, orvo::PrimitiveInterface& primitive)
{
    if (typeid(primitive) != typeid(IndexedTriangleList) || orvo_gl::GetFragmentProgramState().enabled)
        return false;
    const uint32_t limit = std::min<uint32_t>(body.enabledUnitLimit, Device::Body::kUnitCount);
    for (uint32_t unit = 0; unit < limit; ++unit) {
        const uint32_t target = body.textureUnits[unit].enabledTarget;
        if (target != Device::Body::kUnset && target != 0)
            return false;
    }
    const orvo::StateEntry* lighting = device->GetStateCache().GetEntry(orvo::RENDERSTATE_LIGHTING);
    if (!lighting || static_cast<const orvo::StateEntryTyped<bool>*>(lighting)->GetTop())
        return false;
    const PrimitiveArrays::Body* arrays = ArrayFields::BodyOf(static_cast<IndexedTriangleList&>(primitive));
    const GLArrayRecord* colors = arrays ? LiveRecord(arrays->colors) : nullptr;
    return colors && colors->opaque;
}

// A draw into the window may write its depth, and its stencil while the
// stencil test is on.
inline void NoteWindowDraw(Device::Body& body)
{
    if (!body.currentTarget) {
        body.windowDepthCleared = body.windowDepthCleared && !body.depthWriteMask;
        body.windowStencilCleared = body.windowStencilCleared && !body.stencilTest;
    }
}

// The draw of a pass into a texture, of a clearing pass or of the
// full-screen quad, with the viewport each takes (CommandRender.cpp).
void DrawSpecialPass(Device* device, const CommandRender& command);
// The draw of any draw object, in full.
void DrawNotSettled(Device::Body& body, orvo::PrimitiveInterface& primitive, bool firstInRun, bool lastInRun);

// A render command's execution: blending, the pending render states, the
// draw, the post-process program off.
[[gnu::always_inline]] inline void RenderCommand(Device* device, const CommandRender& command)
{
    orvo_gl::FlushLights();
    Device::Body& body = device->GetBody();
    DrawShadow& shadow = body.shadow;
    // Within a frame blending is switched only when it changes, as the
    // equation below: the draws of one effect all blend alike. A blend that
    // would leave every fragment of the draw as it is (the default one over
    // opaque vertex colours) is not switched on: it would cost the
    // rasteriser a read of the target for each of them.
    orvo::PrimitiveInterface* primitive = command.GetPrimitive();
    const bool special = command.GetRenderTarget() || command.IsClearing() || command.IsQuad();
    const bool blending = command.IsBlending() &&
                          (special || !primitive || !BlendKeepsOpaqueSource(command) ||
                           !DrawsOpaqueFragments(device, body, *primitive));
    const DrawShadow::Switch blend = blending ? DrawShadow::Switch::On : DrawShadow::Switch::Off;
    if (!shadow.trusted || shadow.blend != blend) {
        blend == DrawShadow::Switch::On ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        if (shadow.trusted)
            shadow.blend = blend;
    }
    if (blend == DrawShadow::Switch::On) {
        const GLenum source = BlendArgument(command.GetOutputBlendSrc());
        const GLenum destination = BlendArgument(command.GetOutputBlendDst());
        if (source != body.blendSource || destination != body.blendDestination) [[unlikely]] {
            body.blendSource = source;
            body.blendDestination = destination;
            glBlendFunc(source, destination);
        }
        // Within a frame the equation is sent when it changes: each call
        // costs OpenGL its dispatch and checks on every task.
        const GLenum equation = BlendOperation(command.GetOutputBlendOp());
        if (!shadow.trusted || shadow.blendEquation != equation) [[unlikely]] {
            glBlendEquation(equation);
            if (shadow.trusted)
                shadow.blendEquation = equation;
        }
    }
    device->GetStateCache().ApplyPending(device);

    // A pass into a texture, a clearing pass and the full-screen quad are
    // the rare draws: the common one keeps no code of theirs on its path.
    if (special) [[unlikely]] {
        DrawSpecialPass(device, command);
    } else if (primitive) {
        NoteWindowDraw(body);
        const bool first = command.IsFirstInRun();
        const bool last = command.IsLastInRun();
        if (!TriangleListDraw(body, *primitive, first, last))
            DrawNotSettled(body, *primitive, first, last);
    }
    // A post-process program shades only the pass that enabled it.
    orvo_gl::DisableFragmentProgram();
}

} // namespace orvo_api::settled

#include <orvo_gl/CommandSampler.h>

#include <orvo_gl/CubeTextureGL.h>
#include <orvo_gl/DeviceBody.h>
#include <orvo_gl/TextureBody.h>
#include <orvo_gl/platform/gl/SettledReplay.h>
#include <orvo_gl/platform/gl/TextureUnit.h>

#include <orvo/ParameterTexture.h>
#include <orvo_api/Device.h>

#include <epoxy/gl.h>

namespace orvo_api {

namespace {

using Body = Device::Body;

// The operations the texture-environment combiners have no form for: they
// read as unsupported whatever the configuration says, so a stage asking for
// one keeps a defined combiner (select argument 1) instead of a stale one.
bool HasCombinerForm(orvo::_TEXTUREOP op)
{
    switch (op) {
    case orvo::TEXTUREOP_ADDSMOOTH:
    case orvo::TEXTUREOP_BLENDTEXTUREALPHAPM:
    case orvo::TEXTUREOP_PREMODULATE:
    case orvo::TEXTUREOP_MODULATEALPHA_ADDCOLOR:
    case orvo::TEXTUREOP_MODULATECOLOR_ADDALPHA:
    case orvo::TEXTUREOP_MODULATEINVALPHA_ADDCOLOR:
    case orvo::TEXTUREOP_MODULATEINVCOLOR_ADDALPHA:
    case orvo::TEXTUREOP_BUMPENVMAP:
    case orvo::TEXTUREOP_BUMPENVMAPLUMINANCE:
        return false;
    default:
        return op < orvo::TEXTUREOP::kValueCount;
    }
}


GLenum ConvertTextureArgument(orvo::_TEXTUREARGUMENT argument)
{
    switch (argument) {
    case orvo::TEXTUREARGUMENT_CURRENT:
        return GL_PREVIOUS;
    case orvo::TEXTUREARGUMENT_DIFFUSE:
        return GL_PRIMARY_COLOR;
    case orvo::TEXTUREARGUMENT_CONSTANT:
    case orvo::TEXTUREARGUMENT_STAGECONSTANT:
        return GL_CONSTANT;
    default:
        return GL_TEXTURE;
    }
}

GLenum ConvertTextureArgumentOperand(bool alphaHalf, uint8_t modifiers)
{
    const bool complement = (modifiers & CommandStage::MODIFIER_COMPLEMENT) != 0;
    const bool replicate = alphaHalf || (modifiers & CommandStage::MODIFIER_ALPHAREPLICATE) != 0;
    if (replicate)
        return complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
    return complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
}

// Sends the wrap and filter parameters (S, T, magnification, minification)
// of the bound object that differ from `known`, which then holds them; every
// one when the object's parameters are not kept (null `known`).
void SetSamplerParameters(GLenum target, const GLint (&parameters)[4], int32_t* known)
{
    static const GLenum kNames[4] = {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_MAG_FILTER,
                                     GL_TEXTURE_MIN_FILTER};
    for (uint32_t i = 0; i < 4; ++i) {
        if (known && known[i] == parameters[i])
            continue;
        glTexParameteri(target, kNames[i], parameters[i]);
        if (known)
            known[i] = parameters[i];
    }
}

// The combiner of one half as OpenGL takes it: function, three sources and
// operands, scale. Arguments are numbered as the stage keeps them: entry 1
// is the first argument, entry 2 the second, entry 0 the third operand of
// multiply-add and interpolation.
struct Combiner {
    GLenum function = GL_REPLACE;
    GLenum sources[3] = {GL_PRIMARY_COLOR, GL_PRIMARY_COLOR, GL_PRIMARY_COLOR};
    GLenum operands[3] = {GL_SRC_COLOR, GL_SRC_COLOR, GL_SRC_COLOR};
    uint32_t used = 1; // sources sent
    float scale = 1.0f;
    bool sent = true; // false for operations with no combiner form
};

Combiner BuildCombiner(orvo::_TEXTUREOP op, const orvo::_TEXTUREARGUMENT* args, const uint8_t* modifiers,
                       bool alphaHalf)
{
    Combiner c;
    auto argument = [&](uint32_t slot, uint32_t entry) {
        c.sources[slot] = ConvertTextureArgument(args[entry]);
        c.operands[slot] = ConvertTextureArgumentOperand(alphaHalf, modifiers[entry]);
    };
    auto fixed = [&](uint32_t slot, GLenum source) {
        c.sources[slot] = source;
        c.operands[slot] = GL_SRC_ALPHA;
    };
    auto twoArguments = [&](GLenum function, float scale) {
        c.function = function;
        argument(0, 1);
        argument(1, 2);
        c.used = 2;
        c.scale = scale;
    };
    auto blend = [&](GLenum third) {
        twoArguments(GL_INTERPOLATE, 1.0f);
        fixed(2, third);
        c.used = 3;
    };
    switch (op) {
    case orvo::TEXTUREOP_SELECTARG1:
        argument(0, 1);
        break;
    case orvo::TEXTUREOP_SELECTARG2:
        argument(0, 2);
        break;
    case orvo::TEXTUREOP_MODULATE: twoArguments(GL_MODULATE, 1.0f); break;
    case orvo::TEXTUREOP_MODULATE2X: twoArguments(GL_MODULATE, 2.0f); break;
    case orvo::TEXTUREOP_MODULATE4X: twoArguments(GL_MODULATE, 4.0f); break;
    case orvo::TEXTUREOP_ADD: twoArguments(GL_ADD, 1.0f); break;
    case orvo::TEXTUREOP_ADDSIGNED: twoArguments(GL_ADD_SIGNED, 1.0f); break;
    case orvo::TEXTUREOP_ADDSIGNED2X: twoArguments(GL_ADD_SIGNED, 2.0f); break;
    case orvo::TEXTUREOP_SUBTRACT: twoArguments(GL_SUBTRACT, 1.0f); break;
    case orvo::TEXTUREOP_BLENDDIFFUSEALPHA: blend(GL_PRIMARY_COLOR); break;
    case orvo::TEXTUREOP_BLENDTEXTUREALPHA: blend(GL_TEXTURE); break;
    case orvo::TEXTUREOP_BLENDFACTORALPHA: blend(GL_CONSTANT); break;
    case orvo::TEXTUREOP_BLENDCURRENTALPHA: blend(GL_PREVIOUS); break;
    case orvo::TEXTUREOP_DOTPRODUCT3: twoArguments(GL_DOT3_RGB, 1.0f); break;
    case orvo::TEXTUREOP_MULTIPLYADD:
        // first × third + second
        twoArguments(GL_MODULATE_ADD_ATI, 1.0f);
        argument(1, 0);
        argument(2, 2);
        c.used = 3;
        break;
    case orvo::TEXTUREOP_LERP:
        twoArguments(GL_INTERPOLATE, 1.0f);
        argument(2, 0);
        c.used = 3;
        break;
    default:
        c.sent = false;
        break;
    }
    return c;
}

// Sends a half when it differs from what the unit holds: the cache words
// are the three sources and operands and the engine operation.
void ApplyCombiner(const Combiner& c, orvo::_TEXTUREOP op, bool alphaHalf, uint32_t (&sources)[3],
                   uint32_t (&operands)[3], uint32_t& mode)
{
    bool same = mode == op;
    for (uint32_t i = 0; i < 3; ++i)
        same = same && sources[i] == c.sources[i] && operands[i] == c.operands[i];
    if (same)
        return;
    mode = op;
    for (uint32_t i = 0; i < 3; ++i) {
        sources[i] = c.sources[i];
        operands[i] = c.operands[i];
    }
    if (!c.sent)
        return;
    static const GLenum kColorNames[] = {GL_COMBINE_RGB, GL_SOURCE0_RGB, GL_SOURCE1_RGB, GL_SOURCE2_RGB,
                                         GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB, GL_RGB_SCALE};
    static const GLenum kAlphaNames[] = {GL_COMBINE_ALPHA, GL_SOURCE0_ALPHA, GL_SOURCE1_ALPHA, GL_SOURCE2_ALPHA,
                                         GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA, GL_ALPHA_SCALE};
    const GLenum* names = alphaHalf ? kAlphaNames : kColorNames;
    glTexEnvi(GL_TEXTURE_ENV, names[0], static_cast<GLint>(c.function));
    for (uint32_t i = 0; i < c.used; ++i) {
        glTexEnvi(GL_TEXTURE_ENV, names[1 + i], static_cast<GLint>(c.sources[i]));
        glTexEnvi(GL_TEXTURE_ENV, names[4 + i], static_cast<GLint>(c.operands[i]));
    }
    glTexEnvf(GL_TEXTURE_ENV, names[7], c.scale);
}

// The inputs of both halves' combiners packed into 40 bits: per half the
// operation (5 bits), the three arguments (3 bits each) and their three
// modifiers (2 bits each). kNoCombinerKey for a value beyond its field,
// which then matches no unit.
[[gnu::noinline, gnu::cold]] uint64_t CombinerKey(orvo::_TEXTUREOP colorOp, const orvo::_TEXTUREARGUMENT* colorArgs,
                                                  const uint8_t* colorModifiers, orvo::_TEXTUREOP alphaOp,
                                                  const orvo::_TEXTUREARGUMENT* alphaArgs, const uint8_t* alphaModifiers)
{
    uint64_t key = 0;
    uint32_t beyond = 0;
    auto half = [&](orvo::_TEXTUREOP op, const orvo::_TEXTUREARGUMENT* args, const uint8_t* modifiers) {
        beyond |= static_cast<uint32_t>(op) >> 5;
        key = (key << 5) | static_cast<uint32_t>(op);
        for (uint32_t i = 0; i < 3; ++i) {
            beyond |= (static_cast<uint32_t>(args[i]) >> 3) | (static_cast<uint32_t>(modifiers[i]) >> 2);
            key = (key << 5) | (static_cast<uint32_t>(args[i]) << 2) | modifiers[i];
        }
    };
    half(colorOp, colorArgs, colorModifiers);
    half(alphaOp, alphaArgs, alphaModifiers);
    return beyond == 0 ? key : Body::kNoCombinerKey;
}

void SetTexGen(orvo::_TEXCOORDMODE mode)
{
    auto generate = [](bool s, bool t, bool r) {
        s ? glEnable(GL_TEXTURE_GEN_S) : glDisable(GL_TEXTURE_GEN_S);
        t ? glEnable(GL_TEXTURE_GEN_T) : glDisable(GL_TEXTURE_GEN_T);
        r ? glEnable(GL_TEXTURE_GEN_R) : glDisable(GL_TEXTURE_GEN_R);
    };
    auto modeOf = [](GLint value, bool r) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, value);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, value);
        if (r)
            glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, value);
    };
    switch (mode) {
    case orvo::TEXCOORDMODE_PASSTHRU:
        generate(false, false, false);
        break;
    case orvo::TEXCOORDMODE_CAMERASPACENORMAL:
        generate(true, true, true);
        modeOf(GL_NORMAL_MAP, true);
        break;
    case orvo::TEXCOORDMODE_CAMERASPACEPOSITION:
        generate(true, true, true);
        modeOf(GL_EYE_LINEAR, true);
        break;
    case orvo::TEXCOORDMODE_CAMERASPACEREFLECTIONVECTOR:
        generate(true, true, true);
        modeOf(GL_REFLECTION_MAP, true);
        break;
    case orvo::TEXCOORDMODE_SPHEREMAP:
        generate(true, true, false);
        modeOf(GL_SPHERE_MAP, false);
        break;
    default:
        break;
    }
}

// The work a stage's replay does only after a change, or for the rarer
// textures, lies out of line: a frame of many small draws runs through the
// stage once a draw, after OpenGL's own draw code has pushed it out of the
// instruction cache, so the fewer lines its common path spans, the fewer it
// fetches again.

// Rectangle textures only clamp; the fix stays in the stage.
[[gnu::noinline, gnu::cold]] void ClampRectangleAddressing(orvo::_TEXTUREADDRESSMODE (&modes)[3])
{
    for (uint32_t axis = 0; axis < 2; ++axis) {
        const orvo::_TEXTUREADDRESSMODE mode = modes[axis];
        if (mode != orvo::TEXTUREADDRESSMODE_CLAMP && mode != orvo::TEXTUREADDRESSMODE_BORDER)
            modes[axis] = orvo::TEXTUREADDRESSMODE_CLAMP;
    }
}

// Turns the unit's texturing to `wanted` (a target, or kUnset for none).
[[gnu::noinline, gnu::cold]] void SwitchUnitTarget(Body& body, uint32_t unit, uint32_t target, uint32_t wanted)
{
    uint32_t& enabled = body.textureUnits[unit].enabledTarget;
    if (target != 0)
        glEnable(target);
    if (enabled != Body::kUnset && enabled != 0)
        glDisable(enabled);
    enabled = wanted;
    if (target != 0 && body.enabledUnitLimit <= unit)
        body.enabledUnitLimit = unit + 1;
}

// Sends both halves' combiners that differ from what the unit holds, and
// keeps the key of their inputs.
[[gnu::noinline, gnu::cold]] void ApplyCombiners(Body::TextureUnitCache& cache, uint64_t key, orvo::_TEXTUREOP colorOp,
                                                 const orvo::_TEXTUREARGUMENT* colorArgs, const uint8_t* colorModifiers,
                                                 orvo::_TEXTUREOP alphaOp, const orvo::_TEXTUREARGUMENT* alphaArgs,
                                                 const uint8_t* alphaModifiers)
{
    ApplyCombiner(BuildCombiner(colorOp, colorArgs, colorModifiers, false), colorOp, false, cache.colorSource,
                  cache.colorOperand, cache.colorMode);
    ApplyCombiner(BuildCombiner(alphaOp, alphaArgs, alphaModifiers, true), alphaOp, true, cache.alphaSource,
                  cache.alphaOperand, cache.alphaMode);
    cache.combinerKey = key;
}

// Whether a half hands the stage's input on unchanged: it selects the
// current colour, unmodified, or on the first unit the vertex colour, which
// is the first unit's input.
bool PassesThrough(orvo::_TEXTUREOP op, const orvo::_TEXTUREARGUMENT* args, const uint8_t* modifiers, uint32_t unit)
{
    const uint32_t argument = op == orvo::TEXTUREOP_SELECTARG1 ? 1u : op == orvo::TEXTUREOP_SELECTARG2 ? 2u : 0u;
    if (argument == 0 || modifiers[argument] != 0)
        return false;
    return args[argument] == orvo::TEXTUREARGUMENT_CURRENT ||
           (unit == 0 && args[argument] == orvo::TEXTUREARGUMENT_DIFFUSE);
}

[[gnu::noinline, gnu::cold]] void SendStageConstant(const oxa::ColorPacked& packed)
{
    const oxa::Color color(packed);
    const GLfloat value[4] = {color.r, color.g, color.b, color.a};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, value);
}

[[gnu::noinline, gnu::cold]] void SwitchTexGen(uint32_t& texGen, orvo::_TEXCOORDMODE mode)
{
    texGen = mode;
    SetTexGen(mode);
}

// Units left texturing by an earlier pass with more stages than the one
// whose last stage is on `unit` stop.
[[gnu::noinline, gnu::cold]] void StopUnitsAbove(Body& body, uint32_t unit)
{
    const uint32_t count = static_cast<uint32_t>(body.textureUnitCount);
    const uint32_t limit = body.enabledUnitLimit;
    for (uint32_t other = unit + 1; other < count && other < limit && other < Body::kUnitCount; ++other) {
        uint32_t& target = body.textureUnits[other].enabledTarget;
        if (target == Body::kUnset || target == 0)
            continue;
        gl_draw::SelectTextureUnit(body, other);
        glDisable(target);
        target = Body::kUnset;
    }
    // Every unit above this one that could texture was looked at.
    if (limit <= count && limit > unit + 1)
        body.enabledUnitLimit = unit + 1;
}

} // namespace

// Binds the texture of the stage's unit (the active one) with its sampling
// state, and records the coordinate set the primitives bind for it.
[[gnu::hot]] void CommandStage::ApplySampler(Device* device)
{
    Body& body = device->GetBody();
    const uint32_t unit = m_stage;
    GLenum target = 0;
    bool mipmapped = false;
    int32_t* knownParameters = nullptr;
    if (orvo_gl::CubeTextureGL* cube = static_cast<orvo_gl::CubeTextureGL*>(m_cubeTexture.Get())) [[unlikely]] {
        target = GL_TEXTURE_CUBE_MAP;
        gl_draw::BindTexture(&body, target, cube->GetName());
    } else {
        if (!m_texture) [[unlikely]]
            m_texture = orvo::TEXREF::GetDefaultTexture();
        Texture* implementation = m_texture ? m_texture->GetImpTexture() : nullptr;
        if (implementation) {
            Texture::Body& texture = implementation->GetBody();
            texture.Bind();
            target = texture.target;
            if (target == GL_TEXTURE_RECTANGLE) [[unlikely]]
                ClampRectangleAddressing(m_addressModes);
            mipmapped = texture.generateMipmaps || texture.levelCount != 1;
            knownParameters = texture.KnownSamplerParameters();
        }
    }
    if (target != 0) [[likely]] {
        GLint parameters[4];
        settled::SamplerParameters(m_addressModes, m_filters, mipmapped, parameters);
        SetSamplerParameters(target, parameters, knownParameters);
    }
    // Without any texture (no default set either) the unit stops texturing
    // rather than sampling whatever was bound before.
    const uint32_t wanted = target != 0 ? target : Body::kUnset;
    if (wanted != body.textureUnits[unit].enabledTarget) [[unlikely]]
        SwitchUnitTarget(body, unit, target, wanted);
    uint32_t& texGen = body.textureUnits[unit].texGenMode;
    if (texGen != m_texCoordMode) [[unlikely]]
        SwitchTexGen(texGen, m_texCoordMode);
    body.SetCoordinateSet(unit, m_texCoordIndex);
    body.lastTextureUnit = unit;
}

[[gnu::hot]] void CommandStage::Execute(Device* device)
{
    Body& body = device->GetBody();
    if (settled::StageCommand(body, *this))
        return;
    const uint32_t unit = m_stage;
    if (unit >= Body::kUnitCount)
        return;
    gl_draw::SelectTextureUnit(body, unit);
    Body::TextureUnitCache& cache = body.textureUnits[unit];
    // The settings only change through the setters, which mark the command
    // changed: what is derived from them holds until then.
    if (m_changed) [[unlikely]] {
        m_combinerKey = CombinerKey(m_colorOp, m_colorArgs, m_colorModifiers, m_alphaOp, m_alphaArgs, m_alphaModifiers);
        bool readsStageConstant = false;
        for (uint32_t i = 0; i < 3; ++i) {
            readsStageConstant = readsStageConstant || m_colorArgs[i] == orvo::TEXTUREARGUMENT_STAGECONSTANT ||
                                 m_alphaArgs[i] == orvo::TEXTUREARGUMENT_STAGECONSTANT;
        }
        m_readsStageConstant = readsStageConstant;
        m_passesThrough = !m_readsTexture && PassesThrough(m_colorOp, m_colorArgs, m_colorModifiers, unit) &&
                          PassesThrough(m_alphaOp, m_alphaArgs, m_alphaModifiers, unit);
    }
    // Only the combiners write the unit's combiner words, from these inputs
    // alone: when the unit's last combiners came from the same inputs, the
    // words hold what these give and nothing would be sent.
    const uint64_t key = m_combinerKey;
    if (key == Body::kNoCombinerKey || key != cache.combinerKey) [[unlikely]]
        ApplyCombiners(cache, key, m_colorOp, m_colorArgs, m_colorModifiers, m_alphaOp, m_alphaArgs,
                       m_alphaModifiers);

    if (m_constantColorSet && m_readsStageConstant) [[unlikely]]
        SendStageConstant(GetConstantColor());

    // A unit that does not texture hands its input on, as a stage passing
    // it through would: such a stage turns its unit off and binds nothing.
    // A stage whose operations read no texture needs no coordinates.
    if (m_passesThrough) [[unlikely]] {
        if (cache.enabledTarget != Body::kUnset)
            SwitchUnitTarget(body, unit, 0, Body::kUnset);
        body.lastTextureUnit = unit;
    } else {
        ApplySampler(device);
    }
    if (!m_readsTexture) [[unlikely]]
        body.SetCoordinateSet(unit, Body::kUnset);

    if (m_lastStage) {
        body.lastTextureUnit = unit;
        // Only units below the limit may texture.
        if (body.enabledUnitLimit > unit + 1) [[unlikely]]
            StopUnitsAbove(body, unit);
    }
    m_changed = false;
    m_bumpChanged = false;
}

orvo::_TEXTUREOP CommandStage::SupportedOp(orvo::_TEXTUREOP op)
{
    return HasCombinerForm(op) ? ConfiguredOp(op) : orvo::TEXTUREOP_SELECTARG1;
}

// OpenGL takes every mode and filter: nothing is tested here.
void CommandStage::SetTextureAddressMode(orvo::TextureAddress axis, orvo::_TEXTUREADDRESSMODE mode)
{
    if (axis < 3 && mode < orvo::TEXTUREADDRESSMODE::kValueCount)
        m_addressModes[axis] = mode;
}

void CommandStage::SetTextureFilterType(orvo::TextureFilter kind, orvo::_TEXTUREFILTERTYPE filter)
{
    if (kind < 3 && filter < orvo::TEXTUREFILTERTYPE::kValueCount)
        m_filters[kind] = filter;
}

} // namespace orvo_api

namespace orvo_gl {

CommandSamplerImp* CommandSamplerImp::Create(uint32_t unit)
{
    CommandSamplerImp* sampler = new CommandSamplerImp(unit);
    if (sampler)
        sampler->SetDefaults();
    return sampler;
}

void CommandSamplerImp::Execute(orvo_api::Device* device)
{
    if (m_stage >= orvo_api::Device::Body::kUnitCount)
        return;
    orvo_api::gl_draw::SelectTextureUnit(device->GetBody(), m_stage);
    ApplySampler(device);
}

orvo::CommandImp* CommandSamplerImp::Clone(orvo::EnumCloneType) const
{
    return new CommandSamplerImp(*this);
}

} // namespace orvo_gl

/*
 * Turns the engine's stage and sampler settings into Direct3D 9 texture stage and sampler states.
 * A fixed-function stage sends its blending arguments and operations first and then its sampler
 * half, while a standalone sampler sends only that half, once for each stage it lists. Both end in
 * ApplySamplerToStage, which compares every value with the device body's per-stage record and
 * sends only differences. That record must therefore match the device: a state set elsewhere
 * without updating it would make a later write be skipped by mistake.
 */
#include "Conversions.h"
#include "CubeTexture.h"
#include "DeviceBody.h"
#include "TextureBody.h"

#include <orvo_dx/CommandSampler.h>
#include <orvo_dx/Module.h>

#include <orvo/Configuration.h>
#include <orvo/Texture.h>

#include <algorithm>
#include <cstring>

namespace orvo_api {

namespace {

// Limits a converted coordinate mode to bits 16 to 18, so that it cannot disturb the coordinate
// index in the low sixteen bits of the same word.
constexpr DWORD kModeMask = 0x70000;

const orvo::Configuration* Config()
{
    return orvo::Configuration::Get();
}

uint32_t BlendStageCount()
{
    const orvo::Configuration* config = Config();
    return config ? config->caps.min_max.max_texture_blend_stages : 0;
}

// Every write goes through the device's record of the stage: a value the
// device holds already is not sent again.
void SetStageState(IDirect3DDevice9* d3d, DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value, DWORD& cached)
{
    if (cached == value)
        return;
    cached = value;
    d3d->SetTextureStageState(stage, type, value);
}

// SetTextureStageState takes a DWORD, so the float travels as its bit pattern. The comparison is
// made on floats, which means a NaN never matches the record and is sent each time.
void SetStageFloat(IDirect3DDevice9* d3d, DWORD stage, D3DTEXTURESTAGESTATETYPE type, float value, float& cached)
{
    if (cached == value)
        return;
    cached = value;
    d3d->SetTextureStageState(stage, type, FloatBits(value));
}

void SetSamplerState(IDirect3DDevice9* d3d, DWORD stage, D3DSAMPLERSTATETYPE type, DWORD value, DWORD& cached)
{
    if (cached == value)
        return;
    cached = value;
    d3d->SetSamplerState(stage, type, value);
}

// Converts the base argument first, then applies the complement and alpha-replicate flags to that
// same word, so the order of the three calls matters.
DWORD ArgumentWord(orvo::_TEXTUREARGUMENT argument, uint8_t modifiers)
{
    DWORD word = 0;
    ConvertTextureArgument(argument, word);
    SetArgumentComplement((modifiers & CommandStage::MODIFIER_COMPLEMENT) != 0, word);
    SetArgumentAlphaReplicate((modifiers & CommandStage::MODIFIER_ALPHAREPLICATE) != 0, word);
    return word;
}

DWORD OpWord(orvo::_TEXTUREOP op)
{
    D3DTEXTUREOP converted = D3DTOP_SELECTARG1;
    ConvertTextureOp(op, converted);
    return converted;
}

// A cube texture takes precedence over an ordinary one. A texture without a platform
// implementation gives null, just as no texture does.
IDirect3DBaseTexture9* PlatformTexture(const CommandStage& sampler)
{
    if (const orvo::CubeTexture* cube = sampler.GetCubeTexture())
        return static_cast<const CubeTexture*>(cube)->GetCubeTexture();
    if (const orvo::Texture* texture = sampler.GetTexture())
        if (const Texture* implementation = texture->GetImpTexture())
            return implementation->GetBody().GetBaseTexture();
    // Without a texture the stage samples none, rather than what an earlier
    // draw left bound.
    return nullptr;
}

// The sampler half of a stage applied to stage `s`. `restoreIdentity`: a
// sampler that follows one with an explicit coordinate index gives the other
// stages their own indices back.
void ApplySamplerToStage(const CommandStage& sampler, Device& device, DWORD s, bool restoreIdentity)
{
    Device::Body& body = device.GetBody();
    IDirect3DDevice9* const d3d = body.device;
    // A stage beyond the device's records is ignored, since there would be no cache entry to
    // compare with or update.
    if (d3d == nullptr || s >= body.stages.size())
        return;
    StageStateCache& cache = body.stages[s];

    DWORD mode = 0;
    ConvertTexCoordMode(sampler.GetTexCoordMode(), mode);
    mode &= kModeMask;
    DWORD word = 0;
    if (sampler.IsTexCoordIndexExplicit()) {
        // Index 2 with mode bits 0x20000 gives 0x20002. The flag remembers that some stage may now
        // read coordinates other than its own, so that a later sampler can undo it.
        word = (sampler.GetTexCoordIndex() & 0xFFFFu) | mode;
        body.texCoordIndicesRemapped = true;
    } else {
        if (body.texCoordIndicesRemapped && restoreIdentity) {
            // Without a configuration the stage count is zero and the loop restores nothing.
            // Taking the smaller of the two counts keeps the index inside the cache records.
            const uint32_t count = std::min<uint32_t>(BlendStageCount(), static_cast<uint32_t>(body.stages.size()));
            // Stage `s` is left out because its own word is written just below.
            for (DWORD other = 0; other < count; ++other)
                if (other != s)
                    SetStageState(d3d, other, D3DTSS_TEXCOORDINDEX, other | mode, body.stages[other].texCoordIndex);
            body.texCoordIndicesRemapped = false;
        }
        word = s | mode;
    }
    SetStageState(d3d, s, D3DTSS_TEXCOORDINDEX, word, cache.texCoordIndex);

    DWORD transform = 0;
    ConvertTexCoordType(sampler.GetTexCoordType(), transform);
    SetTexCoordProjected(sampler.IsTexCoordProjected(), transform);
    SetStageState(d3d, s, D3DTSS_TEXTURETRANSFORMFLAGS, transform, cache.textureTransformFlags);

    const orvo::Configuration* config = Config();
    // Bump values are sent only when the sampler reports a change and the hardware has the
    // capability; the luminance pair needs a further capability of its own.
    if (sampler.IsBumpChanged() && config && config->caps.bump) {
        static constexpr D3DTEXTURESTAGESTATETYPE kBumpMatrix[4] = {D3DTSS_BUMPENVMAT00, D3DTSS_BUMPENVMAT01,
                                                                    D3DTSS_BUMPENVMAT10, D3DTSS_BUMPENVMAT11};
        const oxa::Matrix22& matrix = sampler.GetBumpEnvMat();
        // The matrix elements run in row order, 00, 01, 10, 11, matching the order of the state
        // table above.
        for (int element = 0; element < 4; ++element)
            SetStageFloat(d3d, s, kBumpMatrix[element], matrix.m[element], cache.bumpMatrix[element]);
        if (config->caps.bump_env_luminance) {
            SetStageFloat(d3d, s, D3DTSS_BUMPENVLSCALE, sampler.GetBumpLuminanceScale(), cache.bumpLuminanceScale);
            SetStageFloat(d3d, s, D3DTSS_BUMPENVLOFFSET, sampler.GetBumpLuminanceOffset(), cache.bumpLuminanceOffset);
        }
    }

    IDirect3DBaseTexture9* const texture = PlatformTexture(sampler);
    // The record holds the bare platform pointer and is compared by address, so binding null is
    // also recorded and is not repeated.
    if (cache.texture != texture) {
        cache.texture = texture;
        d3d->SetTexture(s, texture);
    }

    D3DTEXTUREADDRESS address[3] = {D3DTADDRESS_WRAP, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP};
    for (uint32_t axis = 0; axis < 3; ++axis)
        ConvertTextureAddressMode(sampler.GetTextureAddressMode(static_cast<orvo::TextureAddress>(axis)), address[axis]);
    // Indexed by the engine's filter kinds, which is why the writes below pick entries by MAG, MIN
    // and MIP rather than by position.
    D3DTEXTUREFILTERTYPE filter[3] = {D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_NONE};
    for (uint32_t kind = 0; kind < 3; ++kind)
        ConvertTextureFilterType(sampler.GetTextureFilterType(static_cast<orvo::TextureFilter>(kind)), filter[kind]);
    SetSamplerState(d3d, s, D3DSAMP_ADDRESSU, address[0], cache.addressU);
    SetSamplerState(d3d, s, D3DSAMP_ADDRESSV, address[1], cache.addressV);
    SetSamplerState(d3d, s, D3DSAMP_ADDRESSW, address[2], cache.addressW);
    SetSamplerState(d3d, s, D3DSAMP_MAGFILTER, filter[orvo::TEXTURE_FILTER_MAG], cache.magFilter);
    SetSamplerState(d3d, s, D3DSAMP_MINFILTER, filter[orvo::TEXTURE_FILTER_MIN], cache.minFilter);
    SetSamplerState(d3d, s, D3DSAMP_MIPFILTER, filter[orvo::TEXTURE_FILTER_MIP], cache.mipFilter);
}

} // namespace

// Passes false, so coordinate indices that an earlier sampler remapped on other stages stay as
// they are.
void CommandStage::ApplySampler(Device* device)
{
    ApplySamplerToStage(*this, *device, m_stage, false);
}

// A stage of fixed-function blending. It applies its sampler part too: its
// texture and coordinates belong to the same stage.
void CommandStage::Execute(Device* device)
{
    Device::Body& body = device->GetBody();
    IDirect3DDevice9* const d3d = body.device;
    const DWORD s = m_stage;
    if (d3d == nullptr || s >= body.stages.size())
        return;
    StageStateCache& cache = body.stages[s];
    // Array entries 1 and 2 feed ARG1 and ARG2, while entry 0 feeds ARG0, the extra operand of
    // three-operand operations. The fourth colour modifier belongs to the result argument.
    SetStageState(d3d, s, D3DTSS_COLORARG1, ArgumentWord(m_colorArgs[1], m_colorModifiers[1]), cache.colorArg1);
    SetStageState(d3d, s, D3DTSS_COLORARG2, ArgumentWord(m_colorArgs[2], m_colorModifiers[2]), cache.colorArg2);
    SetStageState(d3d, s, D3DTSS_COLORARG0, ArgumentWord(m_colorArgs[0], m_colorModifiers[0]), cache.colorArg0);
    SetStageState(d3d, s, D3DTSS_COLOROP, OpWord(m_colorOp), cache.colorOp);
    SetStageState(d3d, s, D3DTSS_ALPHAARG1, ArgumentWord(m_alphaArgs[1], m_alphaModifiers[1]), cache.alphaArg1);
    SetStageState(d3d, s, D3DTSS_ALPHAARG2, ArgumentWord(m_alphaArgs[2], m_alphaModifiers[2]), cache.alphaArg2);
    SetStageState(d3d, s, D3DTSS_ALPHAARG0, ArgumentWord(m_alphaArgs[0], m_alphaModifiers[0]), cache.alphaArg0);
    SetStageState(d3d, s, D3DTSS_ALPHAOP, OpWord(m_alphaOp), cache.alphaOp);
    SetStageState(d3d, s, D3DTSS_RESULTARG, ArgumentWord(m_resultArg, m_colorModifiers[3]), cache.resultArg);

    const orvo::Configuration* config = Config();
    // The constant belongs to a single stage, so it is sent only where the hardware supports
    // per-stage constants.
    if (config && config->caps.per_stage_constant) {
        D3DCOLOR constant = 0;
        ConvertColorPacked(GetConstantColor(), constant);
        SetStageState(d3d, s, D3DTSS_CONSTANT, constant, cache.constant);
    }

    ApplySamplerToStage(*this, *device, s, false);

    if (m_lastStage) {
        // Fixed-function blending runs on until a disabled stage. If stage 1 is the last, stage 2
        // gets D3DTOP_DISABLE, or operations left there by an earlier draw would still take part.
        // When `next` is past either limit there is nothing to switch off.
        const DWORD next = s + 1;
        if (next < BlendStageCount() && next < body.stages.size()) {
            SetStageState(d3d, next, D3DTSS_COLOROP, D3DTOP_DISABLE, body.stages[next].colorOp);
            SetStageState(d3d, next, D3DTSS_ALPHAOP, D3DTOP_DISABLE, body.stages[next].alphaOp);
        }
        // A bound pixel shader would override the stage states just sent. The body's pointer is
        // cleared with it so that the record agrees with the device.
        if (body.pixelShader != nullptr) {
            d3d->SetPixelShader(nullptr);
            body.pixelShader = nullptr;
        }
    }
    m_changed = false;
}

orvo::_TEXTUREOP CommandStage::SupportedOp(orvo::_TEXTUREOP op)
{
    return ConfiguredOp(op);
}

void CommandStage::SetTextureAddressMode(orvo::TextureAddress axis, orvo::_TEXTUREADDRESSMODE mode)
{
    // Axes outside the three-entry array are dropped, which leaves m_changed untouched as well.
    if (axis >= 3)
        return;
    m_addressModes[axis] = ConfiguredAddressMode(mode);
    m_changed = true;
}

void CommandStage::SetTextureFilterType(orvo::TextureFilter kind, orvo::_TEXTUREFILTERTYPE filter)
{
    if (kind >= 3)
        return;
    // The filter is passed through ConfiguredFilterType together with its kind, so what is stored,
    // and later sent, is the value returned and not necessarily the one requested.
    m_filters[kind] = ConfiguredFilterType(kind, filter);
    m_changed = true;
}

} // namespace orvo_api

namespace orvo_dx {

CommandSamplerImp* CommandSamplerImp::Create(uint32_t stage)
{
    CommandSamplerImp* sampler = new CommandSamplerImp(stage);
    sampler->SetDefaults();
    return sampler;
}

CommandSamplerImp* CommandSamplerImp::Create(const std::vector<uint32_t>& stages)
{
    // The first stage serves as the base index, or 0 for an empty list. The list is then rebuilt
    // from nothing, so an empty input leaves a sampler whose Execute touches no stage.
    CommandSamplerImp* sampler = Create(stages.empty() ? 0u : stages.front());
    sampler->m_stages.clear();
    for (const uint32_t stage : stages)
        sampler->AddStage(stage);
    return sampler;
}

void CommandSamplerImp::AddStage(uint32_t stage)
{
    // Keeps the order of first appearance: adding 3, 1, 3 stores 3, 1. A repeated stage would only
    // be applied twice.
    if (std::find(m_stages.begin(), m_stages.end(), stage) == m_stages.end())
        m_stages.push_back(stage);
}

void CommandSamplerImp::Execute(orvo_api::Device* device)
{
    // Passing true lets a sampler without an explicit index undo an earlier remapping. The first
    // such stage clears the flag, so the remaining stages skip that work.
    for (const uint32_t stage : m_stages)
        orvo_api::ApplySamplerToStage(*this, *device, stage, true);
}

orvo::CommandImp* CommandSamplerImp::Clone(orvo::EnumCloneType) const
{
    return new CommandSamplerImp(*this);
}

} // namespace orvo_dx

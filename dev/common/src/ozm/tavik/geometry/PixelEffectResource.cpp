/*
 * Wraps one rendering effect as a resource, so that its material colours, exponent, alpha and
 * blend settings can be read and written without knowing the effect's class. Accessors go through
 * FindSlots, which picks the concrete class by class ID and returns pointers straight to the
 * effect's own members. Where the effect is missing or its class is not listed, those pointers are
 * null, so setters do nothing and getters leave the caller's variables as they were.
 * CreateForEffect chooses the resource type that fits an effect, while CreateResource wraps an
 * effect of whatever class in the plain type.
 */
#include <ozm_tavik/PixelEffectResource.h>

#include <ozm_tavik/TextureEffectResource.h>

#include <orvo/Effect.h>
#include <orvo/Material.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo_shaderlib/Effect_0Tex.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>
#include <ozm_shaderlib/BasicColorEffects.h>
#include <ozm_shaderlib/EffectMultiTexture.h>
#include <ozm_shaderlib/ProjectorEffects.h>

namespace tavik {
namespace {

// The material and blend members of the effect classes that have them.
struct MaterialSlots {
    orvo::MATERIAL* material = nullptr;
    orvo::OUTPUTBLENDARG* blendSrc = nullptr;
    orvo::OUTPUTBLENDOP* blendOp = nullptr;
    orvo::OUTPUTBLENDARG* blendDst = nullptr;
};

// The cast is unchecked, so E must be the class that the effect's class ID names; FindSlots
// ensures this by calling it only from the matching case. The returned pointers lead into the
// effect itself and must not be kept longer than the effect lives.
template <class E>
MaterialSlots SlotsOf(orvo::Effect* effect)
{
    E& typed = static_cast<E&>(*effect);
    return {&typed.m_material, &typed.m_blendSrc, &typed.m_blendOp, &typed.m_blendDst};
}

// A class added here must have all four members under the names SlotsOf uses. The result is looked
// up anew on each call rather than stored, so the accessors follow the effect held at that moment.
MaterialSlots FindSlots(orvo::Effect* effect)
{
    if (!effect)
        return {};
    switch (effect->GetClassID()) {
    case ozm_shaderlib::Effect_0Tex::kClassID:
        return SlotsOf<ozm_shaderlib::Effect_0Tex>(effect);
    case ozm_shaderlib::EffectMultiTexture_1Texture::kClassID:
        return SlotsOf<ozm_shaderlib::EffectMultiTexture_1Texture>(effect);
    case ozm_shaderlib::EffectMultiTexture_2Texture::kClassID:
        return SlotsOf<ozm_shaderlib::EffectMultiTexture_2Texture>(effect);
    case ozm_shaderlib::EffectMultiTexture_3Texture::kClassID:
        return SlotsOf<ozm_shaderlib::EffectMultiTexture_3Texture>(effect);
    case ozm_shaderlib::EffectMultiTexture_4Texture::kClassID:
        return SlotsOf<ozm_shaderlib::EffectMultiTexture_4Texture>(effect);
    case ozm_shaderlib::EffectProjector::kClassID:
        return SlotsOf<ozm_shaderlib::EffectProjector>(effect);
    case orvo_shader::Effect_0Tex::kClassID:
        return SlotsOf<orvo_shader::Effect_0Tex>(effect);
    case orvo_shader::Effect_1Tex_Modulate::kClassID:
        return SlotsOf<orvo_shader::Effect_1Tex_Modulate>(effect);
    default:
        return {};
    }
}

// The member pointer selects which of the material's colours is read, so one function serves all
// four getters. Without a material the outputs, alpha included, keep their old values, so callers
// should initialise them first.
void ReadColor(const orvo::MATERIAL* material, orvo::COLOR_U32 orvo::MATERIAL::*member, float& r, float& g, float& b,
               float& alpha)
{
    if (material)
        (material->*member).Get(r, g, b, alpha);
}

// Alpha is written as 1 whatever the last read returned; a colour that is read and then set back
// therefore ends up with an alpha of 1.
void WriteColor(orvo::MATERIAL* material, orvo::COLOR_U32 orvo::MATERIAL::*member, float r, float g, float b)
{
    if (material)
        (material->*member).Set(r, g, b, 1.0f);
}

// E must match the effect's class ID, because the static_cast does not check it; CreateForEffect
// calls this only after switching on that ID.
template <class E>
PixelEffectResource* MakeTextureResource(const char* name, orvo::Effect* effect)
{
    return new TextureEffectResource<MultiTextureStages<E>>(name, static_cast<E*>(effect));
}

} // namespace

const ozm_base::Class PixelEffectResource::ms_class("tavik::PixelEffectResource", &Resource::ms_class, 0, nullptr);

PixelEffectResource::PixelEffectResource(const char* name, orvo::Effect* effect) : m_Effect(effect)
{
    SetName(name);
}

PixelEffectResource::~PixelEffectResource() = default;

// Takes any non-null effect, even of a class FindSlots does not list, and turns a missing instance
// name into an empty one. The caller receives a new object.
PixelEffectResource* PixelEffectResource::CreateResource(orvo::Effect* effect)
{
    if (!effect)
        return nullptr;
    const char* name = effect->GetInstanceName();
    return new PixelEffectResource(name ? name : "", effect);
}

// Stricter than CreateResource: the effect must have a non-empty instance name and one of the
// classes below, otherwise the result is null. The orvo_shader classes that FindSlots knows are
// not among them, so they yield null here.
PixelEffectResource* PixelEffectResource::CreateForEffect(orvo::Effect* effect)
{
    const char* name = effect ? effect->GetInstanceName() : nullptr;
    if (!name || !*name)
        return nullptr;
    switch (effect->GetClassID()) {
    case ozm_shaderlib::Effect_0Tex::kClassID:
        return new PixelEffectResource(name, effect);
    case ozm_shaderlib::EffectMultiTexture_1Texture::kClassID:
        return MakeTextureResource<ozm_shaderlib::EffectMultiTexture_1Texture>(name, effect);
    case ozm_shaderlib::EffectMultiTexture_2Texture::kClassID:
        return MakeTextureResource<ozm_shaderlib::EffectMultiTexture_2Texture>(name, effect);
    case ozm_shaderlib::EffectMultiTexture_3Texture::kClassID:
        return MakeTextureResource<ozm_shaderlib::EffectMultiTexture_3Texture>(name, effect);
    case ozm_shaderlib::EffectMultiTexture_4Texture::kClassID:
        return MakeTextureResource<ozm_shaderlib::EffectMultiTexture_4Texture>(name, effect);
    case ozm_shaderlib::EffectProjector::kClassID:
        return new ProjectorEffectResource(name, static_cast<ozm_shaderlib::EffectProjector*>(effect));
    default:
        return nullptr;
    }
}

// No cached slots need refreshing, since each accessor asks FindSlots again.
void PixelEffectResource::SetEffect(orvo::Effect* effect)
{
    m_Effect = effect;
}

orvo::MATERIAL* PixelEffectResource::GetMaterial() const
{
    return FindSlots(m_Effect.Get()).material;
}

orvo::OUTPUTBLENDARG* PixelEffectResource::GetBlendSrc() const
{
    return FindSlots(m_Effect.Get()).blendSrc;
}

orvo::OUTPUTBLENDOP* PixelEffectResource::GetBlendOp() const
{
    return FindSlots(m_Effect.Get()).blendOp;
}

orvo::OUTPUTBLENDARG* PixelEffectResource::GetBlendDst() const
{
    return FindSlots(m_Effect.Get()).blendDst;
}

// The colour's alpha goes to m_ColorAlpha, which the four colour getters share, so it holds the
// alpha of whichever colour was read last. That write is also why these getters are not const.
void PixelEffectResource::GetEmittedColor(float& r, float& g, float& b)
{
    ReadColor(GetMaterial(), &orvo::MATERIAL::m_emitted, r, g, b, m_ColorAlpha);
}

void PixelEffectResource::SetEmittedColor(float r, float g, float b)
{
    WriteColor(GetMaterial(), &orvo::MATERIAL::m_emitted, r, g, b);
}

void PixelEffectResource::GetAmbientColor(float& r, float& g, float& b)
{
    ReadColor(GetMaterial(), &orvo::MATERIAL::m_ambient, r, g, b, m_ColorAlpha);
}

void PixelEffectResource::SetAmbientColor(float r, float g, float b)
{
    WriteColor(GetMaterial(), &orvo::MATERIAL::m_ambient, r, g, b);
}

void PixelEffectResource::GetDiffuseColor(float& r, float& g, float& b)
{
    ReadColor(GetMaterial(), &orvo::MATERIAL::m_diffuse, r, g, b, m_ColorAlpha);
}

void PixelEffectResource::SetDiffuseColor(float r, float g, float b)
{
    WriteColor(GetMaterial(), &orvo::MATERIAL::m_diffuse, r, g, b);
}

void PixelEffectResource::GetSpecularColor(float& r, float& g, float& b)
{
    ReadColor(GetMaterial(), &orvo::MATERIAL::m_specular, r, g, b, m_ColorAlpha);
}

void PixelEffectResource::SetSpecularColor(float r, float g, float b)
{
    WriteColor(GetMaterial(), &orvo::MATERIAL::m_specular, r, g, b);
}

// The exponent stays unchanged when the effect has no material, so the caller's initial value acts
// as the default.
void PixelEffectResource::GetSpecularExponent(float& exponent) const
{
    if (const orvo::MATERIAL* material = GetMaterial())
        material->m_specularExponent.GetData(exponent);
}

void PixelEffectResource::SetSpecularExponent(float exponent)
{
    if (orvo::MATERIAL* material = GetMaterial())
        material->m_specularExponent.Set(exponent);
}

void PixelEffectResource::GetAlpha(float& alpha) const
{
    if (const orvo::MATERIAL* material = GetMaterial())
        material->m_alpha.GetData(alpha);
}

void PixelEffectResource::SetAlpha(float alpha)
{
    if (orvo::MATERIAL* material = GetMaterial())
        material->m_alpha.Set(alpha);
}

// The factor is handed on as a raw number with no range check here, as are the operation and the
// destination factor in the two setters below.
void PixelEffectResource::SetBlendSrc(uint32_t factor)
{
    if (orvo::OUTPUTBLENDARG* blend = GetBlendSrc())
        blend->Set(factor);
}

void PixelEffectResource::SetBlendOp(uint32_t operation)
{
    if (orvo::OUTPUTBLENDOP* blend = GetBlendOp())
        blend->Set(operation);
}

void PixelEffectResource::SetBlendDst(uint32_t factor)
{
    if (orvo::OUTPUTBLENDARG* blend = GetBlendDst())
        blend->Set(factor);
}

} // namespace tavik

/*
 * Reads and writes the alpha, colours, blend pair, textures and lightmap colours of an effect
 * whose class is known only at run time. Each public function has SlotsOf build a table of
 * pointers into that effect's own members, then uses the entry for its operation. A setter whose
 * entry is missing does nothing, so callers need not know the class. The table is built anew for
 * each call, owns nothing and must not outlive the effect. Supporting another class means adding a
 * case to SlotsOf.
 */
#include <ozm_tavik/EffectParameters.h>

#include <orvo_shaderlib/Effect_0Tex.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>
#include <orvo_shaderlib/Effect_ColorBlend2Textures.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap1.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap2.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap3.h>
#include <orvo_shaderlib/Effect_Sky2Layers.h>
#include <orvo_tools/EffectDefaultFont.h>
#include <ozm_shaderlib/BasicColorEffects.h>
#include <ozm_shaderlib/EffectMultiTexture.h>

#include <orvo/Effect.h>

#include <array>

namespace tavik {
namespace {

// What one effect class offers to the operations above: its members, by
// role. A null member means the class does not take that operation.
struct EffectSlots {
    // For an effect that is null or of an unlisted class every pointer keeps this null default and
    // both counts stay 0.
    orvo::F32* alpha = nullptr;
    // The alpha getter serves fewer classes than the setter.
    bool alphaReadable = false;
    orvo::COLOR_U32* emitted = nullptr;
    orvo::COLOR_U32* ambient = nullptr;
    orvo::COLOR_U32* diffuse = nullptr;
    orvo::COLOR_U32* specular = nullptr;
    orvo::OUTPUTBLENDARG* blendSrc = nullptr;
    orvo::OUTPUTBLENDARG* blendDst = nullptr;
    // Indexed by stage. Effect_ColorBlendLightmap3 fills all four places, and the helpers append
    // without checking the capacity, so a class with more textures needs a larger array.
    std::array<orvo::TEXREF*, 4> textures{};
    uint32_t textureCount = 0;
    // Stages past the last texture use the last one; otherwise they have none.
    bool lastTextureTakesLaterStages = true;
    // The getter keeps its output for a class that simply has no texture.
    bool keepsTextureOutput = false;
    // Indexed by lightmap number, from 0. Effect_ColorBlend2Textures puts its single blend factor
    // here too, so it is reached as lightmap 0.
    std::array<orvo::COLOR_U32*, 3> lightmapColors{};
    uint32_t lightmapCount = 0;
};

// The standard material, its blend pair, and the classes' textures.
template <class E>
void AddMaterial(EffectSlots& slots, E& effect)
{
    // These are addresses inside the effect, not copies: a Set through them changes the effect
    // itself.
    slots.alpha = &effect.m_material.m_alpha;
    slots.alphaReadable = true;
    slots.emitted = &effect.m_material.m_emitted;
    slots.ambient = &effect.m_material.m_ambient;
    slots.diffuse = &effect.m_material.m_diffuse;
    slots.specular = &effect.m_material.m_specular;
    // Source and destination are filled in together, here and for the sky; SetEffectBlendMode
    // relies on it and tests only the source.
    slots.blendSrc = &effect.m_blendSrc;
    slots.blendDst = &effect.m_blendDst;
}

// The order of the list decides the stage numbers: the first texture becomes stage 0.
void AddTextures(EffectSlots& slots, std::initializer_list<orvo::TEXREF*> textures)
{
    for (orvo::TEXREF* texture : textures)
        slots.textures[slots.textureCount++] = texture;
}

void AddLightmapColors(EffectSlots& slots, std::initializer_list<orvo::COLOR_U32*> colors)
{
    for (orvo::COLOR_U32* color : colors)
        slots.lightmapColors[slots.lightmapCount++] = color;
}

// A template because each multi-texture class brings its own kStageCount and m_texture array;
// stage n of the effect becomes texture n of the table.
template <class E>
void AddMultiTexture(EffectSlots& slots, E& effect)
{
    AddMaterial(slots, effect);
    for (uint8_t stage = 0; stage < E::kStageCount; ++stage)
        slots.textures[slots.textureCount++] = &effect.m_texture[stage];
}

// The one place that knows which classes take which operation.
EffectSlots SlotsOf(orvo::Effect* effect)
{
    EffectSlots slots;
    if (!effect)
        return slots;
    // The casts below are unchecked, so each case must cast to the very class whose id it names.
    switch (effect->GetClassID()) {
    case orvo_shader::Effect_0Tex::kClassID: {
        auto& e = static_cast<orvo_shader::Effect_0Tex&>(*effect);
        AddMaterial(slots, e);
        // With no textures in the table, GetEffectTexture leaves the caller's pointer as it was
        // for this class, instead of setting it to null.
        slots.keepsTextureOutput = true;
        break;
    }
    case orvo_shader::Effect_1Tex_Modulate::kClassID: {
        auto& e = static_cast<orvo_shader::Effect_1Tex_Modulate&>(*effect);
        AddMaterial(slots, e);
        AddTextures(slots, {&e.m_texture});
        break;
    }
    case orvo_shader::Effect_ColorBlend2Textures::kClassID: {
        auto& e = static_cast<orvo_shader::Effect_ColorBlend2Textures&>(*effect);
        AddMaterial(slots, e);
        AddTextures(slots, {&e.m_texture0, &e.m_texture1});
        // One blend factor for two textures: lightmap 0 is accepted, and 1 or more is ignored.
        AddLightmapColors(slots, {&e.m_blendFactor});
        break;
    }
    case orvo_shader::Effect_ColorBlendLightmap1::kClassID: {
        auto& e = static_cast<orvo_shader::Effect_ColorBlendLightmap1&>(*effect);
        AddMaterial(slots, e);
        // The base texture takes stage 0, so lightmap n, counted from 0, has its texture at stage
        // n + 1 while its colour is at index n.
        AddTextures(slots, {&e.m_baseTexture, &e.m_lightmapTexture1});
        AddLightmapColors(slots, {&e.m_lightmapBlendFactor1});
        break;
    }
    case orvo_shader::Effect_ColorBlendLightmap2::kClassID: {
        auto& e = static_cast<orvo_shader::Effect_ColorBlendLightmap2&>(*effect);
        AddMaterial(slots, e);
        AddTextures(slots, {&e.m_baseTexture, &e.m_lightmapTexture1, &e.m_lightmapTexture2});
        AddLightmapColors(slots, {&e.m_lightmapBlendFactor1, &e.m_lightmapBlendFactor2});
        break;
    }
    case orvo_shader::Effect_ColorBlendLightmap3::kClassID: {
        auto& e = static_cast<orvo_shader::Effect_ColorBlendLightmap3&>(*effect);
        AddMaterial(slots, e);
        AddTextures(slots, {&e.m_baseTexture, &e.m_lightmapTexture1, &e.m_lightmapTexture2, &e.m_lightmapTexture3});
        AddLightmapColors(slots,
                          {&e.m_lightmapBlendFactor1, &e.m_lightmapBlendFactor2, &e.m_lightmapBlendFactor3});
        break;
    }
    case orvo_shader::Effect_Sky2Layers::kClassID: {
        // The sky's material is fixed: only its blend and its two layers.
        auto& e = static_cast<orvo_shader::Effect_Sky2Layers&>(*effect);
        // Alpha and the four colours stay null, so setting them on a sky has no effect and reading
        // its alpha leaves the output alone.
        slots.blendSrc = &e.m_blendSrc;
        slots.blendDst = &e.m_blendDst;
        AddTextures(slots, {&e.m_baseTexture, &e.m_layer1Texture});
        break;
    }
    case ozm_shaderlib::EffectMultiTexture_1Texture::kClassID:
        AddMultiTexture(slots, static_cast<ozm_shaderlib::EffectMultiTexture_1Texture&>(*effect));
        // Stage 1 and above then find no texture, where the classes with more textures would fall
        // back to their last one.
        slots.lastTextureTakesLaterStages = false;
        break;
    case ozm_shaderlib::EffectMultiTexture_2Texture::kClassID:
        AddMultiTexture(slots, static_cast<ozm_shaderlib::EffectMultiTexture_2Texture&>(*effect));
        break;
    case ozm_shaderlib::EffectMultiTexture_3Texture::kClassID:
        AddMultiTexture(slots, static_cast<ozm_shaderlib::EffectMultiTexture_3Texture&>(*effect));
        break;
    case ozm_shaderlib::EffectMultiTexture_4Texture::kClassID:
        AddMultiTexture(slots, static_cast<ozm_shaderlib::EffectMultiTexture_4Texture&>(*effect));
        break;
    case ozm_shaderlib::Effect_0Tex::kClassID: {
        // The game's no-texture effect takes its alpha and its glow only.
        auto& e = static_cast<ozm_shaderlib::Effect_0Tex&>(*effect);
        // alphaReadable stays false: the alpha can be set, but GetEffectAlpha does not report it.
        slots.alpha = &e.m_material.m_alpha;
        slots.emitted = &e.m_material.m_emitted;
        break;
    }
    case orvo_tools::EffectDefaultFont::kClassID: {
        // Text fades through the material alpha; its colours come from the
        // glyphs' vertices and the effect rewrites the others when it compiles.
        auto& e = static_cast<orvo_tools::EffectDefaultFont&>(*effect);
        slots.alpha = &e.m_material.m_alpha;
        slots.alphaReadable = true;
        break;
    }
    default:
        break;
    }
    return slots;
}

// The colour's own alpha is set to 1 each time; transparency goes through SetEffectAlpha. A null
// colour is skipped.
void SetOpaqueColor(orvo::COLOR_U32* color, float red, float green, float blue)
{
    if (color)
        color->Set(red, green, blue, 1.0f);
}

// Finds the texture parameter a stage addresses. With two textures, stage 0 gives the first, and
// stages 1 and 5 both give the second; with lastTextureTakesLaterStages false, a stage past the
// end gives null.
orvo::TEXREF* TextureOfStage(const EffectSlots& slots, uint32_t stage)
{
    // Must come before the fallback below, which would compute index 0 - 1 on an unsigned count.
    if (slots.textureCount == 0)
        return nullptr;
    if (stage < slots.textureCount)
        return slots.textures[stage];
    return slots.lastTextureTakesLaterStages ? slots.textures[slots.textureCount - 1] : nullptr;
}

} // namespace

void SetEffectAlpha(orvo::Effect* effect, float alpha)
{
    if (orvo::F32* parameter = SlotsOf(effect).alpha)
        parameter->Set(alpha);
}

// The output is written only when the class has a readable alpha, so the caller should initialise
// it beforehand.
void GetEffectAlpha(orvo::Effect* effect, float& alpha)
{
    const EffectSlots slots = SlotsOf(effect);
    if (slots.alpha && slots.alphaReadable)
        slots.alpha->GetData(alpha);
}

void SetEffectEmittedColor(orvo::Effect* effect, float red, float green, float blue)
{
    SetOpaqueColor(SlotsOf(effect).emitted, red, green, blue);
}

void SetEffectAmbientColor(orvo::Effect* effect, float red, float green, float blue)
{
    SetOpaqueColor(SlotsOf(effect).ambient, red, green, blue);
}

void SetEffectDiffuseColor(orvo::Effect* effect, float red, float green, float blue)
{
    SetOpaqueColor(SlotsOf(effect).diffuse, red, green, blue);
}

void SetEffectSpecularColor(orvo::Effect* effect, float red, float green, float blue)
{
    SetOpaqueColor(SlotsOf(effect).specular, red, green, blue);
}

void SetEffectBlendMode(orvo::Effect* effect, orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst)
{
    const EffectSlots slots = SlotsOf(effect);
    // One test covers both pointers, since SlotsOf never fills in one without the other.
    if (!slots.blendSrc)
        return;
    slots.blendSrc->Set(src);
    slots.blendDst->Set(dst);
}

// A stage beyond the class's textures may replace its last texture rather than be ignored;
// TextureOfStage decides which.
void SetEffectTexture(orvo::Effect* effect, uint32_t stage, orvo::Texture* texture)
{
    if (orvo::TEXREF* parameter = TextureOfStage(SlotsOf(effect), stage))
        parameter->Set(texture);
}

void GetEffectTexture(orvo::Effect* effect, uint32_t stage, orvo::Texture*& texture)
{
    const EffectSlots slots = SlotsOf(effect);
    // Comes before the lookup because a missing parameter would otherwise overwrite the caller's
    // pointer with null, as happens for a null effect or an unlisted class.
    if (slots.keepsTextureOutput)
        return;
    orvo::TEXREF* parameter = TextureOfStage(slots, stage);
    texture = parameter ? parameter->Get() : nullptr;
}

void SetEffectLightmapColor(orvo::Effect* effect, uint32_t lightmap, uint32_t color)
{
    const EffectSlots slots = SlotsOf(effect);
    // Lightmaps past the class's count are ignored: Effect_ColorBlendLightmap2 accepts 0 and 1,
    // and 2 does nothing.
    if (lightmap < slots.lightmapCount) {
        oxa::ColorPacked packed(color);
        // Whatever alpha the caller packed is replaced by full opacity, as SetOpaqueColor does for
        // the material colours.
        packed.SetAlpha(0xFF);
        slots.lightmapColors[lightmap]->Set(packed);
    }
}

} // namespace tavik

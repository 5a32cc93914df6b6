/*
 * Darkens a base texture B by a light map L tinted with a factor F, giving (1 - F x L) x B, and
 * multiplies that by the lit diffuse colour. DefineEffect does it in one pass when the device has
 * more than two texture stages; otherwise it records the darkening unlit and has the frame add the
 * lighting afterwards. Both ways use the same shader template, whose Lit argument adds or drops
 * the last stage.
 */
#include <orvo_shaderlib/Effect_ColorBlendLightmap1.h>

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/IdentityVertexShader.h>
#include <orvo_shaderlib/ParameterGroups.h>
#include <orvo_shaderlib/StageProgram.h>

#include <orvo/Configuration.h>

namespace orvo_shader {

namespace {

// Two passes where one pass samples two textures at most.
bool NeedsTwoPasses()
{
    const orvo::Configuration* configuration = orvo::Configuration::Get();
    // A missing configuration counts as the smaller device. The lit shader needs three stages, so
    // a limit of 2 gives two passes and 3 gives one.
    return !configuration || configuration->caps.min_max.max_texture_stages <= 2;
}

template <bool Lit>
void PointAtEffect(ColorBlendLightmap1PixelShader<Lit>& shader, Effect_ColorBlendLightmap1& effect)
{
    shader.m_baseTexture = &effect.m_baseTexture;
    shader.m_lightmapTexture1 = &effect.m_lightmapTexture1;
    shader.m_lightmapBlendFactor1 = &effect.m_lightmapBlendFactor1;
    // One set of coordinates serves the base texture and the light map.
    shader.m_baseTexCoordId = &effect.m_texCoordId;
    shader.m_lightmapTexCoordId = &effect.m_texCoordId;
    // These modes reach the base texture alone; the light map sets its own in DefineShader.
    shader.m_addressU = &effect.m_addressU;
    shader.m_addressV = &effect.m_addressV;
}

} // namespace

Effect_ColorBlendLightmap1::Effect_ColorBlendLightmap1()
{
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

void Effect_ColorBlendLightmap1::DefineParameters()
{
    DefineStandardMaterial(m_material, this);
    DefineOutputBlend(this, m_blendSrc, m_blendDst, m_blendOp);
    DefineTexture(m_baseTexture, this, "base texture", 4);
    DefineAddressMode(m_addressU, this, "base texture's address mode U", 8);
    DefineAddressMode(m_addressV, this, "base texture's address mode V", 9);
    DefineTexture(m_lightmapTexture1, this, "lightmap texture 1", 5);
    DefineBlendFactor(m_lightmapBlendFactor1, this, "lightmap 1 blend factor", 6);
    DefineTexCoordId(m_texCoordId, this, "texture coordinate id", 7);
}

orvo::Effect::Result Effect_ColorBlendLightmap1::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    IdentityVertexShader<2> vertexShader(task, m_material);
    if (NeedsTwoPasses()) {
        PixelShader_ColorBlendLightmap1_Pass1 darkening(task);
        PointAtEffect(darkening, *this);
        frame.UnlitPassThenLighting(vertexShader.Get(), darkening, task, m_blendSrc, m_blendOp, m_blendDst);
    } else {
        PixelShader_ColorBlendLightmap1 pixelShader(task);
        PointAtEffect(pixelShader, *this);
        frame.LitPass(vertexShader.Get(), pixelShader, task, m_blendSrc, m_blendOp, m_blendDst);
    }
    return frame.End(RESULT_OK);
}

bool Effect_ColorBlendLightmap1::IsSemiTransparent(orvo::RenderTask* task)
{
    // The light map is left out because its alpha is never used: the shader takes alpha from the
    // base texture.
    return IsBlendSemiTransparent(task, m_blendSrc, m_blendDst, m_material, {&m_baseTexture});
}

template <bool Lit>
void ColorBlendLightmap1PixelShader<Lit>::DefineShader()
{
    const StageProgram program;
    // F x L. No later stage reads its alpha, so none is set.
    if (program.Begin()) {
        program.ConstantColor(*m_lightmapBlendFactor1);
        // Clamped whatever the effect's address modes say, so coordinates that repeat the base
        // texture do not repeat the light map.
        program.AddressModes(orvo::TEXTUREADDRESSMODE_CLAMP, orvo::TEXTUREADDRESSMODE_CLAMP);
        program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_CONSTANT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CONSTANT);
        program.Sample(*m_lightmapTexture1, *m_lightmapTexCoordId);
        program.End();
    }
    // (1 - F x L) x B, and B's alpha.
    if (program.Begin()) {
        // The single true flag complements CURRENT, the first colour argument. With F = 0.5 and L
        // = 0.4 the stage before leaves 0.2, so a base of 0.5 becomes 0.8 x 0.5 = 0.4. A black
        // factor leaves the base unchanged.
        program.ColorModifiers(false, true, false, false, false, false);
        program.AddressModes(*m_addressU, *m_addressV);
        program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
        program.Alpha(orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
        program.Sample(*m_baseTexture, *m_baseTexCoordId);
        program.End();
    }
    // In the unlit variant the short circuit skips Begin, keeping the shader to two stages.
    if (Lit && program.Begin()) {
        program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_DIFFUSE);
        program.Alpha(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_DIFFUSE);
        program.End();
    }
}

template class ColorBlendLightmap1PixelShader<true>;
template class ColorBlendLightmap1PixelShader<false>;

} // namespace orvo_shader

/*
 * Draws up to three lightmaps in one or more blended passes: as a plain factored sum, weighted by
 * a base texture's alpha, or added over a base that a projected texture darkens. In each effect
 * DefineParameters registers the inputs, and DefineEffect handles technique 0 alone, handing the
 * frame a vertex and pixel shader and then the blend for that pass. The passes depend on their
 * order: a destination factor of ZERO replaces what the frame holds and ONE adds to it. The
 * shaders hold pointers to parameters and locals, which are set before the pass that uses them.
 */
#include <ozm_shaderlib/Effect_CumulModLightmap.h>

#include <ozm_shaderlib/LightmapShaders.h>
#include <ozm_shaderlib/PixelShaderMultiTexture.h>

#include "LightmapSlotNames.h"
#include "WhiteVertexShader.h"

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/StageProgram.h>

#include <algorithm>
#include <limits>

namespace ozm_shaderlib {

namespace {

// The integer parameters are registered with the whole int32_t range, so registration limits
// nothing; SlotCount does that for the counts.
constexpr int32_t kCumulModS32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kCumulModS32Max = std::numeric_limits<int32_t>::max();
constexpr auto kCumulModPersistent = orvo::Parameter::PERSISTENCE_PERSISTENT;
constexpr auto kCumulModTransient = orvo::Parameter::PERSISTENCE_TRANSIENT;

// A lightmap times its packed factor, with the vertex alpha.
struct FactorShader {
    FactorShader(orvo::RenderTask* task, orvo::S32& texCoordId) : shader(task)
    {
        // With these operations PixelShader_ConstantOpTexture gives constant times texture as
        // colour and the diffuse alpha as alpha.
        shader.m_alphaOp = &selectArg1;
        shader.m_colorOp = &modulate;
        shader.m_texCoordId = &texCoordId;
    }
    // Call this before each pass: the constructor leaves the texture and the factor unset, and one
    // shader serves all slots by being pointed at the next one.
    void Slot(orvo::TEXREF& texture, orvo::COLOR_U32_PTR& factor)
    {
        shader.m_texture = &texture;
        shader.m_constantColor = &factor;
    }
    // The shader points at these two members, so a memberwise copy of the struct would still refer
    // to the original's operations.
    orvo::TEXTUREOP selectArg1{orvo::TEXTUREOP_SELECTARG1};
    orvo::TEXTUREOP modulate{orvo::TEXTUREOP_MODULATE};
    PixelShader_ConstantOpTexture shader;
};

// The count of a summing or adding effect: from data, so a negative value
// or one beyond the three slots is kept within them.
int32_t SlotCount(orvo::S32& count)
{
    // The count decides how many passes are built, so a change to it has to compile the task
    // again.
    count.SetCritical();
    // The result bounds the index into the three-element slot arrays: -1 gives 0 and 7 gives 3.
    return std::clamp(count.Get(), 0, 3);
}

} // namespace

void Effect_CumulModLightmapBase::DefineParameters()
{
    // The three float factors share the first slot's name, as stored
    // resources know them.
    for (uint32_t k = 0; k < 3; ++k) {
        // The numbers run slot by slot: slot 1 has its packed factor at 8, its float factor at 9
        // and its texture at 10. The block fills 5 to 13, which is why the next parameter starts
        // at 14.
        m_lightmapFactors[k].DefineParameter(this, kLightmapFactorNames[k], 5 + 3 * k, kCumulModTransient);
        m_lightmapFactorsF32[k].DefineParameter(this, "lightmap texture 1", 6 + 3 * k, kCumulModTransient);
        m_lightmapTextures[k].DefineParameter(this, kLightmapTextureNames[k], 7 + 3 * k, kCumulModTransient);
    }
    m_texCoordId.DefineParameter(this, "texture coordinate id", 14, kCumulModPersistent, orvo::Parameter::GUITYPE_DEFAULT, 1,
                                 kCumulModS32Min, kCumulModS32Max);
    m_modulateLightmapCount.DefineParameter(this, "modulate lightmap count", 15, kCumulModPersistent,
                                            orvo::Parameter::GUITYPE_DEFAULT, 0, kCumulModS32Min, kCumulModS32Max);
}

int32_t Effect_CumulModLightmapBase::ReadCount()
{
    return SlotCount(m_modulateLightmapCount);
}

// Sums lightmap times factor over the used slots. With multiply-add and a count of 3, slots 0 and
// 1 share one pass and slot 2 gets a second; without it there are three passes. A count of 0 draws
// nothing and still returns RESULT_OK.
orvo::Effect::Result Effect_CumulModLightmap::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const orvo_shader::EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    UnlitWhiteMaterial white;
    WhiteVertexShader<2> vertices(task, white);
    FactorShader factorShader(task, m_texCoordId);
    int32_t count = ReadCount();
    int32_t slot = 0;
    bool first = true;
    if (count >= 2 && LightmapCaps::Read().multiplyAdd) {
        VertexShaderConstantInEmissive pairVertices(task);
        // Slot 1's factor travels as the vertex colour, since the pixel shader's constant already
        // holds slot 0's. This path reads the float factor and the loop below the packed one, so
        // both must hold the same colour for the two paths to match.
        pairVertices.m_emissive = &m_lightmapFactorsF32[1];
        PixelShader_Add_2_Lightmaps_Mul_Add pairShader(task);
        pairShader.m_lightmap1 = &m_lightmapTextures[0];
        pairShader.m_lightmap2 = &m_lightmapTextures[1];
        pairShader.m_constantColor1 = &m_lightmapFactors[0];
        pairShader.m_texCoordId = &m_texCoordId;
        frame.Pass(pairVertices, pairShader);
        frame.Blend(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO);
        count -= 2;
        slot = 2;
        first = false;
    }
    // The end is fixed before slot moves. After a pair with a count of 3, slot is 2 and count is
    // 1, so the loop runs once, for slot 2.
    for (const int32_t end = slot + count; slot < end; ++slot) {
        factorShader.Slot(m_lightmapTextures[slot], m_lightmapFactors[slot]);
        frame.Pass(vertices.shader, factorShader.shader);
        // Only the very first pass may replace the frame; if a later one did, the lightmaps summed
        // so far would be lost.
        frame.Blend(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, first ? orvo::OUTPUTBLENDARG_ZERO : orvo::OUTPUTBLENDARG_ONE);
        first = false;
    }
    return frame.End(RESULT_OK);
}

void Effect_CumulModLightmapWithAlpha::DefineParameters()
{
    Effect_CumulModLightmapBase::DefineParameters();
    m_baseTexture.DefineParameter(this, "base texture", 50, kCumulModTransient);
}

// Adds each lightmap, scaled by the base texture's alpha, to what the frame already holds. A
// lightmap value of 0.8 under a base alpha of 0.5 adds 0.4.
orvo::Effect::Result Effect_CumulModLightmapWithAlpha::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const orvo_shader::EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    UnlitWhiteMaterial white;
    WhiteVertexShader<2> vertices(task, white);
    orvo::TEXTUREADDRESSMODE clamp(orvo::TEXTUREADDRESSMODE_CLAMP);
    orvo::TEXTUREOP modulate(orvo::TEXTUREOP_MODULATE);
    orvo::TEXTUREOP selectArg1(orvo::TEXTUREOP_SELECTARG1);
    orvo::TEXTUREOP selectArg2(orvo::TEXTUREOP_SELECTARG2);
    orvo::TEXTUREFILTERTYPE linear(orvo::TEXTUREFILTERTYPE_LINEAR);
    orvo::TEXCOORDMODE passThrough(orvo::TEXCOORDMODE_PASSTHRU);
    PixelShaderMultiTexture<2> pixelShader(task);
    auto& lightmapStage = pixelShader.m_stages[0];
    auto& baseStage = pixelShader.m_stages[1];
    // Both stages share the addressing, filter and coordinates, so the base alpha lines up with
    // the lightmap texels it weights.
    for (auto* stage : {&lightmapStage, &baseStage}) {
        stage->m_addressU = &clamp;
        stage->m_addressV = &clamp;
        stage->m_filter = &linear;
        stage->m_texCoordId = &m_texCoordId;
        stage->m_texCoordMode = &passThrough;
    }
    lightmapStage.m_colorOp = &modulate;
    lightmapStage.m_alphaOp = &selectArg2;
    baseStage.m_texture = &m_baseTexture;
    // The second argument is the previous stage's result, so the lightmap colour passes through
    // and the base texture supplies just the alpha that the blend reads.
    baseStage.m_colorOp = &selectArg2;
    baseStage.m_alphaOp = &selectArg1;
    const int32_t count = ReadCount();
    for (int32_t slot = 0; slot < count; ++slot) {
        lightmapStage.m_texture = &m_lightmapTextures[slot];
        frame.Pass(vertices.shader, pixelShader);
        // The destination is ONE from the first pass on, so unlike Effect_CumulModLightmap this
        // effect never clears what was drawn before.
        frame.Blend(orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ONE);
    }
    return frame.End(RESULT_OK);
}

void Effect_LightmapProjectedModAdd::DefineParameters()
{
    for (uint32_t k = 0; k < 3; ++k) {
        m_lightmapFactors[k].DefineParameter(this, kLightmapFactorNames[k], 5 + 2 * k, kCumulModTransient);
        m_lightmapTextures[k].DefineParameter(this, kLightmapTextureNames[k], 6 + 2 * k, kCumulModTransient);
    }
    m_texCoordId.DefineParameter(this, "texture coordinate id", 11, kCumulModPersistent, orvo::Parameter::GUITYPE_DEFAULT, 1,
                                 kCumulModS32Min, kCumulModS32Max);
    m_modulateLightmapCount.DefineParameter(this, "modulate lightmap count", 13, kCumulModPersistent,
                                            orvo::Parameter::GUITYPE_DEFAULT, 0, kCumulModS32Min, kCumulModS32Max);
    m_cumulModulate.DefineParameter(this, "cumul modulate", 17, kCumulModTransient);
    m_cameraProjection.DefineParameter(this, "camera projection", 18, kCumulModTransient, orvo::Parameter::GUITYPE_DEFAULT,
                                       oxa::Matrix44::Identity);
}

// Lays down the base darkened by the projected texture, then adds each lightmap times its factor.
// The base pass is drawn even with a count of 0. If it leaves 0.6, a lightmap of 0.5 with factor
// 0.4 brings the frame to 0.8.
orvo::Effect::Result Effect_LightmapProjectedModAdd::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const orvo_shader::EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    UnlitWhiteMaterial white;
    WhiteVertexShader<2> vertices(task, white, m_cameraProjection);
    FactorShader factorShader(task, m_texCoordId);

    PixelShader_BlendBaseWithProjectedModulateLightmap baseShader(task);
    baseShader.m_baseTexture = &m_baseTexture;
    baseShader.m_projectedTexture = &m_cumulModulate;
    baseShader.m_texCoordId = &m_texCoordId;
    frame.Pass(vertices.shader, baseShader);
    frame.Blend(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO);

    const int32_t count = SlotCount(m_modulateLightmapCount);
    // The vertex shader is shared with the base pass, whose matrix carries the camera projection.
    // The lightmap passes use plain coordinates, so the matrix is swapped after that pass and
    // before the loop.
    if (count > 0)
        vertices.shader.m_texCoordMatrices[0] = &white.m_identity;
    for (int32_t slot = 0; slot < count; ++slot) {
        factorShader.Slot(m_lightmapTextures[slot], m_lightmapFactors[slot]);
        frame.Pass(vertices.shader, factorShader.shader);
        frame.Blend(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ONE);
    }
    return frame.End(RESULT_OK);
}

// Computes base times (1 - projected): a projected value of 0.25 over a base of 0.8 gives 0.6. The
// first stage fetches the projected texel and the second combines it.
void PixelShader_BlendBaseWithProjectedModulateLightmap::DefineShader()
{
    const orvo_shader::StageProgram program;
    if (program.BeginClamped()) {
        program.Color(orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE,
                      orvo::TEXTUREARGUMENT_CONSTANT);
        program.At();
        orvo::CompilerFrontEndVersion1& compiler = program.Compiler();
        compiler.SetTexture(*m_projectedTexture);
        // The coordinates come from the camera-space position, so all four components are kept and
        // projection is on to divide by the last one.
        compiler.SetTexCoordMode(orvo::TEXCOORDMODE_CAMERASPACEPOSITION);
        compiler.SetTexCoordType(orvo::TEXCOORDTYPE_COUNT4);
        compiler.SetTexCoordProjected(true);
        compiler.SetTexCoordId(1u);
        program.End();
    }
    if (!program.BeginClamped())
        return;
    program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
    program.At();
    // Inverts the current colour, not the base texture: white in the projected texture gives black
    // and black leaves the base unchanged.
    program.Compiler().SetColorArg1Complement(true);
    program.Alpha(orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
    program.Sample(*m_baseTexture, *m_texCoordId);
    program.End();
}

} // namespace ozm_shaderlib

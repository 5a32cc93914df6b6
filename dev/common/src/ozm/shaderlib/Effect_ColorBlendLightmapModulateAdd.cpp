/*
 * Draws a surface's base texture together with up to three lightmaps, of which the first ones
 * modulate the base and the following ones are added to it. DefineEffect limits the counts, then
 * tries two forms that do everything in one pass. Failing those, it records a base pass followed
 * by additive passes over two stages, summing two or more modulate lightmaps in a scratch target
 * first. In that longer form, slot and additiveLeft carry the progress from one step to the next,
 * so each step must leave both correct.
 */
#include <ozm_shaderlib/Effect_ColorBlendLightmapModulateAdd.h>

#include <ozm_shaderlib/LightmapShaders.h>
#include <ozm_shaderlib/ShaderPrograms.h>

#include "LightmapSlotNames.h"
#include "WhiteVertexShader.h"

#include <orvo_shaderlib/EffectFrame.h>

#include <orvo/AutoPopStatePusher.h>
#include <orvo/FrameBuffer.h>

#include <algorithm>
#include <limits>

namespace ozm_shaderlib {

namespace {

// The count parameters accept any int32, so these limits protect nothing; DefineEffect does the
// clamping.
constexpr int32_t kS32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kS32Max = std::numeric_limits<int32_t>::max();

} // namespace

void Effect_ColorBlendLightmapModulateAdd::DefineParameters()
{
    constexpr auto kPersistent = orvo::Parameter::PERSISTENCE_PERSISTENT;
    constexpr auto kTransient = orvo::Parameter::PERSISTENCE_TRANSIENT;
    static constexpr const char* kFactorF32Names[3] = {"lightmap 1 blend factor f32", "lightmap 2 blend factor f32",
                                                       "lightmap 3 blend factor f32"};
    m_baseTexture.DefineParameter(this, "base texture", 4, kTransient);
    for (uint32_t k = 0; k < 3; ++k) {
        // Each lightmap takes three ids in a row: slot 0 has 5, 6 and 7, and slot 2 has 11, 12 and
        // 13, which is why the next parameter starts at 14. The factor exists in two forms because
        // some passes take it as a constant colour and others through the vertex shader.
        m_lightmapFactors[k].DefineParameter(this, kLightmapFactorNames[k], 5 + 3 * k, kTransient);
        m_lightmapFactorsF32[k].DefineParameter(this, kFactorF32Names[k], 6 + 3 * k, kTransient);
        m_lightmapTextures[k].DefineParameter(this, kLightmapTextureNames[k], 7 + 3 * k, kTransient);
    }
    m_texCoordId.DefineParameter(this, "texture coordinate id", 14, kPersistent, orvo::Parameter::GUITYPE_DEFAULT, 1,
                                 kS32Min, kS32Max);
    m_additiveLightmapCount.DefineParameter(this, "additive lightmap count", 15, kPersistent,
                                            orvo::Parameter::GUITYPE_DEFAULT, 0, kS32Min, kS32Max);
    m_modulateLightmapCount.DefineParameter(this, "modulate lightmap count", 16, kPersistent,
                                            orvo::Parameter::GUITYPE_DEFAULT, 0, kS32Min, kS32Max);
    m_outputBlendSrc.DefineParameter(this, "output blend src factor", 20, kPersistent, orvo::OUTPUTBLENDARG_SRCALPHA);
    m_outputBlendDst.DefineParameter(this, "output blend dst factor", 21, kPersistent, orvo::OUTPUTBLENDARG_INVSRCALPHA);
    m_hasAlpha.DefineParameter(this, "has alpha", 22, kTransient, true);
}

orvo::Effect::Result Effect_ColorBlendLightmapModulateAdd::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const orvo_shader::EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    orvo::CompilerFrontEndVersion1& compiler = frame.Compiler();

    // The counts and the alpha flag choose passes and stages: a change
    // compiles again. Counts come from data; only the three slots exist.
    m_modulateLightmapCount.SetCritical();
    m_additiveLightmapCount.SetCritical();
    m_hasAlpha.SetCritical();
    // Modulate lightmaps take their slots first and additive ones get what remains. Counts of 2
    // and 5 become 2 and 1, making 3 lightmaps, and negative counts become 0. Since modulate is at
    // most 3, the upper bound for additive cannot fall below 0.
    const int32_t modulate = std::clamp(m_modulateLightmapCount.Get(), 0, 3);
    const int32_t additive = std::clamp(m_additiveLightmapCount.Get(), 0, 3 - modulate);
    const int32_t lightmaps = modulate + additive;
    const bool hasAlpha = m_hasAlpha.Get();
    UnlitWhiteMaterial white;
    const LightmapCaps caps = LightmapCaps::Read();

    // The final blend of the passes that write the surface's colour.
    auto finalBlend = [&] {
        frame.At();
        compiler.SetOutputBlendSrc(m_outputBlendSrc);
        compiler.SetOutputBlendOp(orvo::OUTPUTBLENDOP_ADD);
        compiler.SetOutputBlendDst(m_outputBlendDst);
    };

    // The one-pass forms: every lightmap with its factor, the base texture
    // and the coordinates in one pixel shader, then the surface's blend.
    auto singlePass = [&](WhiteVertexShader<4>& vertexShader, auto& pixelShader) {
        // Only the slots in use are filled in. The pixel shader learns how many there are from the
        // counts set by the caller, so these must agree with lightmaps.
        for (int32_t k = 0; k < lightmaps; ++k) {
            pixelShader.m_factors[k] = &m_lightmapFactors[k];
            pixelShader.m_lightmaps[k] = &m_lightmapTextures[k];
        }
        pixelShader.m_baseTexture = &m_baseTexture;
        pixelShader.m_texCoordId = &m_texCoordId;
        frame.Pass(vertexShader.shader, pixelShader);
        finalBlend();
        return frame.End(RESULT_OK);
    };

    // The base texture takes a stage too, so this holds from two lightmaps on: 2 + 1 gives 3
    // stages. With one lightmap or none, the two-stage code below also needs just a single pass.
    const bool singlePassStages = lightmaps + 1 > 2 && caps.textureStages >= 4;
    if (singlePassStages && caps.multiplyAdd && caps.perStageConstant) {
        WhiteVertexShader<4> vertexShader(task, white);
        // The pixel shader keeps the addresses of these locals. They have to live until singlePass
        // has recorded the pass and closed the definition, which the return below ensures.
        orvo::S32 modulateCount(modulate);
        orvo::S32 stageCount(lightmaps + 1);
        PixelShaderLightmap_FP_4Tex_MulAdd_ConstPerStage pixelShader(task);
        pixelShader.m_modulateCount = &modulateCount;
        pixelShader.m_stageCount = &stageCount;
        return singlePass(vertexShader, pixelShader);
    }
    // The second choice is for devices that lack multiply-add or a constant for each stage but can
    // run pixel shader programs. If this fails as well, control falls through to the multi-pass
    // form.
    if (singlePassStages && caps.directxPixelShaders && IsWindowsShaderProgramBranch()) {
        WhiteVertexShader<4> vertexShader(task, white);
        orvo::S32 lightmapCount(lightmaps);
        orvo::S32 modulateCount(modulate);
        orvo::S32 additiveCount(additive);
        PixelShaderLightmap_ASM_ModAdd pixelShader(task);
        pixelShader.m_lightmapCount = &lightmapCount;
        pixelShader.m_modulateCount = &modulateCount;
        pixelShader.m_additiveCount = &additiveCount;
        return singlePass(vertexShader, pixelShader);
    }

    // Several passes over two stages.
    WhiteVertexShader<2> vertexShader(task, white);
    orvo::TEXTUREOP selectArg1(orvo::TEXTUREOP_SELECTARG1);
    orvo::TEXTUREOP modulateOp(orvo::TEXTUREOP_MODULATE);
    PixelShader_ConstantOpTexture lightmapShader(task);
    lightmapShader.m_alphaOp = &selectArg1;
    lightmapShader.m_colorOp = &modulateOp;
    lightmapShader.m_texCoordId = &m_texCoordId;
    // From here on, slot is the first lightmap not yet drawn and additiveLeft the number still to
    // be added. After the base pass the remaining ones are exactly slot to slot + additiveLeft -
    // 1.
    int32_t slot = 0;
    int32_t additiveLeft = additive;
    // The scratch target that sums the modulate lightmaps; its texture is
    // the compiler's to lend until the definition ends.
    orvo::FrameBuffer scratch;
    orvo::TEXREF noScratch;

    // With no modulate lightmap and an even additive count, 0 or 2, the base is drawn by itself.
    // The additive lightmaps are left for the code further down, which can take two at once.
    if (modulate == 0 && additive % 2 == 0) {
        orvo::TEXTUREOP selectArg2(orvo::TEXTUREOP_SELECTARG2);
        orvo::COLOR_U32_PTR noColor;
        PixelShader_ConstantOpTexture baseShader(task);
        baseShader.m_texture = &m_baseTexture;
        baseShader.m_constantColor = &noColor;
        baseShader.m_alphaOp = &selectArg2;
        baseShader.m_colorOp = &selectArg2;
        baseShader.m_texCoordId = &m_texCoordId;
        frame.Pass(vertexShader.shader, baseShader);
        finalBlend();
    } else if (modulate == 0) {
        // An odd additive count folds its first lightmap into the base pass, so an even number
        // remains. With three, the other two can share one pass, giving two passes in all when
        // pairs are possible.
        PixelShader_Base_1_Additive baseShader(task);
        baseShader.m_lightmap = &m_lightmapTextures[0];
        baseShader.m_baseTexture = &m_baseTexture;
        baseShader.m_constantColor = &m_lightmapFactors[0];
        baseShader.m_texCoordId = &m_texCoordId;
        baseShader.m_alphaFromBase = hasAlpha;
        frame.Pass(vertexShader.shader, baseShader);
        finalBlend();
        additiveLeft = additive - 1;
        slot = 1;
    } else if (modulate == 1) {
        // One modulate lightmap fits beside the base in the two stages, so no scratch target is
        // needed. The additive passes below use this same shader with m_modulate off.
        PixelShader_ColorBlendLightmapModulate_ModDiffuse baseShader(task);
        baseShader.m_baseTexture = &m_baseTexture;
        baseShader.m_lightmap = &m_lightmapTextures[0];
        baseShader.m_constantColor = &m_lightmapFactors[0];
        baseShader.m_baseTexCoordId = &m_texCoordId;
        baseShader.m_lightmapTexCoordId = &m_texCoordId;
        baseShader.m_alphaFromBase = hasAlpha;
        baseShader.m_modulate = true;
        frame.Pass(vertexShader.shader, baseShader);
        finalBlend();
        slot = 1;
    } else {
        frame.At();
        // Two or more modulate lightmaps have to be summed before they meet the base, and two
        // stages cannot hold them all. The sum is built in the scratch target, and the base pass
        // then reads it as a texture.
        compiler.SetRenderTarget(&scratch);
        bool firstAccumulation = true;
        auto accumulate = [&] {
            // Depth testing is off for these quads, so that depth values cannot reject parts of
            // the sum. The push and pop enclose each quad separately.
            orvo::AutoPopStatePusherZEnable depthTest(&compiler);
            depthTest.Push(false);
            compiler.RenderQuad(true);
            compiler.SetOutputBlendSrc(orvo::OUTPUTBLENDARG_ONE);
            compiler.SetOutputBlendOp(orvo::OUTPUTBLENDOP_ADD);
            // The first quad replaces whatever the lent scratch picture contained and later ones
            // add to it. Clearing the flag at the end of the lambda makes this work whether a pair
            // or a single lightmap comes first.
            compiler.SetOutputBlendDst(firstAccumulation ? orvo::OUTPUTBLENDARG_ZERO : orvo::OUTPUTBLENDARG_ONE);
            depthTest.Pop();
            firstAccumulation = false;
        };
        // Multiply-add lets one quad sum two lightmaps. At least two modulate lightmaps exist in
        // this branch, so slots 0 and 1 are both theirs. The pixel shader gets just one constant
        // colour, so the second factor travels through the vertex shader's emissive in its f32
        // form.
        if (caps.multiplyAdd) {
            VertexShaderConstantInEmissive pairVertices(task);
            pairVertices.m_emissive = &m_lightmapFactorsF32[1];
            PixelShader_Add_2_Lightmaps_Mul_Add pairShader(task);
            pairShader.m_lightmap1 = &m_lightmapTextures[0];
            pairShader.m_lightmap2 = &m_lightmapTextures[1];
            pairShader.m_constantColor1 = &m_lightmapFactors[0];
            pairShader.m_texCoordId = &m_texCoordId;
            frame.At();
            compiler.UseShader(&pairVertices, &pairShader);
            accumulate();
            slot = 2;
        }
        // Handles what the pair did not cover. Three modulate lightmaps need one more quad after a
        // pair, or three quads without one; two need none or two. Either way slot ends up equal to
        // modulate, where the additive ones begin.
        for (; slot < modulate; ++slot) {
            lightmapShader.m_texture = &m_lightmapTextures[slot];
            lightmapShader.m_constantColor = &m_lightmapFactors[slot];
            frame.At();
            compiler.UseShader(&vertexShader.shader, &lightmapShader);
            accumulate();
        }
        frame.At();
        // The scratch target has to be released before the base pass. Otherwise the surface would
        // be drawn into the very picture it reads from.
        compiler.SetRenderTarget(nullptr);
        orvo::TEXREF* summed = scratch.GetTexture();
        PixelShader_Tex1MulCompTex2 baseShader(task);
        baseShader.m_texture1 = &m_baseTexture;
        // GetTexture may return null, in which case an empty reference takes its place and the
        // shader still has something to point at.
        baseShader.m_texture2 = summed ? summed : &noScratch;
        baseShader.m_texCoordId1 = &m_texCoordId;
        baseShader.m_texCoordId2 = &m_texCoordId;
        frame.Pass(vertexShader.shader, baseShader);
        finalBlend();
    }

    // The additive lightmaps left, on top of the base.
    if (additiveLeft >= 2 && caps.multiplyAdd && !hasAlpha) {
        VertexShaderConstantInEmissive pairVertices(task);
        pairVertices.m_emissive = &m_lightmapFactorsF32[slot + 1];
        PixelShader_Add_2_Lightmaps_Mul_Add pairShader(task);
        pairShader.m_lightmap1 = &m_lightmapTextures[slot];
        pairShader.m_lightmap2 = &m_lightmapTextures[slot + 1];
        pairShader.m_constantColor1 = &m_lightmapFactors[slot];
        pairShader.m_texCoordId = &m_texCoordId;
        frame.Pass(pairVertices, pairShader);
        frame.Blend(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ONE);
        additiveLeft -= 2;
        slot += 2;
    }
    orvo::AutoPopStatePusherColorWriteMask writeMask(&compiler);
    if (additiveLeft > 0 && hasAlpha) {
        // The base's alpha weighs the additions; it must not be overwritten.
        frame.At();
        writeMask.Pop();
        writeMask.Push(oxa::ColorPacked(0xFFFFFF00u));
    }
    // The end is worked out once, before slot moves. The loop adds one lightmap in each pass and
    // does not run if nothing is left.
    for (const int32_t end = slot + additiveLeft; slot < end; ++slot) {
        PixelShader_ColorBlendLightmapModulate_ModDiffuse addShader(task);
        addShader.m_baseTexture = &m_baseTexture;
        addShader.m_lightmap = &m_lightmapTextures[slot];
        addShader.m_constantColor = &m_lightmapFactors[slot];
        addShader.m_baseTexCoordId = &m_texCoordId;
        addShader.m_lightmapTexCoordId = &m_texCoordId;
        addShader.m_alphaFromBase = hasAlpha;
        addShader.m_modulate = false;
        frame.Pass(vertexShader.shader, addShader);
        // With alpha, the added light is scaled by the base's alpha, so transparent parts of the
        // surface receive less of it. A destination factor of one keeps what the earlier passes
        // have drawn.
        frame.Blend(hasAlpha ? orvo::OUTPUTBLENDARG_SRCALPHA : orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ONE);
    }
    frame.At();
    // The mask is popped only after the last additive pass, since every pass of the loop needs it.
    // It must come before the frame ends, so that the mask does not outlast the effect.
    writeMask.Pop();
    return frame.End(RESULT_OK);
}

} // namespace ozm_shaderlib

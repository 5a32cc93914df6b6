/*
 * Draws a lit surface in one pass through N texture stages. The constructor enters the material,
 * the output blend and one block of parameters per stage; DefineEffect hands pointers to them to a
 * vertex and a pixel shader, and the frame records both as a lit pass. Techniques other than 0
 * record no pass here and return the default result.
 */
#include <orvo_shaderlib/EffectMultiTexture.h>

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/ParameterGroups.h>
#include <orvo_shaderlib/PixelShaderMultiTexture.h>
#include <orvo_shaderlib/VertexShaderFixedPipe.h>

#include <base/Matrix44.h>

#include <string>

namespace orvo_shader {

template <uint8_t N, uint32_t ClassID, class Names>
EffectMultiTexture<N, ClassID, Names>::EffectMultiTexture()
{
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

template <uint8_t N, uint32_t ClassID, class Names>
void EffectMultiTexture<N, ClassID, Names>::DefineParameters()
{
    DefineStandardMaterial(m_material, this);
    DefineOutputBlend(this, m_blendSrc, m_blendDst, m_blendOp);
    for (uint32_t stage = 0; stage < N; ++stage) {
        // The stage's parameters are numbered from this base: b to b + 5, then b + 100 and b +
        // 101. A base of 20 would give 20 to 25, 120 and 121, so the bases of two stages must lie
        // far enough apart for neither range to collide.
        const uint32_t b = StageBlock(stage);
        ms_parameterList.BeginSection(("Stage " + std::to_string(stage)).c_str());
        DefineTexture(m_textures[stage], this, "texture", b);
        m_texCoordIds[stage].DefineParameter(this, "texture coordinate index", b + 1, kCompiledIn,
                                             orvo::Parameter::GUITYPE_DEFAULT, 0, 0, 3);
        DefineAddressMode(m_addressU[stage], this, "U texture addressing mode", b + 2);
        DefineAddressMode(m_addressV[stage], this, "V texture addressing mode", b + 3);
        m_colorOps[stage].DefineParameter(this, "color operation", b + 4, kCompiledIn, orvo::TEXTUREOP_MODULATE);
        m_alphaOps[stage].DefineParameter(this, "alpha operation", b + 5, kCompiledIn, orvo::TEXTUREOP_MODULATE);
        m_texCoordMatrices[stage].DefineParameter(this, "texture coordinate matrix", b + 100, kReadLive,
                                                  orvo::Parameter::GUITYPE_DEFAULT, oxa::Matrix44::Identity);
        m_projected[stage].DefineParameter(this, "texture coordinate projection", b + 101, kCompiledIn, false);
        ms_parameterList.EndSection();
    }
}

template <uint8_t N, uint32_t ClassID, class Names>
orvo::Effect::Result EffectMultiTexture<N, ClassID, Names>::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const EffectFrame frame;
    orvo::Effect::Result result = orvo::Effect::RESULT_USE_DEFAULT;
    if (technique == 0) {
        VertexShaderFixedPipe<N> vertexShader(task);
        PixelShaderMultiTexture<N> pixelShader(task);
        // The shaders are given addresses of the effect's own parameters, so these must stay in
        // place while the pass is recorded.
        vertexShader.m_material = &m_material;
        for (uint32_t stage = 0; stage < N; ++stage) {
            vertexShader.m_texCoordMatrices[stage] = &m_texCoordMatrices[stage];
            pixelShader.m_stages[stage] =
                MultiTextureStage{&m_textures[stage], &m_addressU[stage], &m_addressV[stage], &m_colorOps[stage],
                                  &m_alphaOps[stage], &m_texCoordIds[stage], &m_projected[stage], m_texelCopy};
        }
        // The first stage modulates its texture by the lit colour.
        orvo::TEXTUREOP selectTexture(orvo::TEXTUREOP_SELECTARG1);
        // Multiplying by a lit colour of one changes nothing (1 x 0.6 = 0.6), so stage 0 can
        // select instead of modulate. Colour and alpha are decided apart, and an operation other
        // than MODULATE is kept. The replacement is a local reached by pointer: record the pass
        // before this block ends.
        if (m_texelCopy) {
            const LitOnes ones = ReadLitOnes(m_material);
            if (ones.color && m_colorOps[0].Get() == orvo::TEXTUREOP_MODULATE)
                pixelShader.m_stages[0].m_colorOp = &selectTexture;
            if (ones.alpha && m_alphaOps[0].Get() == orvo::TEXTUREOP_MODULATE)
                pixelShader.m_stages[0].m_alphaOp = &selectTexture;
        }
        frame.LitPass(vertexShader, pixelShader, task, m_blendSrc, m_blendOp, m_blendDst);
        result = orvo::Effect::RESULT_OK;
    }
    return frame.End(result);
}

template <uint8_t N, uint32_t ClassID, class Names>
bool EffectMultiTexture<N, ClassID, Names>::IsSemiTransparent(orvo::RenderTask*)
{
    // Judged from the blend factors alone; neither the material's alpha nor the textures are
    // asked.
    return IsBlendFactorSemiTransparent(m_blendSrc, m_blendDst);
}

// N is pasted into the holder's name, so it must be a plain literal: 2 gives
// EffectMultiTexture_2Texture_StringHolder.
#define ORVO_SHADER_INSTANTIATE_MULTI_TEXTURE(N, ID)                                                               \
    template class EffectMultiTexture<N, ID, EffectMultiTexture_##N##Texture_StringHolder>;

ORVO_SHADER_MULTI_TEXTURE_EFFECTS(ORVO_SHADER_INSTANTIATE_MULTI_TEXTURE)

#undef ORVO_SHADER_INSTANTIATE_MULTI_TEXTURE

} // namespace orvo_shader

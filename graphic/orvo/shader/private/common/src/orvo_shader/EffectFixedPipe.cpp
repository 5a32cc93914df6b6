/*
 * Implements an effect that lays open the fixed-function state of P passes with S texture stages
 * each as parameters. Constructing it describes those parameters, pass by pass and stage by stage,
 * under numeric identifiers. Compiling a task then points one vertex and one pixel shader at each
 * pass's share of them and records the passes in order. Both halves find a stage's parameters
 * through StageIndex, so what is described for a stage is what its pass reads.
 */
#include <orvo_shaderlib/EffectFixedPipe.h>

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/ParameterGroups.h>
#include <orvo_shaderlib/PixelShaderFixedPipe.h>
#include <orvo_shaderlib/VertexShaderFixedPipe.h>

#include <base/Matrix22.h>
#include <base/Matrix44.h>

#include <cfloat>
#include <cstdint>
#include <string>

namespace orvo_shader {

// The flag is set last, once DefineParameters has gone through every pass and stage.
template <uint8_t P, uint8_t S, uint32_t ClassID, class Names>
EffectFixedPipe<P, S, ClassID, Names>::EffectFixedPipe()
{
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

// Gives each pass a block of identifiers: the material at its start, the blend settings at + 1 to
// + 3 and the constant colour at + 4. The stages take theirs from StageBlock. Their sections nest
// inside the pass's, so each one must be closed before the next opens.
template <uint8_t P, uint8_t S, uint32_t ClassID, class Names>
void EffectFixedPipe<P, S, ClassID, Names>::DefineParameters()
{
    const oxa::ColorPacked white(0xFFFFFFFFu);
    const oxa::ColorPacked black(0x00000000u);
    for (uint32_t pass = 0; pass < P; ++pass) {
        const uint32_t block = PassBlock(pass);
        ms_parameterList.BeginSection(("Pass " + std::to_string(pass)).c_str());
        m_materials[pass].DefineParameters(this, block, kReadLive);
        // By default a pass blends over what is already drawn, by its own alpha: a source of 0.8
        // with alpha 0.25 over 0.4 gives 0.2 + 0.3 = 0.5.
        m_blendSrc[pass].DefineParameter(this, "output blend src factor", block + 1, kCompiledIn,
                                         orvo::OUTPUTBLENDARG_SRCALPHA);
        m_blendDst[pass].DefineParameter(this, "output blend dst factor", block + 2, kCompiledIn,
                                         orvo::OUTPUTBLENDARG_INVSRCALPHA);
        m_blendOp[pass].DefineParameter(this, "output blend operation", block + 3, kCompiledIn,
                                        orvo::OUTPUTBLENDOP_ADD);
        m_constantColors[pass].DefineParameter(this, "constant color", block + 4, kReadLive, white, black, white);
        for (uint32_t stage = 0; stage < S; ++stage) {
            ms_parameterList.BeginSection(("Stage " + std::to_string(stage)).c_str());
            DefineStageParameters(pass, stage);
            ms_parameterList.EndSection();
        }
        ms_parameterList.EndSection();
    }
}

// The offsets from the stage's block t do not follow the order of the calls: the coordinate
// identifier, address modes and filters sit at t + 32 to t + 38, though they are described early.
// With t = 100 the texture is 100, its coordinate identifier 132 and the mip filter 138. A new
// parameter needs an offset that no call here uses, and two stages' blocks must lie at least 39
// apart to stay distinct.
template <uint8_t P, uint8_t S, uint32_t ClassID, class Names>
void EffectFixedPipe<P, S, ClassID, Names>::DefineStageParameters(uint32_t pass, uint32_t stage)
{
    using orvo::Parameter;
    const uint32_t i = StageIndex(pass, stage);
    const uint32_t t = StageBlock(pass, stage);
    const oxa::ColorPacked white(0xFFFFFFFFu);
    const oxa::ColorPacked black(0x00000000u);

    DefineTexture(m_textures[i], this, "texture", t);
    DefineTexCoordId(m_texCoordIds[i], this, "texture coordinate id", t + 32);
    m_texCoordModes[i].DefineParameter(this, "texture coordinate mode", t + 2, kCompiledIn,
                                       orvo::TEXCOORDMODE_PASSTHRU);
    m_texCoordProjected[i].DefineParameter(this, "texture coordinate are projected", t + 3, kCompiledIn, false);
    // Read live, so a moving matrix updates the recorded commands; the modes and switches around
    // it are compiled in, and changing one costs the task a new compile.
    m_texCoordMatrices[i].DefineParameter(this, "Texture coordinate matrix", t + 4, kReadLive,
                                          Parameter::GUITYPE_DEFAULT, oxa::Matrix44::Identity);
    DefineAddressMode(m_addressU[i], this, "texture address mode U", t + 33);
    DefineAddressMode(m_addressV[i], this, "texture address mode V", t + 34);
    DefineAddressMode(m_addressW[i], this, "texture address mode W", t + 35);
    m_minFilters[i].DefineParameter(this, "texture minification filter", t + 36, kCompiledIn,
                                    orvo::TEXTUREFILTERTYPE_LINEAR);
    m_magFilters[i].DefineParameter(this, "texture magnification filter", t + 37, kCompiledIn,
                                    orvo::TEXTUREFILTERTYPE_LINEAR);
    m_mipFilters[i].DefineParameter(this, "texture mipmapping filter", t + 38, kCompiledIn,
                                    orvo::TEXTUREFILTERTYPE_POINT);

    // With these defaults a stage yields diffuse times texture: 0.5 and 0.6 give 0.3. MODULATE
    // does not use argument 3, which serves operations such as LERP, where it is the weight. No
    // argument defaults to CURRENT, so a later stage takes up an earlier one's result only when an
    // argument is set to it.
    m_colorArg1[i].DefineParameter(this, "colorArg1", t + 5, kCompiledIn, orvo::TEXTUREARGUMENT_DIFFUSE);
    m_colorArg2[i].DefineParameter(this, "colorArg2", t + 6, kCompiledIn, orvo::TEXTUREARGUMENT_TEXTURE);
    m_colorArg3[i].DefineParameter(this, "colorArg3", t + 7, kCompiledIn, orvo::TEXTUREARGUMENT_DIFFUSE);
    m_colorOps[i].DefineParameter(this, "colorOp", t + 8, kCompiledIn, orvo::TEXTUREOP_MODULATE);
    m_colorArg1AlphaReplicate[i].DefineParameter(this, "colorArg1 AlphaReplicate", t + 9, kCompiledIn, false);
    m_colorArg1Complement[i].DefineParameter(this, "colorArg1 Complement", t + 10, kCompiledIn, false);
    m_colorArg2AlphaReplicate[i].DefineParameter(this, "colorArg2 AlphaReplicate", t + 11, kCompiledIn, false);
    m_colorArg2Complement[i].DefineParameter(this, "colorArg2 Complement", t + 12, kCompiledIn, false);
    m_colorArg3AlphaReplicate[i].DefineParameter(this, "colorArg3 AlphaReplicate", t + 13, kCompiledIn, false);
    m_colorArg3Complement[i].DefineParameter(this, "colorArg3 Complement", t + 14, kCompiledIn, false);

    // The alpha side mirrors the colour side ten offsets higher, t + 15 against t + 5, so that the
    // two can be set apart.
    m_alphaArg1[i].DefineParameter(this, "alphaArg1", t + 15, kCompiledIn, orvo::TEXTUREARGUMENT_DIFFUSE);
    m_alphaArg2[i].DefineParameter(this, "alphaArg2", t + 16, kCompiledIn, orvo::TEXTUREARGUMENT_TEXTURE);
    m_alphaArg3[i].DefineParameter(this, "alphaArg3", t + 17, kCompiledIn, orvo::TEXTUREARGUMENT_DIFFUSE);
    m_alphaOps[i].DefineParameter(this, "alphaOp", t + 18, kCompiledIn, orvo::TEXTUREOP_MODULATE);
    m_alphaArg1AlphaReplicate[i].DefineParameter(this, "alphaArg1 AlphaReplicate", t + 19, kCompiledIn, false);
    m_alphaArg1Complement[i].DefineParameter(this, "alphaArg1 Complement", t + 20, kCompiledIn, false);
    m_alphaArg2AlphaReplicate[i].DefineParameter(this, "alphaArg2 AlphaReplicate", t + 21, kCompiledIn, false);
    m_alphaArg2Complement[i].DefineParameter(this, "alphaArg2 Complement", t + 22, kCompiledIn, false);
    m_alphaArg3AlphaReplicate[i].DefineParameter(this, "alphaArg3 AlphaReplicate", t + 23, kCompiledIn, false);
    m_alphaArg3Complement[i].DefineParameter(this, "alphaArg3 Complement", t + 24, kCompiledIn, false);

    m_resultArgs[i].DefineParameter(this, "resultArg", t + 25, kCompiledIn, orvo::TEXTUREARGUMENT_CURRENT);
    m_resultArgAlphaReplicate[i].DefineParameter(this, "resultArg AlphaReplicate", t + 26, kCompiledIn, false);
    m_resultArgComplement[i].DefineParameter(this, "resultArg Complement", t + 27, kCompiledIn, false);
    m_stageConstantColors[i].DefineParameter(this, "stage constant color", t + 28, kReadLive, white, black, white);
    m_bumpEnvMatrices[i].DefineParameter(this, "Bump environment matrix", t + 29, kReadLive,
                                         Parameter::GUITYPE_DEFAULT, oxa::Matrix22::Identity);
    m_bumpLuminanceScales[i].DefineParameter(this, "Bump luminance scale", t + 30, kReadLive,
                                             Parameter::GUITYPE_DEFAULT, 0.0f, -FLT_MAX, FLT_MAX);
    m_bumpLuminanceOffsets[i].DefineParameter(this, "Bump luminance offset", t + 31, kReadLive,
                                              Parameter::GUITYPE_DEFAULT, 0.0f, -FLT_MAX, FLT_MAX);
}

// Records the passes for technique 0. Any other technique records none and answers
// RESULT_USE_DEFAULT, yet it still goes through frame.End, because constructing the frame has
// already opened the effect on the compiler.
template <uint8_t P, uint8_t S, uint32_t ClassID, class Names>
orvo::Effect::Result EffectFixedPipe<P, S, ClassID, Names>::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const EffectFrame frame;
    orvo::Effect::Result result = orvo::Effect::RESULT_USE_DEFAULT;
    if (technique == 0) {
        // One pair of shaders serves every pass; only what they point at
        // changes from pass to pass.
        VertexShaderFixedPipe<S> vertexShader(task);
        PixelShaderFixedPipe<S> pixelShader(task);
        // Each turn overwrites the shaders' pointers, so a pass must be recorded before the next
        // turn begins; the LitPass that ends the body does this.
        for (uint32_t pass = 0; pass < P; ++pass) {
            vertexShader.m_material = &m_materials[pass];
            pixelShader.m_constantColor = &m_constantColors[pass];
            for (uint32_t stage = 0; stage < S; ++stage) {
                const uint32_t i = StageIndex(pass, stage);
                vertexShader.m_texCoordMatrices[stage] = &m_texCoordMatrices[i];
                // The values are matched to the members of FixedPipeStage by position alone. Their
                // order must follow the declaration there, since swapping two neighbours of the
                // same type, such as a pair of switches, would still compile.
                pixelShader.m_stages[stage] = FixedPipeStage{
                    &m_textures[i],
                    &m_colorArg1[i],
                    &m_colorArg2[i],
                    &m_colorArg3[i],
                    &m_colorOps[i],
                    &m_colorArg1AlphaReplicate[i],
                    &m_colorArg1Complement[i],
                    &m_colorArg2AlphaReplicate[i],
                    &m_colorArg2Complement[i],
                    &m_colorArg3AlphaReplicate[i],
                    &m_colorArg3Complement[i],
                    &m_alphaArg1[i],
                    &m_alphaArg2[i],
                    &m_alphaArg3[i],
                    &m_alphaOps[i],
                    &m_alphaArg1AlphaReplicate[i],
                    &m_alphaArg1Complement[i],
                    &m_alphaArg2AlphaReplicate[i],
                    &m_alphaArg2Complement[i],
                    &m_alphaArg3AlphaReplicate[i],
                    &m_alphaArg3Complement[i],
                    &m_resultArgs[i],
                    &m_resultArgAlphaReplicate[i],
                    &m_resultArgComplement[i],
                    &m_stageConstantColors[i],
                    &m_texCoordIds[i],
                    &m_texCoordModes[i],
                    &m_texCoordProjected[i],
                    &m_addressU[i],
                    &m_addressV[i],
                    &m_addressW[i],
                    &m_minFilters[i],
                    &m_magFilters[i],
                    &m_mipFilters[i],
                    &m_bumpEnvMatrices[i],
                    &m_bumpLuminanceScales[i],
                    &m_bumpLuminanceOffsets[i],
                };
            }
            // The blend follows the pass's render command: it modifies it.
            frame.LitPass(vertexShader, pixelShader, task, m_blendSrc[pass], m_blendOp[pass], m_blendDst[pass]);
        }
        result = orvo::Effect::RESULT_OK;
    }
    return frame.End(result);
}

// Judges by the blend factors of pass 0 alone: a later pass with other factors does not change the
// answer, and neither does the task.
template <uint8_t P, uint8_t S, uint32_t ClassID, class Names>
bool EffectFixedPipe<P, S, ClassID, Names>::IsSemiTransparent(orvo::RenderTask*)
{
    return IsBlendFactorSemiTransparent(m_blendSrc[0], m_blendDst[0]);
}

// P and S are pasted into the name of the string holder, so they must be plain digits: 2 and 3
// name EffectFixedPipe_2Pass_3Stage_StringHolder.
#define ORVO_SHADER_INSTANTIATE_FIXED_PIPE(P, S, ID)                                                               \
    template class EffectFixedPipe<P, S, ID, EffectFixedPipe_##P##Pass_##S##Stage_StringHolder>;

// The member functions are defined in this source file, so other sources can link only against the
// combinations instantiated here. VertexShaderFixedPipe limits S to 1 to 4.
ORVO_SHADER_FIXED_PIPE_EFFECTS(ORVO_SHADER_INSTANTIATE_FIXED_PIPE)

#undef ORVO_SHADER_INSTANTIATE_FIXED_PIPE

} // namespace orvo_shader

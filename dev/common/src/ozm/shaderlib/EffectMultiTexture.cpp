/*
 * Implements one effect template for one to four texture stages, each with its own texture,
 * addressing, operations, filter and coordinates. DefineParameters registers the shared settings
 * and then one block of ids for each stage. DefineEffect wires those members by address into a
 * vertex and a pixel shader of the same stage count and records a single pass with the chosen
 * culling, lighting and blend. The template bodies live here, so the instantiations at the end are
 * what other code can link to.
 */
#include <ozm_shaderlib/EffectMultiTexture.h>

#include <ozm_shaderlib/PixelShaderMultiTexture.h>
#include <ozm_shaderlib/StageSettings.h>

#include <orvo_shaderlib/ParameterGroups.h>
#include <orvo_shaderlib/VertexShaderFixedPipe.h>

#include <orvo/AutoPopStatePusher.h>
#include <orvo/CompilerFrontEndVersion1.h>

namespace ozm_shaderlib {

// Each specialisation names the effect for one stage count. Supporting a fifth stage would need a
// name here, another entry in kStageTitles and another instantiation at the end.
template <> const char* EffectMultiTextureStringHolder<1>::effectName = "EffectMultiTexture_1Texture";
template <> const char* EffectMultiTextureStringHolder<2>::effectName = "EffectMultiTexture_2Texture";
template <> const char* EffectMultiTextureStringHolder<3>::effectName = "EffectMultiTexture_3Texture";
template <> const char* EffectMultiTextureStringHolder<4>::effectName = "EffectMultiTexture_4Texture";

namespace {

// The section titles of the stages' parameters.
constexpr const char* kStageTitles[] = {"Stage 0", "Stage 1", "Stage 2", "Stage 3"};

} // namespace

template <uint8_t N, uint32_t ClassId, class StringHolder>
void EffectMultiTexture<N, ClassId, StringHolder>::DefineParameters()
{
    using orvo::Parameter;
    // Settings are persistent, while textures and coordinate matrices are transient.
    constexpr auto kPersistent = Parameter::PERSISTENCE_PERSISTENT;
    constexpr auto kTransient = Parameter::PERSISTENCE_TRANSIENT;
    orvo::ParameterList& list = Frame::ms_parameterList;
    // Copies bind their members with the list marked initialised, so they
    // open no section either.
    const bool describing = !list.IsInitialized();

    // The material and blend parameters are registered first, and the effect's own ids go on from
    // 4.
    DefineMaterialAndBlend(*this);
    m_twoSided.DefineParameter(this, "two sided (no culling)", 4, kPersistent, false);
    m_lighting.DefineParameter(this, "enable lighting", 5, kPersistent, true);
    for (uint32_t s = 0; s < N; ++s) {
        // Each stage's ids are its base plus a fixed offset, so the bases must lie further apart
        // than the largest offset or two stages would share an id.
        const uint32_t base = StageBase(s);
        // The flag was read once before the loop, so every BeginSection is matched by its
        // EndSection even if the list's state changes in between.
        if (describing)
            list.BeginSection(kStageTitles[s]);
        m_texture[s].DefineParameter(this, "texture", base + STAGE_TEXTURE, kTransient);
        // Channels count from 1, and every stage starts on channel 1. All stages therefore use the
        // same coordinates until a channel is changed.
        m_uvChannel[s].DefineParameter(this, "UV map channel", base + STAGE_UV_CHANNEL, kPersistent,
                                       Parameter::GUITYPE_DEFAULT, 1, 1, 99);
        m_addressU[s].DefineParameter(this, "U texture addressing mode", base + STAGE_ADDRESS_U, kPersistent,
                                      orvo::TEXTUREADDRESSMODE_WRAP);
        m_addressV[s].DefineParameter(this, "V texture addressing mode", base + STAGE_ADDRESS_V, kPersistent,
                                      orvo::TEXTUREADDRESSMODE_WRAP);
        m_colorOp[s].DefineParameter(this, "color operation", base + STAGE_COLOR_OP, kPersistent,
                                     orvo::TEXTUREOP_MODULATE);
        m_alphaOp[s].DefineParameter(this, "alpha operation", base + STAGE_ALPHA_OP, kPersistent,
                                     orvo::TEXTUREOP_MODULATE);
        m_filter[s].DefineParameter(this, "texture filtering mode", base + STAGE_FILTER, kPersistent,
                                    orvo::TEXTUREFILTERTYPE_LINEAR);
        m_texCoordMatrix[s].DefineParameter(this, "texture coordinate matrix", base + STAGE_MATRIX, kTransient,
                                            Parameter::GUITYPE_DEFAULT, oxa::Matrix44::Identity);
        m_texCoordMode[s].DefineParameter(this, "texture coordinate mode", base + STAGE_TEXCOORD_MODE, kPersistent,
                                          orvo::TEXCOORDMODE_PASSTHRU);
        if (describing)
            list.EndSection();
    }
}

template <uint8_t N, uint32_t ClassId, class StringHolder>
orvo::Effect::Result EffectMultiTexture<N, ClassId, StringHolder>::DefineEffect(orvo::RenderTask* task,
                                                                               uint32_t technique)
{
    orvo::CompilerFrontEndVersion1& compiler = *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.EffectBegin();
    // EffectBegin comes before this test, so the unsupported techniques also have to close the
    // definition.
    if (technique != 0) {
        compiler.SetCompilationContext(__FILE__, __LINE__);
        compiler.EffectEnd();
        return orvo::Effect::RESULT_USE_DEFAULT;
    }

    orvo_shader::VertexShaderFixedPipe<N> vertexShader(task);
    vertexShader.m_material = &m_material;
    PixelShaderMultiTexture<N> pixelShader(task);
    // Matrix s in the vertex shader and stage s in the pixel shader must belong to the same
    // texture. The stages hold pointers to the members, so a setting left out here would leave its
    // pointer without a parameter behind it.
    for (uint8_t s = 0; s < N; ++s) {
        vertexShader.m_texCoordMatrices[s] = &m_texCoordMatrix[s];
        typename PixelShaderMultiTexture<N>::Stage& stage = pixelShader.m_stages[s];
        stage.m_texture = &m_texture[s];
        stage.m_addressU = &m_addressU[s];
        stage.m_addressV = &m_addressV[s];
        stage.m_colorOp = &m_colorOp[s];
        stage.m_alphaOp = &m_alphaOp[s];
        stage.m_filter = &m_filter[s];
        stage.m_texCoordId = &m_uvChannel[s];
        stage.m_texCoordMode = &m_texCoordMode[s];
    }

    // Both flags shape what is recorded, so a change must compile again.
    m_twoSided.SetCritical();
    m_lighting.SetCritical();

    compiler.SetCompilationContext(__FILE__, __LINE__);
    orvo::AutoPopStatePusherCullMode cullMode(&compiler);
    // Culling is overridden only for two-sided surfaces; otherwise the mode already in force
    // stays.
    if (m_twoSided.Get())
        cullMode.Push(orvo::CULLMODE_NONE);
    orvo::AutoPopStatePusherLighting lighting(&compiler);
    // Lighting is pushed in both branches, so the pass never depends on the state it inherits.
    // Lights are attached only when lighting is on.
    if (m_lighting.Get()) {
        lighting.Push(true);
        // A task compiled outside drawing may have no light list yet.
        if (const orvo::Effect::LightVector* lights = orvo::Effect::GetActiveLights())
            compiler.SetActiveVertexLights(vertexShader, task, *lights, 0, orvo::Shader::ALL_LIGHTS);
    } else {
        lighting.Push(false);
    }

    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.UseShader(&vertexShader, &pixelShader);
    compiler.RenderPass();
    // The blend settings follow the RenderPass they apply to. They are handed over as parameters,
    // not as values read here, which is why they are not among the critical ones.
    compiler.SetOutputBlendSrc(m_blendSrc);
    compiler.SetOutputBlendOp(m_blendOp);
    compiler.SetOutputBlendDst(m_blendDst);

    compiler.SetCompilationContext(__FILE__, __LINE__);
    // The states are popped in the reverse order of their declaration and before EffectEnd, so the
    // changes stay inside this effect. The cull mode is popped even when nothing was pushed.
    lighting.Pop();
    cullMode.Pop();
    compiler.EffectEnd();
    return orvo::Effect::RESULT_OK;
}

template <uint8_t N, uint32_t ClassId, class StringHolder>
bool EffectMultiTexture<N, ClassId, StringHolder>::IsSemiTransparent(orvo::RenderTask*)
{
    // Only the two blend factors decide this. Neither the blend operation nor the textures are
    // looked at.
    return orvo_shader::IsBlendFactorSemiTransparent(m_blendSrc, m_blendDst);
}

// Each stage count has a class id of its own, and the ids must stay distinct. A count that is not
// listed here has no code to link against.
template class EffectMultiTexture<1, 0x457005B0u, EffectMultiTexture_1Texture_StringHolder>;
template class EffectMultiTexture<2, 0x457005B1u, EffectMultiTexture_2Texture_StringHolder>;
template class EffectMultiTexture<3, 0x457005B2u, EffectMultiTexture_3Texture_StringHolder>;
template class EffectMultiTexture<4, 0x457005B3u, EffectMultiTexture_4Texture_StringHolder>;

} // namespace ozm_shaderlib

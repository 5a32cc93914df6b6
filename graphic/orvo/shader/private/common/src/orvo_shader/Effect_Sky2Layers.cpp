/*
 * Draws a base texture and one layer over it in a single pass. DefineEffect hands the shaders the
 * addresses of the effect's parameters, so the textures and matrices stay tied to the members,
 * while the blend members set how the pass meets the frame buffer.
 */
#include <orvo_shaderlib/Effect_Sky2Layers.h>

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/ParameterGroups.h>
#include <orvo_shaderlib/PixelShader_Sky2Layers.h>
#include <orvo_shaderlib/VertexShaderFixedPipe.h>

#include "SkyStages.h"

#include <orvo/Material.h>

#include <base/Matrix44.h>

namespace orvo_shader {

Effect_Sky2Layers::Effect_Sky2Layers()
{
    DefineParameters();
    // The list belongs to the class, not the instance, and is marked only after the definitions
    // are in.
    ms_parameterList.IsInitialized() = true;
}

void Effect_Sky2Layers::DefineParameters()
{
    DefineOutputBlend(this, m_blendSrc, m_blendDst, m_blendOp);
    DefineTexture(m_baseTexture, this, "Base texture", 4);
    DefineTexCoordId(m_baseTexCoordId, this, "Base texture's texture coordinate id", 8);
    // Ids go by kind, not by order of definition: textures 4 and 5, matrices 6 and 7, coordinate
    // ids 8 and 9.
    m_baseTexCoordMatrix.DefineParameter(this, "Base texture coordinate matrix", 6, kReadLive,
                                         orvo::Parameter::GUITYPE_DEFAULT, oxa::Matrix44::Identity);
    DefineTexture(m_layer1Texture, this, "First layer over base texture", 5);
    DefineTexCoordId(m_layer1TexCoordId, this, "First layer's texture coordinate id", 9);
    m_layer1TexCoordMatrix.DefineParameter(this, "Layer1 texture coordinate matrix", 7, kReadLive,
                                           orvo::Parameter::GUITYPE_DEFAULT, oxa::Matrix44::Identity);
}

orvo::Effect::Result Effect_Sky2Layers::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    orvo::MATERIAL material;
    sky::MakeUnlitMaterial(material, 1.0f);
    // The shaders below are given the addresses of this local and of material, so both must stay
    // alive until LitPass has run.
    orvo::COLOR_U32 layerConstant(0xFFFFFFFFu);

    VertexShaderFixedPipe<2> vertexShader(task);
    vertexShader.m_material = &material;
    // Bound: moving a matrix moves its layer in the recorded pass.
    vertexShader.m_texCoordMatrices[0] = &m_baseTexCoordMatrix;
    vertexShader.m_texCoordMatrices[1] = &m_layer1TexCoordMatrix;

    PixelShader_Sky2Layers pixelShader(task);
    pixelShader.m_baseTexture = &m_baseTexture;
    pixelShader.m_layer1Texture = &m_layer1Texture;
    pixelShader.m_constantColor = &layerConstant;
    pixelShader.m_baseTexCoordId = &m_baseTexCoordId;
    pixelShader.m_layer1TexCoordId = &m_layer1TexCoordId;

    frame.LitPass(vertexShader, pixelShader, task, m_blendSrc, m_blendOp, m_blendDst);
    return frame.End(RESULT_OK);
}

bool Effect_Sky2Layers::IsSemiTransparent(orvo::RenderTask*)
{
    // Textures are not consulted: any destination factor other than ZERO counts as
    // semi-transparent, even under opaque texels.
    return IsBlendFactorSemiTransparent(m_blendSrc, m_blendDst);
}

} // namespace orvo_shader

#include <orvo_shaderlib/Effect_Sky3Layers.h>

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/ParameterGroups.h>
#include <orvo_shaderlib/PixelShader_Sky3Layers.h>
#include <orvo_shaderlib/PixelShaders.h>
#include <orvo_shaderlib/VertexShaderFixedPipe.h>

#include "SkyStages.h"

#include <orvo/Configuration.h>
#include <orvo/Material.h>

#include <base/Matrix44.h>

namespace orvo_shader {

namespace {

// One pass where the device samples three textures in one.
bool HasThreeStages()
{
    const orvo::Configuration* configuration = orvo::Configuration::Get();
    return configuration && configuration->caps.min_max.max_texture_stages >= 3;
}

} // namespace

Effect_Sky3Layers::Effect_Sky3Layers()
{
    // Nothing else gives the matrices a value, and the vertex shader applies
    // them to the stages: the identity leaves every layer where its
    // coordinates put it.
    m_baseTexCoordMatrix.Set(oxa::Matrix44::Identity);
    m_layer1TexCoordMatrix.Set(oxa::Matrix44::Identity);
    m_layer2TexCoordMatrix.Set(oxa::Matrix44::Identity);
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

void Effect_Sky3Layers::DefineParameters()
{
    DefineOutputBlend(this, m_blendSrc, m_blendDst, m_blendOp);
    DefineTexture(m_baseTexture, this, "Base texture", 4);
    DefineTexCoordId(m_baseTexCoordId, this, "Base texture's texture coordinate ID", 7);
    DefineTexture(m_layer1Texture, this, "First layer over base texture", 5);
    DefineTexCoordId(m_layer1TexCoordId, this, "First layer's texture coordinate ID", 8);
    DefineTexture(m_layer2Texture, this, "Second layer over base texture", 6);
    DefineTexCoordId(m_layer2TexCoordId, this, "Second layer's texture coordinate ID", 9);
}

orvo::Effect::Result Effect_Sky3Layers::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    // Black emitted and ambient, white diffuse and specular: the active
    // lights light the sky.
    orvo::MATERIAL material;
    material.m_emitted.Set(0x00000000u);
    material.m_ambient.Set(0x00000000u);
    material.m_diffuse.Set(0xFFFFFFFFu);
    material.m_specular.Set(0xFFFFFFFFu);
    material.m_specularExponent.Set(0.0f);
    material.m_alpha.Set(1.0f);
    orvo::COLOR_U32 layerConstant(0xFFFFFFFFu);

    // Bound: moving a matrix moves its layer in the recorded passes.
    VertexShaderFixedPipe<3> vertexShader(task);
    vertexShader.m_material = &material;
    vertexShader.m_texCoordMatrices[0] = &m_baseTexCoordMatrix;
    vertexShader.m_texCoordMatrices[1] = &m_layer1TexCoordMatrix;
    vertexShader.m_texCoordMatrices[2] = &m_layer2TexCoordMatrix;

    PixelShader_Sky3Layers layers(task);
    layers.m_baseTexture = &m_baseTexture;
    layers.m_layer1Texture = &m_layer1Texture;
    layers.m_constantColor = &layerConstant;
    layers.m_baseTexCoordId = &m_baseTexCoordId;
    layers.m_layer1TexCoordId = &m_layer1TexCoordId;

    if (HasThreeStages()) {
        layers.m_layer2Texture = &m_layer2Texture;
        layers.m_layer2TexCoordId = &m_layer2TexCoordId;
        frame.LitPass(vertexShader, layers, task, m_blendSrc, m_blendOp, m_blendDst);
        return frame.End(RESULT_OK);
    }

    // The base and the first layer replace what lies behind; the second
    // layer is blended over them through its own alpha, with the lights of
    // the first pass.
    frame.SetLights(vertexShader, task, EffectFrame::kAllLights);
    frame.Pass(vertexShader, layers);
    frame.Blend(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO);

    orvo::TEXTUREOP selectTexture(orvo::TEXTUREOP_SELECTARG2);
    orvo::TEXTUREADDRESSMODE wrap(orvo::TEXTUREADDRESSMODE_WRAP);
    PixelShader_1Tex secondLayer(task);
    secondLayer.m_texture = &m_layer2Texture;
    secondLayer.m_colorOp = &selectTexture;
    secondLayer.m_alphaOp = &selectTexture;
    secondLayer.m_texCoordId = &m_layer2TexCoordId;
    secondLayer.m_addressU = &wrap;
    secondLayer.m_addressV = &wrap;
    frame.Pass(vertexShader, secondLayer);
    frame.Blend(orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCALPHA);
    return frame.End(RESULT_OK);
}

bool Effect_Sky3Layers::IsSemiTransparent(orvo::RenderTask*)
{
    return IsBlendFactorSemiTransparent(m_blendSrc, m_blendDst);
}

} // namespace orvo_shader

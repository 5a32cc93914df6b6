#include <orvo_shaderlib/Effect_SkyShadows.h>

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/ParameterGroups.h>
#include <orvo_shaderlib/PixelShader_SkyShadows.h>
#include <orvo_shaderlib/PixelShaders.h>
#include <orvo_shaderlib/VertexShaderFixedPipe.h>

#include "SkyStages.h"

#include <orvo/Material.h>

#include <base/Matrix44.h>

namespace orvo_shader {

Effect_SkyShadows::Effect_SkyShadows()
{
    // Nothing else gives the matrix a value, and the vertex shader applies
    // it to the map's stage: the identity leaves the shadows in place.
    m_shadowMapMatrix.Set(oxa::Matrix44::Identity);
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

void Effect_SkyShadows::DefineParameters()
{
    // The frame buffer is multiplied by one minus the shadows.
    DefineOutputBlend(this, m_blendSrc, m_blendDst, m_blendOp, 1, orvo::OUTPUTBLENDARG_ZERO, orvo::OUTPUTBLENDARG_INVSRCCOLOR);
    DefineTexture(m_shadowMask, this, "Shadow mask", 4);
    DefineTexCoordId(m_shadowMaskTexCoordId, this, "Shadow mask texture coordinate id", 8);
    DefineTexture(m_shadowMap, this, "Shadow map", 5);
    DefineTexCoordId(m_shadowMapTexCoordId, this, "Shadow map texture coordinate id", 9);
    m_debugMaskOnly.DefineParameter(this, "Debug mode showing only shadow mask", 7, kCompiledIn, false);
}

orvo::Effect::Result Effect_SkyShadows::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    orvo::MATERIAL material;
    sky::MakeUnlitMaterial(material, 0.0f);
    orvo::F32_4x4 identity(oxa::Matrix44::Identity);

    // Read here and not marked critical: a change shows at the task's next
    // compile.
    if (m_debugMaskOnly.Get()) {
        VertexShaderFixedPipe<1> vertexShader(task);
        vertexShader.m_material = &material;
        vertexShader.m_texCoordMatrices[0] = &identity;

        orvo::TEXTUREOP modulate(orvo::TEXTUREOP_MODULATE);
        orvo::TEXTUREOP selectTexture(orvo::TEXTUREOP_SELECTARG2);
        orvo::TEXTUREADDRESSMODE wrap(orvo::TEXTUREADDRESSMODE_WRAP);
        PixelShader_1Tex mask(task);
        mask.m_texture = &m_shadowMask;
        mask.m_colorOp = &modulate;
        mask.m_alphaOp = &selectTexture;
        mask.m_texCoordId = &m_shadowMaskTexCoordId;
        mask.m_addressU = &wrap;
        mask.m_addressV = &wrap;

        frame.SetLights(vertexShader, task, EffectFrame::kAllLights);
        frame.Pass(vertexShader, mask);
        // The mask replaces what lies under it.
        frame.Blend(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO);
        return frame.End(RESULT_OK);
    }

    VertexShaderFixedPipe<2> vertexShader(task);
    vertexShader.m_material = &material;
    vertexShader.m_texCoordMatrices[0] = &identity;
    // Bound: moving the matrix moves the shadows without a compile.
    vertexShader.m_texCoordMatrices[1] = &m_shadowMapMatrix;

    PixelShader_SkyShadows shadows(task);
    shadows.m_shadowMask = &m_shadowMask;
    shadows.m_shadowMap = &m_shadowMap;
    shadows.m_shadowMaskTexCoordId = &m_shadowMaskTexCoordId;
    shadows.m_shadowMapTexCoordId = &m_shadowMapTexCoordId;

    frame.LitPass(vertexShader, shadows, task, m_blendSrc, m_blendOp, m_blendDst);
    return frame.End(RESULT_OK);
}

} // namespace orvo_shader

#include <orvo_shaderlib/EffectFrontToBackTransparence.h>

#include "ModulatedTextureShader.h"

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/IdentityVertexShader.h>
#include <orvo_shaderlib/ParameterGroups.h>

#include <orvo/AutoPopStatePusher.h>

namespace orvo_shader {

EffectFrontToBackTransparence::EffectFrontToBackTransparence()
{
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

void EffectFrontToBackTransparence::DefineParameters()
{
    DefineStandardMaterial(m_material, this);
    DefineTexture(m_texture, this, "texture", 4);
    DefineAddressMode(m_addressU, this, "texture address mode U", 6);
    DefineAddressMode(m_addressV, this, "texture address mode V", 7);
    DefineTexCoordId(m_texCoordId, this, "Texture coordinate id", 5);
}

orvo::Effect::Result EffectFrontToBackTransparence::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const EffectFrame frame;
    Result result = RESULT_USE_DEFAULT;
    if (technique == 0) {
        IdentityVertexShader<1> vertexShader(task, m_material);
        ModulatedTextureShader pixelShader(task, m_texture, m_texCoordId, m_addressU, m_addressV);
        // Pops, when it goes, the mask it still holds: the mask in force
        // before the effect is the one after it.
        orvo::AutoPopStatePusherColorWriteMask colorWriteMask(&frame.Compiler());

        // Depth only: no channel written, no light needed.
        frame.At();
        colorWriteMask.Pop();
        colorWriteMask.Push(oxa::ColorPacked(0x00000000u));
        frame.Pass(vertexShader.Get(), pixelShader.Get());
        frame.Blend(orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCALPHA);

        // The front layer, lit, where its depth is the one laid down.
        frame.At();
        colorWriteMask.Pop();
        colorWriteMask.Push(oxa::ColorPacked(0xFFFFFFFFu));
        frame.SetLights(vertexShader.Get(), task, EffectFrame::kAllLights);
        frame.Pass(vertexShader.Get(), pixelShader.Get());
        frame.Blend(orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCALPHA);
        result = RESULT_OK;
    }
    return frame.End(result);
}

bool EffectFrontToBackTransparence::IsSemiTransparent(orvo::RenderTask*)
{
    float alpha = 1.0f;
    m_material.m_alpha.GetData(alpha);
    return IsTranslucent(m_texture) || alpha != 1.0f;
}

} // namespace orvo_shader

#include <ozm_tavik/AfterEffectShaders.h>

#include "ShaderStages.h"

#include <orvo_shaderlib/IdentityVertexShader.h>
#include <orvo_shaderlib/StageProgram.h>

namespace tavik {

using namespace shaderstages;

// --- Effect_Blend_2_Textures ---------------------------------------------

void Effect_Blend_2_Textures::DefineParameters()
{
    m_texture1.DefineParameter(this, "texture1", 0, kTransient);
    m_texture2.DefineParameter(this, "texture2", 1, kTransient);
    m_material.DefineParameters(this, 2, kTransient);
}

orvo::Effect::Result Effect_Blend_2_Textures::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return DescribeTechniqueZero(technique, [&] {
        orvo_shader::IdentityVertexShader<2> vertexShader(task, m_material);
        PixelShader_Blend_2_Textures pixelShader(task);
        pixelShader.m_texture1 = &m_texture1;
        pixelShader.m_texture2 = &m_texture2;
        Pass(vertexShader.Get(), pixelShader, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO);
    });
}

void PixelShader_Blend_2_Textures::DefineShader()
{
    using namespace orvo;
    orvo_shader::StageProgram program;
    if (!program.Begin())
        return;
    program.Color(TEXTUREOP_MODULATE, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_DIFFUSE);
    program.At();
    SampleStage(*m_texture1);
    program.End();
    if (!program.Begin())
        return;
    program.Color(TEXTUREOP_BLENDDIFFUSEALPHA, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT,
                  TEXTUREARGUMENT_CURRENT);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
    program.At();
    SampleStage(*m_texture2);
    program.End();
}

// --- Effect_Fade_Intensity -----------------------------------------------

void Effect_Fade_Intensity::DefineParameters()
{
    m_texture.DefineParameter(this, "texture", 0, kTransient);
    m_material.DefineParameters(this, 1, kTransient);
}

orvo::Effect::Result Effect_Fade_Intensity::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return DescribeTechniqueZero(technique, [&] {
        orvo_shader::IdentityVertexShader<2> vertexShader(task, m_material);
        PixelShader_Fade_Intensity pixelShader(task);
        pixelShader.m_texture = &m_texture;
        Pass(vertexShader.Get(), pixelShader, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO);
    });
}

void PixelShader_Fade_Intensity::DefineShader()
{
    using namespace orvo;
    orvo_shader::StageProgram program;
    if (!program.Begin())
        return;
    ClampStage();
    StageFilters(TEXTUREFILTERTYPE_POINT, TEXTUREFILTERTYPE_POINT, TEXTUREFILTERTYPE_NONE);
    program.Color(TEXTUREOP_MODULATE4X, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_DIFFUSE);
    program.At();
    SampleStage(*m_texture);
    program.End();
    // White, reached as the diffuse alpha (the fade) grows.
    if (!program.Begin())
        return;
    program.Compiler().SetConstantColor(oxa::ColorPacked(0xFFFFFFFFu));
    program.Color(TEXTUREOP_BLENDDIFFUSEALPHA, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_CURRENT,
                  TEXTUREARGUMENT_CURRENT);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
    program.At();
    program.End();
}

} // namespace tavik

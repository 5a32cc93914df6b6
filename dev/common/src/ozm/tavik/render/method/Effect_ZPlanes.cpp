/*
 * Defines the one-pass effect that draws a plane in constant red while taking its alpha from a
 * texture, so that an alpha test can decide pixel by pixel. DefineEffect hands the shader pointers
 * to the effect's own two parameters, and DefineShader samples through them.
 */
#include <ozm_tavik/Effect_ZPlanes.h>

#include "../aftereffect/ShaderStages.h"

#include <orvo/Material.h>
#include <orvo_shaderlib/StageProgram.h>

#include <base/ColorPacked.h>

#include <cstdint>

namespace tavik {

void Effect_ZPlanes::DefineParameters()
{
    m_texture.DefineParameter(this, "texture", 0, shaderstages::kTransient);
    m_texCoordId.DefineParameter(this, "texture coordinate id", 1, shaderstages::kTransient, orvo::Parameter::GUITYPE_DEFAULT, 1,
                                 INT32_MIN, INT32_MAX);
}

orvo::Effect::Result Effect_ZPlanes::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return ozm_shaderlib::DescribeTechniqueZero(technique, [&] {
        orvo::MATERIAL white;
        shaderstages::SetPlainMaterial(white, oxa::ColorPacked(0xFFFFFFFFu), 1.0f);
        PixelShader_RedToAlpha pixelShader(task);
        pixelShader.m_texture = &m_texture;
        pixelShader.m_texCoordId = &m_texCoordId;
        shaderstages::IdentityPass<1>(task, white, pixelShader);
    });
}

void PixelShader_RedToAlpha::DefineShader()
{
    using namespace orvo;
    orvo_shader::StageProgram program;
    if (!program.Begin())
        return;
    CompilerFrontEndVersion1& compiler = program.Compiler();
    compiler.SetConstantColor(oxa::ColorPacked(0xFF0000FFu));
    program.Color(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE);
    // Selecting the first argument makes the output alpha the texture's alpha; the constant and
    // diffuse arguments have no influence.
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_DIFFUSE);
    program.At();
    // Point filtering keeps the stored values: averaging 0 and 200 at an edge would give 100, a
    // depth that neither neighbour has.
    ozm_shaderlib::StageFilters(TEXTUREFILTERTYPE_POINT, TEXTUREFILTERTYPE_POINT, TEXTUREFILTERTYPE_NONE);
    shaderstages::SampleStage(*m_texture, *m_texCoordId);
    program.End();
}

} // namespace tavik

#include <orvo_shaderlib/PixelShaders.h>

#include <orvo_shaderlib/StageProgram.h>

namespace orvo_shader {

void PixelShader_0Tex::DefineShader()
{
    const StageProgram program;
    if (!program.Begin())
        return;
    // The texture argument is named but never selected: the stage reads no
    // texture.
    program.Color(orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE);
    program.Alpha(orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE);
    program.End();
}

void PixelShader_1Tex::DefineShader()
{
    const StageProgram program;
    if (!program.Begin())
        return;
    program.AddressModes(*m_addressU, *m_addressV);
    if (m_pointSampled)
        program.PointFilters();
    program.Color(*m_colorOp, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE);
    program.Alpha(*m_alphaOp, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE);
    program.Sample(*m_texture, *m_texCoordId);
    program.End();
}

void PixelShader_1Tex_Ext::DefineShader()
{
    const StageProgram program;
    if (!program.Begin())
        return;
    program.ConstantColor(*m_constantColor);
    program.AddressModes(*m_addressU, *m_addressV);
    program.Color(*m_colorOp, *m_colorArg1, *m_colorArg2, orvo::TEXTUREARGUMENT_DIFFUSE);
    program.Alpha(*m_alphaOp, *m_alphaArg1, *m_alphaArg2, orvo::TEXTUREARGUMENT_DIFFUSE);
    program.Sample(*m_texture, *m_texCoordId);
    program.End();
}

} // namespace orvo_shader

#include <orvo_shaderlib/PixelShader_Tex1MulCompTex2.h>

#include <orvo_shaderlib/StageProgram.h>

namespace orvo_shader {

void PixelShader_Tex1MulCompTex2::DefineShader()
{
    const StageProgram program;
    // The lit texture 1, colour and alpha.
    if (program.Begin()) {
        program.AddressModes(*m_addressU1, *m_addressV1);
        program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
        program.Alpha(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
        program.Sample(*m_texture1, *m_texCoordId1);
        program.End();
    }
    // Times one minus texture 2 (argument 2 complemented); the alpha stays.
    if (program.Begin()) {
        program.ColorModifiers(false, false, false, true, false, false);
        program.AddressModes(*m_addressU2, *m_addressV2);
        program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE);
        program.Alpha(orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE);
        program.Sample(*m_texture2, *m_texCoordId2);
        program.End();
    }
}

} // namespace orvo_shader

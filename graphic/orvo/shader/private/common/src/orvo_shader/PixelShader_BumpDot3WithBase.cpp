#include <orvo_shaderlib/PixelShader_BumpDot3WithBase.h>

#include <orvo_shaderlib/StageProgram.h>

namespace orvo_shader {

void PixelShader_BumpDot3WithBase::DefineShader()
{
    const StageProgram program;
    // The normal map dotted with the light direction.
    if (program.Begin()) {
        // Bound: a new light direction reaches the recorded pass without a compile.
        program.ConstantColor(*m_constantColor);
        program.AddressModes(orvo::TEXTUREADDRESSMODE_WRAP, orvo::TEXTUREADDRESSMODE_WRAP);
        program.Color(orvo::TEXTUREOP_DOTPRODUCT3, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CONSTANT,
                      orvo::TEXTUREARGUMENT_TEXTURE);
        program.Alpha(orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
        program.Sample(*m_bumpTexture, *m_bumpTexCoordId);
        program.End();
    }
    // Times the base texture, with the base texture's alpha.
    if (program.Begin()) {
        program.AddressModes(*m_baseAddressU, *m_baseAddressV);
        program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
        program.Alpha(orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
        program.Sample(*m_baseTexture, *m_baseTexCoordId);
        program.End();
    }
}

} // namespace orvo_shader

#include <orvo_shaderlib/PixelShader_BumpDot3WithBase.h>

#include <orvo_shaderlib/StageProgram.h>

namespace orvo_shader {

using namespace orvo;

void PixelShader_BumpDot3WithBase::DefineShader()
{
    const StageProgram program;
    // The normal map dotted with the light direction.
    if (program.Begin()) {
        // Bound: a new light direction reaches the recorded pass without a compile.
        program.ConstantColor(*m_constantColor);
        program.AddressModes(TEXTUREADDRESSMODE_WRAP, TEXTUREADDRESSMODE_WRAP);
        program.Color(TEXTUREOP_DOTPRODUCT3, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CONSTANT,
                      TEXTUREARGUMENT_TEXTURE);
        program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_TEXTURE);
        program.Sample(*m_bumpTexture, *m_bumpTexCoordId);
        program.End();
    }
    // Times the base texture, with the base texture's alpha.
    if (program.Begin()) {
        program.AddressModes(*m_baseAddressU, *m_baseAddressV);
        program.Color(TEXTUREOP_MODULATE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_TEXTURE);
        program.Alpha(TEXTUREOP_SELECTARG2, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_TEXTURE);
        program.Sample(*m_baseTexture, *m_baseTexCoordId);
        program.End();
    }
}

} // namespace orvo_shader

#include <orvo_shaderlib/PixelShader_ConstantOpTexture.h>

#include <orvo_shaderlib/StageProgram.h>

namespace orvo_shader {

void PixelShader_ConstantOpTexture::DefineShader()
{
    const StageProgram program;
    if (!program.Begin())
        return;
    // Bound: a new blend factor reaches the recorded pass without a compile.
    program.ConstantColor(*m_constantColor);
    program.AddressModes(orvo::TEXTUREADDRESSMODE_CLAMP, orvo::TEXTUREADDRESSMODE_CLAMP);
    program.Color(*m_colorOp, orvo::TEXTUREARGUMENT_CONSTANT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
    program.Alpha(*m_alphaOp, orvo::TEXTUREARGUMENT_CONSTANT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
    program.Sample(*m_texture, *m_texCoordId);
    program.End();
}

} // namespace orvo_shader

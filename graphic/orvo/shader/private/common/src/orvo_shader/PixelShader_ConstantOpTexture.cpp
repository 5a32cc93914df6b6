#include <orvo_shaderlib/PixelShader_ConstantOpTexture.h>

#include <orvo_shaderlib/StageProgram.h>

namespace orvo_shader {

using namespace orvo;

void PixelShader_ConstantOpTexture::DefineShader()
{
    const StageProgram program;
    if (!program.Begin())
        return;
    // Bound: a new blend factor reaches the recorded pass without a compile.
    program.ConstantColor(*m_constantColor);
    program.AddressModes(TEXTUREADDRESSMODE_CLAMP, TEXTUREADDRESSMODE_CLAMP);
    program.Color(*m_colorOp, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_TEXTURE);
    program.Alpha(*m_alphaOp, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_TEXTURE);
    program.Sample(*m_texture, *m_texCoordId);
    program.End();
}

} // namespace orvo_shader

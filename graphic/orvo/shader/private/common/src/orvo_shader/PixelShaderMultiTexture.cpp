#include <orvo_shaderlib/PixelShaderMultiTexture.h>

#include <orvo_shaderlib/StageProgram.h>

namespace orvo_shader {

template <uint8_t N>
void PixelShaderMultiTexture<N>::DefineShader()
{
    const StageProgram program;
    orvo::CompilerFrontEndVersion1& compiler = program.Compiler();
    for (uint32_t index = 0; index < N; ++index) {
        MultiTextureStage& stage = m_stages[index];
        if (!program.Begin())
            continue;
        program.AddressModes(*stage.m_addressU, *stage.m_addressV);
        if (stage.m_pointSampled)
            program.PointFilters();
        const orvo::_TEXTUREARGUMENT previous =
            index == 0 ? orvo::TEXTUREARGUMENT_DIFFUSE : orvo::TEXTUREARGUMENT_CURRENT;
        program.Color(*stage.m_colorOp, orvo::TEXTUREARGUMENT_TEXTURE, previous, orvo::TEXTUREARGUMENT_DIFFUSE);
        program.Alpha(*stage.m_alphaOp, orvo::TEXTUREARGUMENT_TEXTURE, previous, orvo::TEXTUREARGUMENT_DIFFUSE);
        // The flag chooses what is recorded, so it is critical like every
        // other copied setting: turning projection on or off must compile
        // the task again, not wait for some other change to do it.
        stage.m_projected->SetCritical();
        if (stage.m_projected->Get()) {
            // The set is still recorded, but generated coordinates are not
            // matched against the primitive's arrays.
            program.At();
            compiler.SetTexture(*stage.m_texture);
            compiler.SetTexCoordMode(orvo::TEXCOORDMODE_CAMERASPACEPOSITION);
            compiler.SetTexCoordType(orvo::TEXCOORDTYPE_COUNT4);
            compiler.SetTexCoordProjected(true);
            compiler.SetTexCoordId(*stage.m_texCoordId);
        } else {
            program.Sample(*stage.m_texture, *stage.m_texCoordId);
        }
        program.End();
    }
}

template class PixelShaderMultiTexture<1>;
template class PixelShaderMultiTexture<2>;
template class PixelShaderMultiTexture<3>;
template class PixelShaderMultiTexture<4>;

} // namespace orvo_shader

#include <orvo_shaderlib/PixelShaderFixedPipe.h>

#include <orvo_shaderlib/StageProgram.h>

namespace orvo_shader {

template <uint8_t N>
void PixelShaderFixedPipe<N>::DefineShader()
{
    const StageProgram program;
    orvo::CompilerFrontEndVersion1& compiler = program.Compiler();
    for (uint32_t index = 0; index < N; ++index) {
        FixedPipeStage& stage = m_stages[index];
        // The limit is asked before each stage: once reached, every later
        // stage is left out as well, and no error is raised.
        if (!program.Begin())
            continue;
        if (index == 0) {
            program.ConstantColor(*m_constantColor);
        }

        program.Color(*stage.m_colorOp, *stage.m_colorArg1, *stage.m_colorArg2, *stage.m_colorArg3);
        program.Alpha(*stage.m_alphaOp, *stage.m_alphaArg1, *stage.m_alphaArg2, *stage.m_alphaArg3);

        program.At();
        compiler.SetColorArg1AlphaReplicate(*stage.m_colorArg1AlphaReplicate);
        compiler.SetColorArg1Complement(*stage.m_colorArg1Complement);
        compiler.SetColorArg2AlphaReplicate(*stage.m_colorArg2AlphaReplicate);
        compiler.SetColorArg2Complement(*stage.m_colorArg2Complement);
        compiler.SetColorArg3AlphaReplicate(*stage.m_colorArg3AlphaReplicate);
        compiler.SetColorArg3Complement(*stage.m_colorArg3Complement);

        program.At();
        compiler.SetAlphaArg1AlphaReplicate(*stage.m_alphaArg1AlphaReplicate);
        compiler.SetAlphaArg1Complement(*stage.m_alphaArg1Complement);
        compiler.SetAlphaArg2AlphaReplicate(*stage.m_alphaArg2AlphaReplicate);
        compiler.SetAlphaArg2Complement(*stage.m_alphaArg2Complement);
        compiler.SetAlphaArg3AlphaReplicate(*stage.m_alphaArg3AlphaReplicate);
        compiler.SetAlphaArg3Complement(*stage.m_alphaArg3Complement);

        program.At();
        compiler.SetResultArg(*stage.m_resultArg);
        compiler.SetResultArgAlphaReplicate(*stage.m_resultArgAlphaReplicate);
        compiler.SetResultArgComplement(*stage.m_resultArgComplement);

        program.At();
        compiler.SetStageConstantColor(*stage.m_stageConstantColor);

        // The mode comes before the set: the compiler matches the set
        // against the primitive's arrays only when the mode generates no
        // coordinates. Coordinates always have two components.
        program.At();
        compiler.SetTexture(*stage.m_texture);
        compiler.SetTexCoordMode(*stage.m_texCoordMode);
        compiler.SetTexCoordType(orvo::TEXCOORDTYPE_COUNT2);
        compiler.SetTexCoordProjected(*stage.m_texCoordProjected);
        compiler.SetTexCoordId(*stage.m_texCoordId);

        program.At();
        compiler.SetBumpEnvMat(*stage.m_bumpEnvMatrix);
        compiler.SetBumpLuminanceScale(*stage.m_bumpLuminanceScale);
        compiler.SetBumpLuminanceOffset(*stage.m_bumpLuminanceOffset);

        program.At();
        compiler.SetTextureAddressMode(orvo::TEXTURE_ADDRESS_U, *stage.m_addressU);
        compiler.SetTextureAddressMode(orvo::TEXTURE_ADDRESS_V, *stage.m_addressV);
        compiler.SetTextureAddressMode(orvo::TEXTURE_ADDRESS_W, *stage.m_addressW);

        program.At();
        compiler.SetTextureFilterType(orvo::TEXTURE_FILTER_MIN, *stage.m_minFilter);
        compiler.SetTextureFilterType(orvo::TEXTURE_FILTER_MAG, *stage.m_magFilter);
        compiler.SetTextureFilterType(orvo::TEXTURE_FILTER_MIP, *stage.m_mipFilter);

        program.End();
    }
}

template class PixelShaderFixedPipe<1>;
template class PixelShaderFixedPipe<2>;
template class PixelShaderFixedPipe<3>;
template class PixelShaderFixedPipe<4>;

} // namespace orvo_shader

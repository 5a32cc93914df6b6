#include <orvo_shaderlib/VertexShaderFixedPipe.h>

#include <orvo_shaderlib/VertexLighting.h>

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/RenderTask.h>

namespace orvo_shader {

template <uint8_t N>
void VertexShaderFixedPipe<N>::DefineShader()
{
    orvo::CompilerFrontEndVersion1& compiler = *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    orvo::RenderTask* task = GetRenderTask();

    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.VertexShaderBegin();

    // Bound, not critical: the recorded commands follow the material.
    compiler.SetCompilationContext(__FILE__, __LINE__);
    BindMaterial(compiler, *m_material);

    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.SetWorldMatrix(task->GetWorldMatrixParameter());
    for (uint32_t stage = 0; stage < N; ++stage)
        compiler.SetTexCoordMatrix(*m_texCoordMatrices[stage], stage);

    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.PrepareSkinningMatrixArray(task);

    compiler.SetCompilationContext(__FILE__, __LINE__);
    orvo::VertexFIXED_LightStd(task, GetActiveLights(), GetLightOffset(), GetLightNb());
}

template class VertexShaderFixedPipe<1>;
template class VertexShaderFixedPipe<2>;
template class VertexShaderFixedPipe<3>;
template class VertexShaderFixedPipe<4>;

} // namespace orvo_shader

#pragma once

#include <ozm_shaderlib/LightmapShaders.h>

#include <orvo_shaderlib/VertexShaderFixedPipe.h>

#include <orvo/RenderTask.h>

#include <cstdint>

namespace ozm_shaderlib {

// The fixed-function vertex shader of the lightmap and shadow passes: N
// stages over the unlit white material, every stage's coordinates
// untransformed, or stage 0's through `matrix0`.
template <uint8_t N>
struct WhiteVertexShader {
    WhiteVertexShader(orvo::RenderTask* task, UnlitWhiteMaterial& white) : shader(task)
    {
        shader.m_material = &white.m_material;
        for (orvo::F32_4x4*& matrix : shader.m_texCoordMatrices)
            matrix = &white.m_identity;
    }
    WhiteVertexShader(orvo::RenderTask* task, UnlitWhiteMaterial& white, orvo::F32_4x4& matrix0)
        : WhiteVertexShader(task, white)
    {
        shader.m_texCoordMatrices[0] = &matrix0;
    }
    orvo_shader::VertexShaderFixedPipe<N> shader;
};

} // namespace ozm_shaderlib

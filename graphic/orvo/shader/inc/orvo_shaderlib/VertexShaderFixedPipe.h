#pragma once

#include <orvo/Material.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>

#include <cstdint>

namespace orvo_shader {

// The fixed-function vertex processing of a pass with `N` texture stages:
// the standard material, the task's world matrix, one texture-coordinate
// matrix per stage, the skinning matrices and the standard lights among the
// shader's active ones. An effect makes one as a local of its DefineEffect,
// points the members at its own parameters and names it with UseShader;
// everything is bound, so changing a colour or a matrix later updates the
// recorded commands without a new compile. The shader owns nothing it
// points at, and every pointer must be set before the pass is recorded.
template <uint8_t N>
class VertexShaderFixedPipe : public orvo::VertexShader {
    static_assert(N >= 1 && N <= 4, "the fixed pipe has one to four texture stages");

public:
    static constexpr uint8_t kStageCount = N;

    explicit VertexShaderFixedPipe(orvo::RenderTask* task) : orvo::VertexShader(task) {}
    ~VertexShaderFixedPipe() override = default;

    void DefineShader() override;

    orvo::MATERIAL* m_material = nullptr;
    orvo::F32_4x4* m_texCoordMatrices[N] = {};
};

extern template class VertexShaderFixedPipe<1>;
extern template class VertexShaderFixedPipe<2>;
extern template class VertexShaderFixedPipe<3>;
extern template class VertexShaderFixedPipe<4>;

} // namespace orvo_shader

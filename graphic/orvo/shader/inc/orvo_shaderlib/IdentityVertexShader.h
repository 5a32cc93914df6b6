#pragma once

#include <orvo_shaderlib/VertexShaderFixedPipe.h>

#include <orvo/Material.h>
#include <orvo/ParameterValue.h>

#include <base/Matrix44.h>

#include <cstdint>

namespace orvo_shader {

// The fixed-function vertex shader of an effect whose N stages take their
// texture coordinates untransformed: the effect's material, and one identity
// matrix that every stage reads. Lives on the stack of one DefineEffect.
template <uint8_t N>
class IdentityVertexShader {
public:
    IdentityVertexShader(orvo::RenderTask* task, orvo::MATERIAL& material) : m_shader(task)
    {
        m_shader.m_material = &material;
        for (orvo::F32_4x4*& matrix : m_shader.m_texCoordMatrices)
            matrix = &m_identity;
    }
    IdentityVertexShader(const IdentityVertexShader&) = delete;
    IdentityVertexShader& operator=(const IdentityVertexShader&) = delete;

    VertexShaderFixedPipe<N>& Get() { return m_shader; }

private:
    orvo::F32_4x4 m_identity{oxa::Matrix44::Identity};
    VertexShaderFixedPipe<N> m_shader;
};

} // namespace orvo_shader

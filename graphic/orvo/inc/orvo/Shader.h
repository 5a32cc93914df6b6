#pragma once

#include <orvo/Light.h>

#include <base/AllocationOperators.h>

#include <cstdint>

namespace orvo {

class CompilerFrontEndVersion1;
class MATERIAL;
// Only held by pointer here; the render task's own header declares it.
class RenderTask;

// The description of the vertex or pixel processing of one render pass. An
// effect makes one (usually a local object) for the render task it is
// compiling, tells it which of the task's lights it handles, and the compiler
// front end asks it to describe itself through DefineShader. A shader
// references the task and the light list without owning either, so it must
// not outlive the compilation it was made for.
class Shader {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // As a light count: every light from the offset to the end of the list.
    static constexpr uint32_t ALL_LIGHTS = 0xFFFFFFFFu;

    // Describes the shader to the current compiler front end.
    virtual void DefineShader() = 0;
    virtual ~Shader() = default;

    void SetRenderTask(RenderTask* task) { m_renderTask = task; }

    // The shader handles `count` lights of `lights` from `offset` on
    // (ALL_LIGHTS: all of them from the offset). The range is kept inside
    // the list: an offset past its end handles no light, and a count that
    // runs past it stops at its end.
    void SetActiveLights(const LightVector& lights, uint32_t offset, uint32_t count);
    const LightVector& GetActiveLights() const { return *m_activeLights; }
    uint32_t GetLightOffset() const { return m_lightOffset; }
    uint32_t GetLightNb() const { return m_lightNb; }

protected:
    explicit Shader(RenderTask* task) : m_renderTask(task) {}
    Shader(const Shader&) = default;
    Shader& operator=(const Shader&) = default;

    RenderTask* GetRenderTask() const { return m_renderTask; }

private:
    // The list of every shader that was given no lights.
    static inline const LightVector ms_emptyVector;

    RenderTask* m_renderTask;
    const LightVector* m_activeLights = &ms_emptyVector;
    uint32_t m_lightOffset = 0;
    uint32_t m_lightNb = 0;
};

// The vertex processing of a pass.
class VertexShader : public Shader {
protected:
    explicit VertexShader(RenderTask* task) : Shader(task) {}
    VertexShader(const VertexShader&) = default;
    VertexShader& operator=(const VertexShader&) = default;

    // What the fixed-function vertex shaders share: the material's four
    // colours, exponent and alpha bound to the vertex command ...
    static void BindMaterial(CompilerFrontEndVersion1& compiler, MATERIAL& material);
    // ... and the lighting of this shader's range of the active lights.
    void SetRangeOfLights(CompilerFrontEndVersion1& compiler, RenderTask* task) const;
};

// The pixel processing of a pass.
class PixelShader : public Shader {
protected:
    explicit PixelShader(RenderTask* task) : Shader(task) {}
    PixelShader(const PixelShader&) = default;
    PixelShader& operator=(const PixelShader&) = default;
};

} // namespace orvo

#pragma once

#include <orvo/ResourceParameterized.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo {

class CompilerFrontEnd;
class CompilerFrontEndVersion1;
class Light;
class PixelShader;
class RenderTask;
class VertexShader;

// Describes how a render task is drawn. An effect draws nothing itself: when
// a task that uses it is compiled, the task's compiler calls DefineEffect,
// and the effect answers by calling the compiler's description operations
// (stages, shaders, passes), which the compiler records as the task's
// command list. One effect serves many tasks; the compiled state belongs to
// each task.
//
// A technique is one way of drawing the effect; when the platform or the
// task cannot serve one, the compiler asks for the next, and an effect that
// has none left asks for the default effect.
class Effect : public ResourceParameterized {
public:
    // What DefineEffect answers.
    enum Result : uint32_t {
        // No technique left: compile the default effect instead.
        RESULT_USE_DEFAULT = 0,
        // The description is complete: the task's primitive adds its drawing.
        RESULT_OK = 1,
        // Try this effect again with the next technique.
        RESULT_NEXT_TECHNIQUE = 2,
        // Stop without the primitive's drawing; every larger value means the same.
        RESULT_STOP = 3
    };

    using LightVector = oxa::Vector<oxa::RefPtr<Light>>;

    static const char* ClassName() { return "orvo::Effect"; }
    const char* GetClassName() const override { return ClassName(); }
    // CLONE_SHARED answers the effect itself; CLONE_DEEP a new effect of the
    // same class made through the factory and given this effect's
    // parameters; null otherwise.
    Resource* Clone(EnumCloneType kind) override;

    // A critical parameter changed: the effect and the render tasks that use
    // it (they listen for EVENT_EFFECT_PARAMETER_MODIFIED) must compile again.
    void OnParameterModified() override;

    // Describes the effect for `task` through the compiler the task uses;
    // `technique` counts from 0 and grows by one with every fallback.
    virtual Result DefineEffect(RenderTask* task, uint32_t technique) = 0;
    // Whether the effect blends with what lies behind; read by the task.
    virtual bool IsSemiTransparent(RenderTask* task) = 0;
    // The compiler the render task must compile through; an effect keeps it
    // (SetCurrentCompilerFrontEnd) so that its shaders can check it.
    virtual CompilerFrontEnd* CreateCompilerFrontEnd() = 0;
    // Hands the compiler back after the compile.
    virtual void DestroyCompilerFrontEnd(CompilerFrontEnd* frontEnd) = 0;

    // The compiler CreateCompilerFrontEnd handed out last; null before.
    CompilerFrontEnd* GetCurrentCompilerFrontEnd() const { return m_currentCompilerFrontEnd; }

    // The lights active for the render task being compiled: a task sets them
    // before its effect describes itself, and effects hand them to their
    // shaders. Null until a task has set them.
    static void SetActiveLights(RenderTask* task);
    static const LightVector* GetActiveLights() { return ms_activeLightsPtr; }

protected:
    Effect() = default;
    ~Effect() override = default;

    void SetCurrentCompilerFrontEnd(CompilerFrontEnd* frontEnd) { m_currentCompilerFrontEnd = frontEnd; }

    // What the effects of a single plain pass share. The compiler of the
    // current version, kept as the one this effect handed out ...
    CompilerFrontEnd* KeepCurrentCompilerFrontEndVersion();
    // ... and their pass: the two shaders, the vertex shader lit by the
    // active lights, blended over what lies behind by the source alpha.
    static void RecordAlphaBlendedPass(CompilerFrontEndVersion1& compiler, RenderTask* task,
                                       VertexShader& vertexShader, PixelShader& pixelShader);

private:
    static inline const LightVector* ms_activeLightsPtr = nullptr;

    CompilerFrontEnd* m_currentCompilerFrontEnd = nullptr;
};

} // namespace orvo

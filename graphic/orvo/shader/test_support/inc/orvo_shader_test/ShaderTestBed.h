#pragma once

// A rendering module started over the recording back end for tests and
// benchmarks of effects: a device (which holds the default resources and
// installs the compiler's defaults), capabilities set as a test asks, render
// tasks over a primitive carrying the coordinate sets an effect names, and a
// reader of what compiling a task recorded.

#include <orvo_shader_test/TestPrimitive.h>

#include <orvo/BoundingMesh.h>
#include <orvo/Command.h>
#include <orvo/CommandList.h>
#include <orvo/Configuration.h>
#include <orvo/Device.h>
#include <orvo/Effect.h>
#include <orvo/Light.h>
#include <orvo/ParameterList.h>
#include <orvo/Primitive.h>
#include <orvo/PrimitiveInterface.h>
#include <orvo/RenderTask.h>
#include <orvo_api/Commands.h>
#include <orvo_recording/Recorder.h>

#include <base/RefPtr.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvo_shader_test {

using Calls = std::vector<std::string>;

// A light of no standard kind: the fixed-function lighting skips it.
class PlainLight : public orvo::Light {
public:
    static constexpr uint32_t kClassID = 0x7E570001u;

    static PlainLight* Make();

    orvo::ParameterList* GetParameterList() const override { return &ms_parameterList; }
    uint32_t GetClassID() const override { return kClassID; }
    uint32_t GetVersionNumber() const override { return 1; }
    bool IsParameterInInstance(const orvo::Parameter* parameter) const override
    {
        return IsAddressInside(parameter, this, this + 1);
    }

    static inline orvo::ParameterList ms_parameterList;

protected:
    friend class orvo::ResourceParameterized;
    PlainLight() = default;
    void DefineParameters() override {}
};

// What one render pass of a compiled task recorded: its render command (the
// pass proper, with the blend), the vertex-shader command and the stages
// described for it, the lights it set, and the state pushes and pops around
// it as the recording device logs them when replayed ("StatePush 10 0").
struct RecordedPass {
    orvo_api::CommandRender* render = nullptr;
    orvo_api::CommandVertexShader* vertex = nullptr;
    std::vector<orvo_api::CommandStage*> stages;
    std::vector<orvo_api::CommandLight*> lights;
};

// Reads a task's command list. Kinds() spells the list one letter per
// command: S stage, V vertex shader, R render, L light, P push or pop.
class PassReader {
public:
    explicit PassReader(orvo::RenderTask* task) : m_list(task ? task->GetCommandList() : nullptr) {}

    std::size_t CommandCount() const { return m_list ? m_list->GetCommandCount() : 0; }
    std::string Kinds() const;
    // The passes in recording order: a pass gathers every command recorded
    // before its render command and after the previous one.
    std::vector<RecordedPass> Passes() const;
    // Only the pushes and pops, in list order, as the device logs them.
    Calls StateChanges(orvo::Device& device) const;

private:
    orvo::CommandList* m_list;
};

// The module, the device and the capabilities. Everything class-wide that
// the bed changes (module count, the log, the lists' optional information,
// the capabilities) is put back when it goes.
class ShaderTestBed {
public:
    // `maxStages` texture stages and blend stages; `keepOptionalInfo` keeps
    // the parameter lists' names, defaults and sections.
    explicit ShaderTestBed(uint32_t maxStages = 8, bool keepOptionalInfo = false);
    ~ShaderTestBed();
    ShaderTestBed(const ShaderTestBed&) = delete;
    ShaderTestBed& operator=(const ShaderTestBed&) = delete;

    static orvo_recording::Recorder& Log() { return orvo_recording::Recorder::Get(); }
    static orvo::Configuration& Config() { return *orvo::Configuration::Get(); }
    orvo::Device& GetDevice() const { return *m_device; }

    // The capability keys the effects read.
    void SetMaxStages(uint32_t stages);
    void SetTextureOp(uint32_t op, bool supported);
    void SetPerStageConstant(bool supported) { Config().caps.per_stage_constant = supported; }

    // A task drawing a new test primitive with `effect`; not compiled yet.
    oxa::RefPtr<orvo::RenderTask> MakeTask(orvo::Effect* effect, TestPrimitive** primitive = nullptr);
    // Activates `lights` on the task, in order, then compiles it as drawing
    // does; answers the task's reader.
    PassReader Compile(orvo::RenderTask& task, const orvo::Effect::LightVector& lights = {});

    // A new standard light of the given class (omni, directional or spot).
    static oxa::RefPtr<orvo::Light> MakeLight(uint32_t classId);

private:
    oxa::RefPtr<orvo::Device> m_device;
    bool m_previousKeepInfo;
};

} // namespace orvo_shader_test

#pragma once

// What the render-task benchmarks share: a command, a primitive and an effect
// that do next to nothing, so that what a benchmark measures is the task's own
// bookkeeping around them.

#include <orvo/CommandList.h>
#include <orvo/CompileInfo.h>
#include <orvo/CompilerFrontEnd.h>
#include <orvo/Effect.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>

#include <cstdint>

namespace orvo_bench {

// Written by every command run, so that the calls cannot be left out.
inline volatile uint32_t g_sink = 0;

class CountingImp : public orvo::CommandImp {
public:
    void Execute(orvo_api::Device*) override { g_sink = g_sink + 1; }
};

class StillPrimitive : public orvo::Primitive {
public:
    oxa::BoundingVolume* GetBoundingVolume() override { return nullptr; }
    TransparentType IsTransparent() override { return TRANSPARENT_NONE; }
    PrimitiveType GetPrimitiveType() const override { return PRIMITIVE_EDITABLE; }
    void Compile(orvo::CompileInfo&) override {}
    void SetBuffersAllocationType(orvo::ArrayBase::BufferAllocationType) override {}
    bool GetIndexForTexCoordById(uint32_t, uint32_t&) override { return false; }
};

// Records `Commands` counting commands for the task.
template <int Commands>
class CountingFrontEnd final : public orvo::CompilerFrontEnd {
public:
    void Compile(orvo::CompileInfo& info) override
    {
        oxa::RefPtr<orvo::CommandList> list = orvo::CommandList::Create();
        for (int command = 0; command < Commands; ++command)
            list->AddCommand(new orvo::CommandPushPopHolder(new CountingImp));
        info.m_renderTask->SetCommandList(list.Get());
    }
};

// An effect without parameters whose tasks record `Commands` counting commands.
template <int Commands, uint32_t ClassID>
class StillEffect : public orvo::Effect {
public:
    StillEffect() { ms_list.IsInitialized() = true; }
    orvo::ParameterList* GetParameterList() const override { return &ms_list; }
    uint32_t GetClassID() const override { return ClassID; }
    uint32_t GetVersionNumber() const override { return 1; }
    bool IsParameterInInstance(const orvo::Parameter*) const override { return false; }
    Result DefineEffect(orvo::RenderTask*, uint32_t) override { return RESULT_OK; }
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }
    orvo::CompilerFrontEnd* CreateCompilerFrontEnd() override { return &m_frontEnd; }
    void DestroyCompilerFrontEnd(orvo::CompilerFrontEnd*) override {}

protected:
    void DefineParameters() override {}

private:
    static inline orvo::ParameterList ms_list;
    CountingFrontEnd<Commands> m_frontEnd;
};

} // namespace orvo_bench

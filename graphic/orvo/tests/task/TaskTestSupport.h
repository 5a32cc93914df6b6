#pragma once

// A primitive and a compiler front end of the tests' own, with which render
// tasks can be compiled and replayed over the recording back end.

#include "../RenderingFixture.h"
#include "../effect/EffectTestSupport.h"

#include <orvo/CommandList.h>
#include <orvo/CompileInfo.h>
#include <orvo/CompilerFrontEnd.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>

#include <base/DescArg.h>

#include <vector>

namespace orvo_test {

// Counts its compiles and says what it was asked; draws nothing.
class TestPrimitive : public orvo::Primitive {
public:
    static TestPrimitive* Make() { return new TestPrimitive; }

    oxa::BoundingVolume* GetBoundingVolume() override { return nullptr; }
    TransparentType IsTransparent() override { return TRANSPARENT_NONE; }
    PrimitiveType GetPrimitiveType() const override { return PRIMITIVE_EDITABLE; }
    void Compile(orvo::CompileInfo& info) override
    {
        ++m_compileCount;
        m_compiledFor = info.m_renderTask;
    }
    void SetBuffersAllocationType(orvo::ArrayBase::BufferAllocationType type) override
    {
        m_allocationTypes.push_back(type);
    }
    bool GetIndexForTexCoordById(uint32_t, uint32_t&) override { return false; }
    orvo::Resource* Clone(orvo::EnumCloneType kind) override
    {
        return kind == orvo::CLONE_SHARED ? static_cast<orvo::Resource*>(this) : new TestPrimitive(this);
    }

    void Announce(orvo::EnumEvent event) { SendEvent(event); }
    void SetCenter(const oxa::Vector3& center) { m_boundingCenter = center; }

    int m_compileCount = 0;
    orvo::RenderTask* m_compiledFor = nullptr;
    std::vector<orvo::ArrayBase::BufferAllocationType> m_allocationTypes;

private:
    TestPrimitive() = default;
    explicit TestPrimitive(TestPrimitive* source) : Primitive(source) {}
};

// The least a compiler does for a task: reuse or create its command list,
// drop its bindings and let the effect describe itself once. The effect's
// description records stage commands through AddStage. The primitive's draw
// is left out, so that a primitive's compile count tells only the task's own
// primitive stage.
class TestFrontEnd final : public orvo::CompilerFrontEnd {
public:
    void Compile(orvo::CompileInfo& info) override
    {
        orvo::RenderTask* task = info.m_renderTask;
        ++m_compileCount;
        SetCurrentRenderTask(task);
        task->GetSlotStackUserData().Clear();
        orvo::CommandList* list = task->GetCommandList();
        if (list) {
            list->Clear();
        } else {
            list = orvo::CommandList::Create();
            task->SetCommandList(list);
        }
        SetCurrentCommandList(list);
        task->GetEffect()->DefineEffect(task, 0);
    }

    void AddStage(uint32_t index) { GetCurrentCommandList()->AddCommand(new orvo::CommandStage(index)); }

    int m_compileCount = 0;
};

// Records every event a task passes on.
class TaskListener {
public:
    struct Heard {
        orvo::EnumEvent event;
        const void* sender;
        void* data;
    };

    explicit TaskListener(orvo::RenderTask* task)
    {
        task->m_eventSignal.Connect(m_eventSlot);
        task->m_compiledSignal.Connect(m_compiledSlot);
    }

    std::vector<Heard> m_heard;
    int m_compiledCount = 0;

private:
    void OnEvent(orvo::EnumEvent event, const void* sender, void* data) { m_heard.push_back({event, sender, data}); }
    void OnCompiled(orvo::RenderTask*) { ++m_compiledCount; }

    orvo::RenderTask::EventDescriptor::FunctionMember<TaskListener> m_eventSlot{this, &TaskListener::OnEvent};
    oxa::DescArg1<void, orvo::RenderTask*>::FunctionMember<TaskListener> m_compiledSlot{this,
                                                                                         &TaskListener::OnCompiled};
};

// A device, and a task over a test primitive and a test effect whose
// description records one stage command numbered by its weight. The light
// activation counters, shared by every task, start clean.
class RenderTaskFixture : public RenderingFixture {
protected:
    void SetUp() override
    {
        RenderingFixture::SetUp();
        CreateDevice();
        TestEffect::Register();
        orvo::RenderTask::ResetLightActivations();
        m_primitive = TestPrimitive::Make();
        m_effect = MakeEffect();
        m_task = orvo::RenderTask::Create(m_primitive.Get(), m_effect.Get(), nullptr);
        Log().TakeCalls();
    }
    void TearDown() override
    {
        m_task.Reset();
        m_effect.Reset();
        m_primitive.Reset();
        orvo::RenderTask::ResetLightActivations();
        TestEffect::Unregister();
        RenderingFixture::TearDown();
    }

    TestEffect* MakeEffect()
    {
        TestEffect* effect = TestEffect::Make();
        effect->m_frontEnd = &m_frontEnd;
        effect->m_define = [this, effect](orvo::RenderTask*, uint32_t) {
            float weight = 0.0f;
            effect->m_weight.GetData(weight);
            m_frontEnd.AddStage(static_cast<uint32_t>(weight));
            return orvo::Effect::RESULT_OK;
        };
        return effect;
    }

    TestFrontEnd m_frontEnd;
    oxa::RefPtr<TestPrimitive> m_primitive;
    oxa::RefPtr<TestEffect> m_effect;
    oxa::RefPtr<orvo::RenderTask> m_task;
};

} // namespace orvo_test

#include <orvo/RenderTask.h>

#include <orvo/CompileInfo.h>
#include <orvo/CompilerFrontEnd.h>
#include <orvo/DefaultResources.h>
#include <orvo/ExternalDataContainer.h>
#include <orvo/Light.h>
#include <orvo/RenderMethod.h>
#include <orvo_api/Device.h>

#include <algorithm>

namespace orvo {

RenderTask* RenderTask::Create(Primitive* primitive, Effect* effect, RenderState* renderState)
{
    return new RenderTask(primitive, effect, renderState);
}

RenderTask::RenderTask(Primitive* primitive, Effect* effect, RenderState* renderState)
{
    BindSlots();
    SetPrimitive(primitive);
    SetEffect(effect);
    m_renderState = renderState;
    ConnectMatrix();
}

RenderTask::RenderTask(RenderTask* source, EnumCloneType kind)
    : Resource(source),
      m_needsBlending(source->m_needsBlending),
      m_visible(source->m_visible),
      m_transparencyPriority(source->m_transparencyPriority),
      m_compiledLightNb(source->m_compiledLightNb)
{
    BindSlots();
    if (source->m_primitive)
        SetPrimitive(static_cast<Primitive*>(source->m_primitive->Clone(kind)));
    SetEffect(source->m_effect ? static_cast<Effect*>(source->m_effect->Clone(kind)) : nullptr);
    // Held here while the task decides: a clone of the default group's method
    // is not kept, and must not outlive this constructor unowned.
    const oxa::RefPtr<RenderMethod> method =
        source->m_renderMethod ? static_cast<RenderMethod*>(source->m_renderMethod->Clone(kind)) : nullptr;
    SetRenderMethod(method.Get());
    if (source->m_externalDataContainer)
        m_externalDataContainer =
            static_cast<ExternalDataContainer*>(source->m_externalDataContainer->Clone(kind));
    if (source->m_worldMatrix)
        m_worldMatrix = static_cast<Matrix*>(source->m_worldMatrix->Clone(kind));
    ConnectMatrix();
    m_lights = source->m_lights;
}

RenderTask::~RenderTask()
{
    // The bindings go first, so that no parameter change can reach a command
    // being released.
    m_slotStackUserData.Clear();
    m_renderState.Reset();
    m_primitiveSlot.Disconnect();
    m_primitive.Reset();
    m_worldMatrixSlot.Disconnect();
    m_worldMatrix.Reset();
    m_renderMethod.Reset();
    m_effectSlot.Disconnect();
    m_effect.Reset();
    m_commandList.Reset();
    m_externalDataContainer.Reset();
    m_lights.clear();
}

Resource* RenderTask::Clone(EnumCloneType kind)
{
    if (kind != CLONE_SHARED && kind != CLONE_DEEP)
        return nullptr;
    return new RenderTask(this, kind);
}

void RenderTask::BindSlots()
{
    m_worldMatrixSlot.Set(&m_worldMatrixParameter, &F32_4x4::SetM44);
    m_primitiveSlot.Set(this, &RenderTask::OnSignalFromPrimitive);
    m_effectSlot.Set(this, &RenderTask::OnSignalFromEffect);
}

void RenderTask::SetPrimitive(Primitive* primitive)
{
    // A task always has a primitive: null is refused.
    if (!primitive || primitive == m_primitive.Get())
        return;
    m_primitiveSlot.Disconnect();
    m_primitive = primitive;
    SetupSkinningMatrixArray();
    m_primitive->m_changeSignal.Connect(m_primitiveSlot);
    MarkDirty(DIRTY_PRIMITIVE);
    ComputeNeedsBlending();
}

void RenderTask::SetEffect(Effect* effect)
{
    // No effect means the default effect, while the default resources exist.
    if (!effect) {
        if (DefaultResources* defaults = DefaultResources::Peek())
            effect = defaults->GetDefaultEffectDefault();
    }
    if (effect == m_effect.Get())
        return;
    m_effectSlot.Disconnect();
    m_effect = effect;
    if (m_effect)
        m_effect->m_signal.Connect(m_effectSlot);
    MarkDirty(DIRTY_EFFECT);
    ComputeNeedsBlending();
}

void RenderTask::SetRenderState(RenderState* renderState)
{
    m_renderState = renderState;
}

void RenderTask::SetRenderMethod(RenderMethod* renderMethod)
{
    // A method the registry never numbered has no group of its own either:
    // the task stays in the default group rather than naming a group that
    // does not exist.
    const uint32_t index = renderMethod ? renderMethod->GetGroupIndex() : 0;
    if (index == 0 || index == RenderMethod::kNoIndex) {
        m_groupIndex = 0;
        m_renderMethod.Reset();
        return;
    }
    m_groupIndex = index;
    m_renderMethod = renderMethod;
}

void RenderTask::SetCommandList(CommandList* commandList)
{
    m_commandList = commandList;
}

void RenderTask::SetExternalDataContainer(ExternalDataContainer* container)
{
    m_externalDataContainer = container;
}

void RenderTask::SetWorldMatrix(Matrix* matrix)
{
    m_worldMatrix = matrix;
    ConnectMatrix();
}

void RenderTask::ConnectMatrix()
{
    if (m_worldMatrix) {
        m_worldMatrix->m_signal.Connect(m_worldMatrixSlot);
        m_worldMatrixParameter.SetM44(*m_worldMatrix->GetMatrix44());
    } else {
        m_worldMatrixParameter.SetM44(oxa::Matrix44::Identity);
        m_worldMatrixSlot.Disconnect();
    }
}

void RenderTask::ComputeNeedsBlending()
{
    m_needsBlending = false;
    if (m_primitive && m_effect)
        m_needsBlending = m_effect->IsSemiTransparent(this);
}

void RenderTask::OnSignalFromPrimitive(EnumEvent event, const void*, void* data)
{
    if (event >= EVENT_PRIMITIVE_CHANGED && event <= EVENT_ARRAYVERTEXBLENDINGINDEX_CHANGED) {
        MarkDirty(DIRTY_PRIMITIVE);
        ComputeNeedsBlending();
        // Moved positions concern whoever places the task (bounds, sorting).
        if (event == EVENT_ARRAYVERTEXPOS_CHANGED)
            m_eventSignal.Emit(event, this, data);
        return;
    }
    if (event == EVENT_SKINNINGPARAMETERS_CHANGED) {
        SetupSkinningMatrixArray();
        MarkDirty(DIRTY_PRIMITIVE);
        return;
    }
    m_eventSignal.Emit(event, this, data);
}

void RenderTask::OnSignalFromEffect(EnumEvent event, const void*, void* data)
{
    if (event == EVENT_EFFECT_PARAMETER_MODIFIED) {
        MarkDirty(DIRTY_EFFECT);
        ComputeNeedsBlending();
        return;
    }
    m_eventSignal.Emit(event, this, data);
}

void RenderTask::AddDrawReads(ReplayReads& reads) const
{
    // The compiled signal, the flags, the effect, the lights and the command
    // list lie together; the event signal before them is read only when an
    // event comes.
    const char* from = reinterpret_cast<const char*>(&m_compiledSignal);
    const char* to = reinterpret_cast<const char*>(&m_commandList + 1);
    reads.Add(std::min(from, to), static_cast<std::size_t>(std::max(from, to) - std::min(from, to)));
    if (m_commandList)
        m_commandList->AddReplayReads(reads);
}

[[gnu::hot]] void RenderTask::Compile()
{
    // The compiled commands are read next, by Render, unless the camera
    // read them ahead.
    if (m_commandList && ms_readAhead != this)
        m_commandList->PrefetchReplay();
    ms_readAhead = nullptr;
    // A task made while no device held the default resources (loaded ahead
    // of the device, say) takes the default effect as soon as they exist.
    if (!m_effect) [[unlikely]]
        SetEffect(nullptr);
    // The lights activated since the last compile; only a change of the set
    // or of its order costs more than the comparison.
    if (m_lights.size() != m_compiledLightNb || m_compiledLightNb != ms_curLightIndex) [[unlikely]]
        TakeChangedLights();
    Effect::SetActiveLights(this);
    ResetLightActivations();
    // Without a primitive there is nothing to draw, so nothing to record.
    // A task compiles after a change only: the compile lies off the path of
    // the frames that only draw it.
    if ((m_dirtyFlags & DIRTY_COMPILE) && m_primitive) [[unlikely]]
        CompileChanges();
    m_compiledSignal.Emit(this);
}

[[gnu::cold, gnu::noinline]] void RenderTask::CompileChanges()
{
    CompileInfo info(this);
    if (m_dirtyFlags & DIRTY_PRIMITIVE) {
        m_primitive->Compile(info);
        m_dirtyFlags &= ~DIRTY_PRIMITIVE;
    }
    if (m_dirtyFlags & DIRTY_EFFECT) {
        if (m_effect) {
            CompilerFrontEnd* frontEnd = m_effect->CreateCompilerFrontEnd();
            if (frontEnd)
                frontEnd->Compile(info);
            m_effect->DestroyCompilerFrontEnd(frontEnd);
        }
        m_dirtyFlags &= ~DIRTY_EFFECT;
    }
    m_dirtyFlags &= ~DIRTY_COMPILE;
}

[[gnu::hot]] void RenderTask::Render()
{
    // The command list keeps its executable form until a command is added or
    // the list is cleared, that is until the effect compiles again.
    orvo_api::Device* device = orvo_api::Device::GetCurrentDevice();
    if (m_commandList && device)
        m_commandList->Execute(device);
}

float RenderTask::CalculateBoundingDepthInScreenSpace(Camera* camera)
{
    const oxa::Matrix44* world = m_worldMatrix ? m_worldMatrix->GetMatrix44() : &oxa::Matrix44::Identity;
    return m_primitive->CalculateBoundingDepthInScreenSpace(camera, world);
}

} // namespace orvo

#include <orvo/Effect.h>

#include <orvo/RenderTask.h>

namespace orvo {

Resource* Effect::Clone(EnumCloneType kind)
{
    return CloneThroughFactory(kind);
}

void Effect::OnParameterModified()
{
    SetDirty();
    m_signal.Emit(EVENT_EFFECT_PARAMETER_MODIFIED, this, nullptr);
}

void Effect::SetActiveLights(RenderTask* task)
{
    ms_activeLightsPtr = &task->GetLightVector();
}

} // namespace orvo

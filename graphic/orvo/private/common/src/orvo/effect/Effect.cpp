#include <orvo/Effect.h>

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

} // namespace orvo

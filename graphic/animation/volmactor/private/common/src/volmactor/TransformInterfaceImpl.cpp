/*
 * Passes the finished-animation notice and the name query of a transform interface on to the
 * owning actor.
 */
#include <volmactor/Actor.h>
#include <volmactor/TransformInterfaceImpl.h>

namespace VOLMActor {

void TransformInterfaceImpl::CurrentAnimationIsFinished(uint16_t slot)
{
    m_Owner->CurrentAnimationIsFinished(slot);
}

const oxa::BasicString& TransformInterfaceImpl::GetName() const
{
    return m_Owner->GetName();
}

} // namespace VOLMActor

/*
 * Places an event source in the skeleton by position and rotation, and forwards the events of its
 * tracks to the event manager along with the actor and index given by the caller.
 */
#include <volmactor/ActorModelRecords.h>
#include <volmactor/EventEmitter.h>
#include <volmactor/EventManager.h>

namespace VOLMActor {

EventEmitter::EventEmitter(const EventEmitterModel& model, VOLM::TransformInterface& ti)
    : m_Position(model.BuildTECPosition(ti)), m_Rotation(model.BuildTECRotation(ti)), m_Events(model.GetTracks(), ti)
{
    Animate();
    SetFilteredName(model.GetName());
}

void EventEmitter::Animate()
{
    SetLocalMatrix(m_Rotation->GetValue(), m_Position->GetValue());
}

// Locking covers the placement only; the event tracks stay enabled.
void EventEmitter::SetLocked(bool locked)
{
    m_Position->SetAnimEnable(!locked);
    m_Rotation->SetAnimEnable(!locked);
}

void EventEmitter::DoEvents(Actor* actor, unsigned long index, EventManager& manager) const
{
    m_Events.ForEachEvent([&](VOLM::TEEvent& element, const VOLM::TEEvent::EventItem& event) {
        manager.DoEvent(actor, index, &element, event);
    });
}

} // namespace VOLMActor

#pragma once

#include <volmactor/EventElementList.h>
#include <volmactor/SkeletonElement.h>

#include <volm/TransformElementContainer.h>

#include <memory>

namespace VOLM {
class TransformInterface;
}

namespace VOLMActor {

class Actor;
class EventEmitterModel;
class EventManager;

// A place and orientation on the skeleton where the events of its tracks
// happen; the host reads them through the actor when it handles an event.
class EventEmitter : public SkeletonElement {
public:
    // Builds the position, the rotation and an event element per track
    // name, registering them with `ti`.
    EventEmitter(const EventEmitterModel& model, VOLM::TransformInterface& ti);

    // local = [R p; 0 0 0 1].
    void Animate();
    // Freezes the position and the rotation; the events keep coming.
    void SetLocked(bool locked) override;
    // Every event stored during the frame, element by element, to `manager`
    // as happening at emitter `index` of `actor`.
    void DoEvents(Actor* actor, unsigned long index, EventManager& manager) const;
    void ClearEvents() { m_Events.ClearEvents(); }

    const EventElementList& GetEventElements() const { return m_Events; }

private:
    std::unique_ptr<VOLM::TECPosition> m_Position;
    std::unique_ptr<VOLM::TECRotation> m_Rotation;
    EventElementList m_Events;
};

} // namespace VOLMActor

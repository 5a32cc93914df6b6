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
class BaseEmitterModel;
class SoundManager;

// A place on the skeleton where the sounds of its tracks play: each event
// key carries an event number that the actor's sound table turns into the
// host's sound id.
class SoundEmitter : public SkeletonElement {
public:
    // Builds the position and an event element per track name, registering
    // them with `ti`.
    SoundEmitter(const BaseEmitterModel& model, VOLM::TransformInterface& ti);

    // local = identity moved to the current position.
    void Animate();
    // Freezes the position.
    void SetLocked(bool locked) override;
    // Plays every event stored during the frame through `manager`, as sound
    // emitter `index` of `actor`; nothing when the actor has no sound table.
    void PlaySounds(Actor* actor, unsigned long index, SoundManager& manager) const;
    void ClearEvents() { m_Events.ClearEvents(); }
    // Whether one of the event elements is identified by `id`.
    bool ContainsTrack(unsigned short id) const { return m_Events.Contains(id); }

    const EventElementList& GetEventElements() const { return m_Events; }

private:
    std::unique_ptr<VOLM::TECPosition> m_Position;
    EventElementList m_Events;
};

} // namespace VOLMActor

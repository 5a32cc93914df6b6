#pragma once

#include <volm/TEEvent.h>

#include <base/AllocationOperators.h>

namespace VOLMActor {

class Actor;

// The host's receiver of the events that an actor's event emitters collect
// during a frame. The library never deletes one, hence no public destructor.
class EventManager {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // One stored event of the frame of event emitter `emitterIndex`, whose
    // element is named after its track.
    virtual void DoEvent(Actor* actor, unsigned long emitterIndex, VOLM::TEEvent* element,
                         const VOLM::TEEvent::EventItem& event)
    {
        static_cast<void>(actor);
        static_cast<void>(emitterIndex);
        static_cast<void>(element);
        static_cast<void>(event);
    }

protected:
    EventManager() = default;
    EventManager(const EventManager&) = default;
    EventManager& operator=(const EventManager&) = default;
    ~EventManager() = default;
};

} // namespace VOLMActor

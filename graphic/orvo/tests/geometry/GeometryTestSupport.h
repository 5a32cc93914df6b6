/*
 * Gives the geometry tests a listener that stores the events of the signals it is connected to,
 * and short ways to build arrays from vectors. A test connects the listener, triggers a change and
 * then compares the codes or senders in order of arrival.
 */
#pragma once

// Listeners and array makers shared by the geometry tests.

#include "RenderingFixture.h"

#include <orvo/Array.h>
#include <orvo/Primitive.h>

#include <base/DescArg.h>

#include <vector>

namespace orvo_test {

// Records every event a change signal carries.
class EventListener {
public:
    // The event's data pointer is not kept. The sender is an address to compare with.
    struct Event {
        orvo::EnumEvent code;
        const void* sender;
    };
    template <class SignalType>
    void Listen(SignalType& signal)
    {
        // The one slot may be connected to several signals; their events then land in the same
        // list.
        signal.Connect(m_slot);
    }
    std::vector<orvo::EnumEvent> Codes() const
    {
        std::vector<orvo::EnumEvent> codes;
        for (const Event& event : m_events)
            codes.push_back(event.code);
        return codes;
    }
    const std::vector<Event>& Events() const { return m_events; }
    void Clear() { m_events.clear(); }

private:
    void OnEvent(orvo::EnumEvent code, const void* sender, void*) { m_events.push_back({code, sender}); }

    std::vector<Event> m_events;
    // The slot points back to this listener, which must stay at its address while connected.
    orvo::ArrayBase::Descriptor::FunctionMember<EventListener> m_slot{this, &EventListener::OnEvent};
};

inline orvo::ArrayVertexPos* MakePositions(const std::vector<oxa::Vector3>& positions)
{
    // Create copies the elements, so the vector may be a temporary.
    return orvo::ArrayVertexPos::Create(static_cast<uint32_t>(positions.size()), positions.data());
}

inline orvo::ArrayVertexIndex* MakeIndices(const std::vector<uint16_t>& indices)
{
    return orvo::ArrayVertexIndex::Create(static_cast<uint32_t>(indices.size()), indices.data());
}

// `count` positions along x.
inline orvo::ArrayVertexPos* MakeLine(uint32_t count)
{
    std::vector<oxa::Vector3> positions;
    for (uint32_t i = 0; i < count; ++i)
        positions.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    return MakePositions(positions);
}

} // namespace orvo_test

#pragma once

#include <volm/TEEvent.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace VOLM {
class TransformInterface;
}

namespace VOLMActor {

// The event elements of an emitter, one per track name of its model, in
// order: the mixer stores in them the event keys its clips cross.
class EventElementList {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // An element per name, unfiltered, each registered with `ti`.
    EventElementList(const oxa::Vector<oxa::BasicString>& trackNames, VOLM::TransformInterface& ti);

    size_t GetCount() const { return m_Elements.size(); }
    VOLM::TEEvent& Get(size_t index) const { return *m_Elements[index]; }
    void ClearEvents();
    // Whether one of the elements is identified by `id`.
    bool Contains(uint32_t id) const;

    // Calls `f(element, event)` for every stored event, element by element.
    template <class F>
    void ForEachEvent(F f) const
    {
        for (const auto& element : m_Elements) {
            for (uint16_t j = 0; j < element->GetNumberOfEvents(); ++j)
                f(*element, element->GetEvent(j));
        }
    }

private:
    oxa::Vector<std::unique_ptr<VOLM::TEEvent>> m_Elements;
};

} // namespace VOLMActor

/*
 * Owns one event element per track name and registers each with the transform interface, which
 * receives only a raw pointer.
 */
#include <volmactor/EventElementList.h>

#include <volm/TransformInterface.h>

namespace VOLMActor {

EventElementList::EventElementList(const oxa::Vector<oxa::BasicString>& trackNames, VOLM::TransformInterface& ti)
{
    m_Elements.reserve(trackNames.size());
    for (const oxa::BasicString& name : trackNames) {
        // Holding elements by unique_ptr keeps their addresses fixed if the vector moves its
        // contents.
        m_Elements.push_back(std::make_unique<VOLM::TEEvent>(name));
        ti.AddElement(m_Elements.back().get());
    }
}

void EventElementList::ClearEvents()
{
    for (const auto& element : m_Elements)
        element->ClearEvents();
}

bool EventElementList::Contains(uint32_t id) const
{
    for (const auto& element : m_Elements) {
        if (element->GetId() == id)
            return true;
    }
    return false;
}

} // namespace VOLMActor

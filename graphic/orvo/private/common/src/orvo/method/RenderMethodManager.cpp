/*
 * Numbers render methods and keeps the dispatchers in step, so that a method's index names its
 * group in each of them. The slots hold plain pointers, so a method has to leave its slot before
 * it dies, which its destructor sees to.
 */
#include <orvo/RenderMethodManager.h>

#include <orvo/RenderMethod.h>

#include <algorithm>

namespace orvo {

RenderMethodManager::RenderMethodManager()
{
    m_dispatchers.reserve(2);
    m_freeIndices.reserve(2);
    m_slots.reserve(16);
}

RenderMethodManager::~RenderMethodManager()
{
    Clear();
}

uint32_t RenderMethodManager::Register(RenderMethod* method)
{
    if (m_freeIndices.empty()) {
        m_freeIndices.push_back(GetSlotCount());
        m_slots.push_back(nullptr);
    }
    // The number freed last is reused first: after Unregister(1) and Unregister(2), the next two
    // methods get 2 and then 1.
    const uint32_t index = m_freeIndices.back();
    m_freeIndices.pop_back();
    m_slots[index] = method;
    for (Dispatcher* dispatcher : m_dispatchers)
        dispatcher->AddRenderGroup(index, method);
    return index;
}

void RenderMethodManager::Unregister(uint32_t index)
{
    // A second call for the same index stops here; otherwise the free list would hold it twice and
    // two methods would share a number.
    if (index >= m_slots.size() || !m_slots[index])
        return;
    m_slots[index] = nullptr;
    m_freeIndices.push_back(index);
    for (Dispatcher* dispatcher : m_dispatchers)
        dispatcher->RemoveRenderGroup(index);
}

void RenderMethodManager::AddDispatcher(Dispatcher* dispatcher)
{
    m_dispatchers.push_back(dispatcher);
    // A late dispatcher catches up on the methods already registered.
    for (uint32_t index = 0; index < m_slots.size(); ++index) {
        if (m_slots[index])
            dispatcher->AddRenderGroup(index, m_slots[index]);
    }
}

void RenderMethodManager::RemoveDispatcher(Dispatcher* dispatcher)
{
    auto found = std::find(m_dispatchers.begin(), m_dispatchers.end(), dispatcher);
    if (found == m_dispatchers.end())
        return;
    *found = m_dispatchers.back();
    m_dispatchers.pop_back();
}

void RenderMethodManager::SetDefaultRenderMethod(RenderMethod* method)
{
    m_defaultRenderMethod = method;
}

void RenderMethodManager::Clear()
{
    for (uint32_t index = 0; index < m_slots.size(); ++index) {
        if (!m_slots[index])
            continue;
        m_slots[index] = nullptr;
        for (Dispatcher* dispatcher : m_dispatchers)
            dispatcher->RemoveRenderGroup(index);
    }
    // The slots are already null here, so a method that dies with this reference does not find
    // itself registered and leaves the free list alone.
    m_defaultRenderMethod.Reset();
    std::vector<RenderMethod*>().swap(m_slots);
    std::vector<uint32_t>().swap(m_freeIndices);
}

} // namespace orvo

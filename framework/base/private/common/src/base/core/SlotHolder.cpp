#include <base/SlotHolder.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace oxa {

bool SlotHolder::Key::operator<(const Key& other) const
{
    if (m_Object != other.m_Object)
        return std::less<const void*>()(m_Object, other.m_Object);
    if (m_Signal != other.m_Signal)
        return std::less<const void*>()(m_Signal, other.m_Signal);
    return std::memcmp(m_Handler, other.m_Handler, kHandlerSize) < 0;
}

void SlotHolder::DisconnectAll()
{
    // Take the entries out first: the holder stays consistent whatever a
    // destructor might do, and a holder destroyed from inside one of its own
    // handlers frees each entry exactly once.
    Map<Key, SlotInterface*> connections(std::move(m_Connections));
    m_Connections.clear();
    m_Paused.clear();
    for (auto& entry : connections)
        delete entry.second;
}

void SlotHolder::EnableAll()
{
    // Enabling or disabling calls no handler: the map cannot change under
    // the walk.
    for (const auto& entry : m_Connections)
        entry.second->Enable();
}

void SlotHolder::DisableAll()
{
    for (const auto& entry : m_Connections)
        entry.second->Disable();
}

SlotHolder::SlotInterface* SlotHolder::Find(const Key& key) const
{
    const auto found = m_Connections.find(key);
    return found == m_Connections.end() ? nullptr : found->second;
}

void SlotHolder::Insert(const Key& key, SlotInterface* entry)
{
    try {
        m_Connections.emplace(key, entry);
    } catch (...) {
        delete entry;
        throw;
    }
}

bool SlotHolder::Erase(const Key& key)
{
    const auto found = m_Connections.find(key);
    if (found == m_Connections.end())
        return false;
    SlotInterface* entry = found->second;
    m_Connections.erase(found);
    m_Paused.erase(std::remove(m_Paused.begin(), m_Paused.end(), entry), m_Paused.end());
    delete entry;
    return true;
}

bool SlotHolder::SetEnabled(const Key& key, bool enabled)
{
    SlotInterface* held = Find(key);
    if (!held)
        return false;
    if (enabled)
        held->Enable();
    else
        held->Disable();
    return true;
}

void SlotHolder::Pause()
{
    // Reserve first, so that running out of memory leaves every connection as
    // it was instead of disabling some that would then never be resumed.
    m_Paused.reserve(m_Paused.size() + m_Connections.size());
    for (const auto& entry : m_Connections) {
        SlotInterface* connection = entry.second;
        if (connection->IsEnabled()) {
            m_Paused.push_back(connection);
            connection->Disable();
        }
    }
}

void SlotHolder::Resume()
{
    // Enabling calls no handler, so the list cannot change under the walk.
    for (SlotInterface* connection : m_Paused)
        connection->Enable();
    m_Paused.clear();
}

} // namespace oxa

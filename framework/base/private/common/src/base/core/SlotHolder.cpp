#include <base/SlotHolder.h>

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
    for (auto& entry : connections)
        delete entry.second;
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
    delete entry;
    return true;
}

} // namespace oxa

/*
 * Gives each distinct name a number and finds the name again from it. Numbers are handed out in
 * the order names first appear, through a singleton shared by the static entry points.
 */
#include <volm/IdManager.h>

#include <base/Exception.h>
#include <base/Mem.h>

namespace VOLM {

IdManager* IdManager::ms_SingletonInstance = nullptr;

IdManager* IdManager::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateHeap<IdManager, &oxa::Mem::GetGeneralAlloc>();
}

IdManager& IdManager::Instance()
{
    IdManager* instance = GetSingletonInstance();
    if (!instance)
        throw oxa::MemoryException();
    return *instance;
}

uint32_t IdManager::GetIdFromString(const oxa::BasicString& name)
{
    return Instance().GetIdFromStringImpl(name);
}

void IdManager::GetStringFromId(uint32_t id, oxa::BasicString& out)
{
    Instance().GetStringFromIdImpl(id, out);
}

uint32_t IdManager::GetIdFromStringImpl(const oxa::BasicString& name)
{
    // A known name keeps its number and the counter stays put, so repeated requests agree.
    const auto [entry, inserted] = m_Ids.try_emplace(name, m_Count);
    if (inserted)
        ++m_Count;
    return entry->second;
}

// An unknown id leaves out unchanged. The map is keyed by name, so this search is linear and costs
// more than the forward lookup.
void IdManager::GetStringFromIdImpl(uint32_t id, oxa::BasicString& out) const
{
    if (id >= m_Count)
        return;
    for (const auto& [name, value] : m_Ids) {
        if (value == id) {
            out = name;
            return;
        }
    }
}

} // namespace VOLM

/*
 * Maps class ids to parameter lists for a single shared instance, which Initialize creates and
 * Shutdown deletes. Lookups scan in order of registration, so the first of two lists under one id
 * is found.
 */
#include <selk/ParameterListManager.h>

#include <selk/ParameterList.h>

namespace selk {

ParameterListManager* ParameterListManager::ms_instance = nullptr;

void ParameterListManager::Initialize()
{
    if (!ms_instance)
        ms_instance = new ParameterListManager();
}

void ParameterListManager::Shutdown()
{
    delete ms_instance;
    ms_instance = nullptr;
}

oxa::Vector<ParameterListManager::ParameterListInfo>::const_iterator ParameterListManager::Find(uint32_t classID) const
{
    auto info = m_Lists.begin();
    while (info != m_Lists.end() && info->m_ClassID != classID)
        ++info;
    return info;
}

void ParameterListManager::RegisterParameterList(uint32_t classID, ParameterList* list)
{
    m_Lists.push_back(ParameterListInfo{classID, list});
}

// Empties the list but does not delete the list object, then drops only the first record with this
// id.
void ParameterListManager::UnRegisterParameterList(uint32_t classID)
{
    const auto info = Find(classID);
    if (info == m_Lists.end())
        return;
    if (info->m_List)
        info->m_List->ClearParameterList();
    m_Lists.erase(info);
}

// Null means either an unknown id or a null list registered under it.
const ParameterList* ParameterListManager::GetParameterList(uint32_t classID) const
{
    const auto info = Find(classID);
    return info == m_Lists.end() ? nullptr : info->m_List;
}

} // namespace selk

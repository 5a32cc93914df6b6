/*
 * Creates resources by class id from records that hold a create function, a name, a resource type
 * and an optional parameter list. The records live in a singleton, so Init must come before
 * Register, which otherwise does nothing. Parameter lists are also filed with ParameterListManager
 * if it exists by then, and GetParameterList reads them from there only.
 */
#include <selk/ResourceParameterizedFactory.h>

#include <selk/ParameterList.h>
#include <selk/ParameterListManager.h>

namespace selk {

ResourceParameterizedFactory* ResourceParameterizedFactory::ms_singletonInstance = nullptr;

void ResourceParameterizedFactory::Init()
{
    if (!ms_singletonInstance)
        ms_singletonInstance = new ResourceParameterizedFactory();
}

void ResourceParameterizedFactory::Shutdown()
{
    delete ms_singletonInstance;
    ms_singletonInstance = nullptr;
}

// The pointer goes into the vector's storage, so it holds only until a record is added or erased.
const ResourceParameterizedFactory::ResourceInfo* ResourceParameterizedFactory::Find(uint32_t classID)
{
    if (!ms_singletonInstance)
        return nullptr;
    for (const ResourceInfo& info : ms_singletonInstance->m_Infos) {
        if (info.m_ClassID == classID)
            return &info;
    }
    return nullptr;
}

void ResourceParameterizedFactory::Register(uint32_t classID, const char* editionName, CreateFunction create,
                                            uint32_t resourceType, DefineParametersFunction defineParameters)
{
    if (!ms_singletonInstance)
        return;
    // The list is defined and filed before its own record is added; a class without parameters
    // keeps a null list.
    ParameterList* list = defineParameters ? defineParameters() : nullptr;
    if (list) {
        if (ParameterListManager::Exists())
            ParameterListManager::GetInstance().RegisterParameterList(classID, list);
        list->SetInitialized(true);
    }
    ms_singletonInstance->m_Infos.push_back(ResourceInfo{classID, create, editionName, resourceType, list});
}

void ResourceParameterizedFactory::Unregister(uint32_t classID)
{
    const ResourceInfo* info = Find(classID);
    if (!info)
        return;
    if (ParameterListManager::Exists())
        ParameterListManager::GetInstance().UnRegisterParameterList(classID);
    // Needed when the manager does not exist; after the manager has already cleared the list, this
    // second clear finds it empty.
    if (info->m_ParameterList)
        info->m_ParameterList->ClearParameterList();
    oxa::Vector<ResourceInfo>& infos = ms_singletonInstance->m_Infos;
    // The pointer from Find is turned into an index: the third record gives begin() + 2.
    infos.erase(infos.begin() + (info - infos.data()));
}

// Null for an unknown id as well as for a class registered without a create function.
ResourceParameterized* ResourceParameterizedFactory::Create(uint32_t classID)
{
    const ResourceInfo* info = Find(classID);
    return info && info->m_Create ? info->m_Create() : nullptr;
}

bool ResourceParameterizedFactory::IsRegistered(uint32_t classID)
{
    return Find(classID) != nullptr;
}

uint32_t ResourceParameterizedFactory::GetResourceType(uint32_t classID)
{
    const ResourceInfo* info = Find(classID);
    return info ? info->m_ResourceType : 0;
}

uint32_t ResourceParameterizedFactory::GetNumberOfResourceInfos()
{
    return ms_singletonInstance ? static_cast<uint32_t>(ms_singletonInstance->m_Infos.size()) : 0;
}

// Unchecked: the singleton must exist and index must be below GetNumberOfResourceInfos().
void ResourceParameterizedFactory::GetResourceInfo(uint32_t index, Info& out)
{
    const ResourceInfo& info = ms_singletonInstance->m_Infos[index];
    out = Info{info.m_ClassID, info.m_EditionName, info.m_ResourceType};
}

const ParameterList* ResourceParameterizedFactory::GetParameterList(uint32_t classID)
{
    return ParameterListManager::Exists() ? ParameterListManager::GetInstance().GetParameterList(classID) : nullptr;
}

} // namespace selk

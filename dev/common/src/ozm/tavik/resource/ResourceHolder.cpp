#include <ozm_tavik/Resource.h>
#include <ozm_tavik/ResourceHolder.h>

namespace tavik {

bool ResourceHolder::AddResource(Resource* resource)
{
    return resource && m_Resources.emplace(resource->GetNameString(), resource).second;
}

bool ResourceHolder::RemoveResource(const Resource* resource)
{
    if (!resource)
        return false;
    const auto found = m_Resources.find(resource->GetNameString());
    if (found == m_Resources.end() || found->second != resource)
        return false;
    m_Resources.erase(found);
    return true;
}

Resource* ResourceHolder::RemoveResource(const char* name)
{
    const auto found = m_Resources.find(name ? name : "");
    if (found == m_Resources.end())
        return nullptr;
    Resource* resource = found->second;
    m_Resources.erase(found);
    return resource;
}

Resource* ResourceHolder::FindResource(const char* name) const
{
    const auto found = m_Resources.find(name ? name : "");
    return found == m_Resources.end() ? nullptr : found->second;
}

Resource* ResourceHolder::FindResource(const oxa::BasicString& name) const
{
    const auto found = m_Resources.find(name);
    return found == m_Resources.end() ? nullptr : found->second;
}

void ResourceHolder::Unload()
{
    for (const auto& entry : m_Resources)
        entry.second->Unload();
}

ResourceHolder::Map ResourceHolder::Release()
{
    Map released;
    released.swap(m_Resources);
    return released;
}

} // namespace tavik

/*
 * Stands in one parent's holder for a resource held elsewhere and passes lookups on to it. The
 * target is not owned: its delete signal, connected in the constructor, clears m_Target, after
 * which lookups answer null.
 */
#include <ozm_tavik/ResourceRef.h>

namespace tavik {

const ozm_base::Class ResourceRef::ms_class("ResourceRef", &Resource::ms_class, 0, nullptr);

ResourceRef::ResourceRef(const char* name, Resource* target) : m_Target(target), m_TargetDeleted(this, &ResourceRef::OnTargetDeleted)
{
    SetName(name);
    if (m_Target)
        m_Target->GetDeleteSignal().Connect(m_TargetDeleted);
}

ResourceRef::~ResourceRef() = default;

void ResourceRef::OnTargetDeleted(Resource*)
{
    m_TargetDeleted.Disconnect();
    m_Target = nullptr;
}

Resource* ResourceRef::FindResource(const NameList& parts, uint32_t start)
{
    return m_Target ? m_Target->FindResource(parts, start) : nullptr;
}

Resource* ResourceRef::FindResourcePath(std::string_view path)
{
    return m_Target ? m_Target->FindResourcePath(path) : nullptr;
}

Resource* ResourceRef::FindResourceInHolder(const char* name)
{
    return m_Target ? m_Target->FindResourceInHolder(name) : nullptr;
}

// Follows references to references until it reaches something else, or null where a target was
// deleted. A resource that is no reference comes back unchanged.
Resource* ResourceRef::GetTarget(Resource* resource)
{
    while (resource && resource->IsInstanceOf(&ms_class))
        resource = static_cast<ResourceRef*>(resource)->m_Target;
    return resource;
}

void ResourceRef::BuildReferenceName(const oxa::BasicString& name, oxa::BasicString& out)
{
    out = name;
    out += "_ref";
}

} // namespace tavik

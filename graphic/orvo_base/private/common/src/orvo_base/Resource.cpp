#include <orvo_base/Resource.h>

#include <base/ResourceManager.h>

#include <cstring>

namespace orvo {

namespace {

// A zero-terminated copy from the general allocator, exactly as long as the
// text; null when the allocator has no room (the resource then has no name).
char* CopyName(const char* name)
{
    const std::size_t size = std::strlen(name) + 1;
    auto* copy = static_cast<char*>(oxa::ClassAllocation::GeneralNew(size));
    if (copy)
        std::memcpy(copy, name, size);
    return copy;
}

} // namespace

Resource::Resource() { oxa::ResourceManager::Insert(this); }

Resource::Resource(Resource* source) : Resource()
{
    if (source && source->m_instanceName)
        m_instanceName = CopyName(source->m_instanceName);
}

Resource::~Resource()
{
    // The registry only throws for a resource it does not know, which cannot
    // happen for one that was constructed; a destructor must not throw anyway.
    try {
        oxa::ResourceManager::Remove(this);
    } catch (...) {
    }
    oxa::ClassAllocation::GeneralDelete(m_instanceName);
}

void Resource::SetInstanceName(const char* name)
{
    // Copy before freeing: `name` may be the current name itself.
    char* copy = name ? CopyName(name) : nullptr;
    oxa::ClassAllocation::GeneralDelete(m_instanceName);
    m_instanceName = copy;
}

const char* Resource::GetClassName() const { return nullptr; }

Resource* Resource::Clone(EnumCloneType) { return nullptr; }

} // namespace orvo

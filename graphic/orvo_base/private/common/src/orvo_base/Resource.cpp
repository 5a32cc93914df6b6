#include <orvo_base/Resource.h>

#include <orvo_base/TextConversion.h>

#include <base/ResourceManager.h>

#include <cstring>

namespace orvo {

Resource::Resource() { oxa::ResourceManager::Insert(this); }

Resource::Resource(Resource* source) : Resource()
{
    if (source && source->m_instanceName)
        m_instanceName = CopyText(source->m_instanceName);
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
    char* copy = name ? CopyText(name) : nullptr;
    oxa::ClassAllocation::GeneralDelete(m_instanceName);
    m_instanceName = copy;
}

const char* Resource::GetClassName() const { return nullptr; }

Resource* Resource::Clone(EnumCloneType) { return nullptr; }

} // namespace orvo

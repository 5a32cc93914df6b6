#include <selk/Resource.h>

#include <base/AllocationOperators.h>
#include <base/ResourceManager.h>

#include <cstring>

namespace selk {

Resource::Resource()
{
    oxa::ResourceManager::Insert(this);
}

Resource::~Resource()
{
    // A resource built by this constructor is always in the table; the table
    // could only refuse after the exit handlers ran, and a destructor must
    // not throw.
    try {
        oxa::ResourceManager::Remove(this);
    } catch (...) {
    }
    SetInstanceName(nullptr);
}

void Resource::SetInstanceName(const char* name)
{
    if (m_InstanceName) {
        oxa::ClassAllocation::GeneralDelete(m_InstanceName);
        m_InstanceName = nullptr;
    }
    if (!name)
        return;
    const size_t size = std::strlen(name) + 1;
    if (void* copy = oxa::ClassAllocation::GeneralNew(size)) {
        std::memcpy(copy, name, size);
        m_InstanceName = static_cast<char*>(copy);
    }
}

} // namespace selk

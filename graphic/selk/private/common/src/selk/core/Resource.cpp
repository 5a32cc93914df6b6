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

// The new name is copied before the old one is freed: the argument may be
// the current name itself, or a part of it.
void Resource::SetInstanceName(const char* name)
{
    char* copy = nullptr;
    if (name) {
        const size_t size = std::strlen(name) + 1;
        copy = static_cast<char*>(oxa::ClassAllocation::GeneralNew(size));
        if (copy)
            std::memcpy(copy, name, size);
    }
    if (m_InstanceName)
        oxa::ClassAllocation::GeneralDelete(m_InstanceName);
    m_InstanceName = copy;
}

} // namespace selk

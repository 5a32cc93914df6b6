#include <selk/Resource.h>

#include <base/Allocator.h>
#include <base/Mem.h>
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
        if (oxa::Allocator* owner = oxa::Allocator::GetOwner(m_InstanceName))
            owner->Free(m_InstanceName);
        m_InstanceName = nullptr;
    }
    if (!name)
        return;
    const size_t size = std::strlen(name) + 1;
    oxa::Allocator* general = oxa::Mem::GetGeneralAlloc();
    if (!general)
        return;
    if (void* copy = general->Malloc(static_cast<uint32_t>(size))) {
        std::memcpy(copy, name, size);
        m_InstanceName = static_cast<char*>(copy);
    }
}

} // namespace selk

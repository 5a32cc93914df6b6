#pragma once

#include <base/ContainerAllocator.h>
#include <base/CriticalSection.h>

#include <cstdint>
#include <functional>
#include <set>

namespace sibbe_ext {

// The handles the layer has given out and not yet taken back. The engine
// passes handles as plain integers: a handle is looked up here before it is
// turned back into an address, so -1, 0 and unknown values are refused without
// touching memory. Any thread may call.
template <class T>
class LiveHandles {
public:
    intptr_t Insert(T* object)
    {
        oxa::ScopedLock lock(m_Lock);
        m_Handles.insert(reinterpret_cast<intptr_t>(object));
        return reinterpret_cast<intptr_t>(object);
    }

    // The object, or null for a handle that is not live.
    T* Find(intptr_t handle)
    {
        oxa::ScopedLock lock(m_Lock);
        return m_Handles.count(handle) ? reinterpret_cast<T*>(handle) : nullptr;
    }

    // Takes the handle back: the object, or null when it was not live.
    T* Remove(intptr_t handle)
    {
        oxa::ScopedLock lock(m_Lock);
        return m_Handles.erase(handle) ? reinterpret_cast<T*>(handle) : nullptr;
    }

private:
    oxa::CriticalSection m_Lock;
    std::set<intptr_t, std::less<intptr_t>, oxa::ContainerAllocatorGeneralAlloc<intptr_t>> m_Handles;
};

} // namespace sibbe_ext

#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/CriticalSection.h>

#include <cstdint>

namespace oxa {

class Archive;

// The process-wide table that gives every live serialisable resource a small,
// dense number. A resource is known by its address (the handle); indices
// freed by Remove are reused, the most recently freed first, before a new
// number is used. Every registered archive hears of every removal. The table
// owns neither the resources nor the archives.
//
// Every operation is static, runs under the table's recursive lock, and
// creates the table on first use. Failures raise oxa::Exception after the
// lock is released, with the table unchanged.
class ResourceManager {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    // Gives the handle an index. A handle that is already in the table keeps
    // the index it has.
    static uint32_t Insert(void* handle);
    // Forgets the handle, frees its index and tells every registered archive
    // (TakeOwnership) with the lock held; returns the index it had.
    // Throws "This resource handle isn't valid!" for an unknown handle.
    static uint32_t Remove(void* handle);
    // Throws "This resource index isn't valid!" for an index not in use.
    static void* GetResource(uint32_t index);
    // Throws "This resource handle isn't valid!" for an unknown handle.
    static uint32_t GetResourceIndex(void* handle);
    // Archives are listed in registration order; one that registers twice is
    // listed twice, and Unregister removes its first occurrence only.
    static void Register(Archive* archive);
    static void Unregister(Archive* archive);

private:
    friend class SingletonCreator;

    ResourceManager() = default;
    ~ResourceManager() = default;
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    static ResourceManager* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static ResourceManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    static ResourceManager* CreateSingletonInstance();
    // The instance, or an exception when it cannot exist (no memory, or
    // after the exit handlers have run).
    static ResourceManager& Instance();

    static ResourceManager* ms_SingletonInstance;

    // Every scene node, mesh and texture of a loaded place comes and goes
    // through here, so both directions are kept cheap and allocate nothing
    // once the table has grown to the place's size: the handles in an open
    // table (linear probing, at most half full), the indices (dense by
    // design) as positions of a list whose free slots are marked.
    struct Slot {
        void* handle = nullptr;
        bool used = false;
    };
    static constexpr uint32_t kNoIndex = UINT32_MAX;
    struct HandleEntry {
        uintptr_t handle = 0;
        uint32_t index = kNoIndex; // kNoIndex: an empty entry
    };
    // The entry holding the handle, or the empty entry where it would go.
    size_t Probe(uintptr_t handle) const;
    // Room for one more handle, so that adding it cannot fail.
    void ReserveHandle();
    void EraseHandleAt(size_t at);

    Vector<HandleEntry> m_indexByHandle; // empty, or a power of two long
    size_t m_handleCount = 0;
    Vector<Slot> m_handleByIndex;
    Vector<uint32_t> m_freeIndices;
    Vector<Archive*> m_archives;
    CriticalSection m_lock;
};

} // namespace oxa

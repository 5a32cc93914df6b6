#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/InstanceManager.h>

#include <cstdint>

namespace VOLM {

// Turns names of animated values into small dense identifiers (0, 1, 2, ... in
// order of first use), so that tracks and transform elements are matched by
// comparing integers. Identifiers hold for one run only and are never written
// to files. The table is never reset: tracks keep their identifiers while
// they live. Lookups take no lock.
class IdManager {
    OXA_GENERAL_ALLOCATION_OPERATORS
    friend class oxa::SingletonCreator;

public:
    static uint32_t GetIdFromString(const oxa::BasicString& name);
    // Leaves `out` unchanged for an identifier never handed out.
    static void GetStringFromId(uint32_t id, oxa::BasicString& out);

    static IdManager* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static IdManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }

private:
    IdManager() = default;
    ~IdManager() = default;
    IdManager(const IdManager&) = delete;
    IdManager& operator=(const IdManager&) = delete;

    static IdManager* CreateSingletonInstance();
    // The instance, or an exception when it cannot be created.
    static IdManager& Instance();

    uint32_t GetIdFromStringImpl(const oxa::BasicString& name);
    void GetStringFromIdImpl(uint32_t id, oxa::BasicString& out) const;

    oxa::Map<oxa::BasicString, uint32_t> m_Ids;
    uint32_t m_Count = 0;

    static IdManager* ms_SingletonInstance;
};

} // namespace VOLM

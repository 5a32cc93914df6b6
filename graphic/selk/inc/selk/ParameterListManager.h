#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace selk {

class ParameterList;

// Finds a class's parameter list from its class identifier. The lists belong
// to their classes; the manager only points at them.
class ParameterListManager {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    struct ParameterListInfo {
        uint32_t m_ClassID;
        ParameterList* m_List;
    };

    // Called by the particle-system manager's first Initialize and last
    // Shutdown only.
    static void Initialize();
    static void Shutdown();
    // Valid between Initialize and Shutdown.
    static ParameterListManager& GetInstance() { return *ms_instance; }
    static bool Exists() { return ms_instance != nullptr; }

    // Appends, without looking for the identifier first.
    void RegisterParameterList(uint32_t classID, ParameterList* list);
    // Empties the first matching record's list and erases the record.
    void UnRegisterParameterList(uint32_t classID);
    // The first matching record's list, or null.
    const ParameterList* GetParameterList(uint32_t classID) const;

private:
    ParameterListManager() = default;
    ParameterListManager(const ParameterListManager&) = delete;
    ParameterListManager& operator=(const ParameterListManager&) = delete;

    oxa::Vector<ParameterListInfo>::const_iterator Find(uint32_t classID) const;

    oxa::Vector<ParameterListInfo> m_Lists;

    static ParameterListManager* ms_instance;
};

} // namespace selk

#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace selk {

class ParameterList;
class ResourceParameterized;

// The process-wide registry of creatable classes by class identifier. Lookups
// scan in registration order and the first match wins; a class registered
// twice is listed twice.
class ResourceParameterizedFactory {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    using CreateFunction = ResourceParameterized* (*)();
    using DefineParametersFunction = ParameterList* (*)();

    struct Info {
        uint32_t m_ClassID;
        const char* m_EditionName;
        uint32_t m_ResourceType;
    };

    // Called by the particle-system manager's first Initialize and last
    // Shutdown only, inside the parameter-list manager's lifetime.
    static void Init();
    static void Shutdown();

    // Fills the class's parameter list and files it with the parameter-list
    // manager, then lists the class. `editionName` must outlive the record.
    static void Register(uint32_t classID, const char* editionName, CreateFunction create, uint32_t resourceType,
                         DefineParametersFunction defineParameters);
    // Forgets the first record of the class and empties its parameter list.
    static void Unregister(uint32_t classID);

    // Null, 0 or false for a class that is not registered.
    static ResourceParameterized* Create(uint32_t classID);
    static bool IsRegistered(uint32_t classID);
    static uint32_t GetResourceType(uint32_t classID);
    static uint32_t GetNumberOfResourceInfos();
    // `index` below GetNumberOfResourceInfos().
    static void GetResourceInfo(uint32_t index, Info& out);
    static const ParameterList* GetParameterList(uint32_t classID);

    static ResourceParameterizedFactory& GetSingletonInstance() { return *ms_singletonInstance; }

private:
    struct ResourceInfo {
        uint32_t m_ClassID;
        CreateFunction m_Create;
        const char* m_EditionName;
        uint32_t m_ResourceType;
        ParameterList* m_ParameterList;
    };

    ResourceParameterizedFactory() = default;
    ResourceParameterizedFactory(const ResourceParameterizedFactory&) = delete;
    ResourceParameterizedFactory& operator=(const ResourceParameterizedFactory&) = delete;

    // The first record of the class, or null (also when there is no registry).
    static const ResourceInfo* Find(uint32_t classID);

    oxa::Vector<ResourceInfo> m_Infos;

    static ResourceParameterizedFactory* ms_singletonInstance;
};

} // namespace selk

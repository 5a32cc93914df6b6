#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace orvo {

class ResourceParameterized;

// The registry that turns a 32-bit class id into a new parameterized
// resource. Classes register with a display name, their Create function, a
// listing flag and a category (0 effects, 1 render methods, 2 lights); editing
// tools list the registered classes of one category. The factory copies no
// text: names are pointers to text that outlives the registration.
//
// A singleton that exists from Init() to Shutdown(); every other static
// operation requires it.
class ResourceParameterizedFactory {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    using CreateFunction = ResourceParameterized* (*)();

    struct Info {
        uint32_t m_classID;
        const char* m_groupName; // may be null
        const char* m_name;
    };
    using InfoVector = oxa::Vector<Info>;

    static void Init();
    static void Shutdown();
    static ResourceParameterizedFactory& GetSingletonInstance() { return *ms_singletonInstance; }

    // A class id that is already registered is overwritten.
    static void Register(uint32_t classID, const char* name, CreateFunction create, bool listed, uint32_t category)
    {
        ms_singletonInstance->_Register(classID, name, create, listed, category);
    }
    // Raises std::out_of_range for an id that is not registered.
    static void Unregister(uint32_t classID) { ms_singletonInstance->_Unregister(classID); }
    static bool IsRegistered(uint32_t classID) { return ms_singletonInstance->_IsRegistered(classID); }
    // Null when the id is not registered.
    static ResourceParameterized* Create(uint32_t classID) { return ms_singletonInstance->_Create(classID); }
    // The group name that later registrations record (until set again).
    static void SetGroupName(const char* groupName) { ms_singletonInstance->_SetGroupName(groupName); }
    // The listed classes of a category, in descending case-insensitive order
    // of group name followed by display name; null when memory is exhausted.
    // Free it with DestroyVectorOfResourceInfo.
    static InfoVector* CreateVectorOfResourceInfo(uint32_t category)
    {
        return ms_singletonInstance->_CreateVectorOfResourceInfo(category);
    }
    static void DestroyVectorOfResourceInfo(InfoVector*& listing)
    {
        ms_singletonInstance->_DestroyVectorOfResourceInfo(listing);
    }

    ResourceParameterizedFactory(const ResourceParameterizedFactory&) = delete;
    ResourceParameterizedFactory& operator=(const ResourceParameterizedFactory&) = delete;

private:
    struct Registration {
        CreateFunction m_create;
        const char* m_groupName;
        const char* m_name;
        bool m_listed;
        uint32_t m_category;
    };

    ResourceParameterizedFactory() = default;
    ~ResourceParameterizedFactory() = default;

    void _Register(uint32_t classID, const char* name, CreateFunction create, bool listed, uint32_t category);
    void _Unregister(uint32_t classID);
    bool _IsRegistered(uint32_t classID) const;
    ResourceParameterized* _Create(uint32_t classID) const;
    void _SetGroupName(const char* groupName) { m_groupName = groupName; }
    InfoVector* _CreateVectorOfResourceInfo(uint32_t category) const;
    void _DestroyVectorOfResourceInfo(InfoVector*& listing) const;

    // The listing order: true when a's key (group name then display name) is
    // greater than b's, compared without regard to ASCII case.
    static bool Comparator(const Info& a, const Info& b);

    static inline ResourceParameterizedFactory* ms_singletonInstance = nullptr;

    oxa::Map<uint32_t, Registration> m_registry;
    const char* m_groupName = nullptr;
};

} // namespace orvo

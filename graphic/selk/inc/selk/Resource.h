#pragma once

#include <base/AllocationOperators.h>
#include <base/RefCounted.h>

#include <cstdint>

namespace selk {

// A counted object of the effects engine with an instance name. Every
// resource is listed in the base library's resource table while it lives.
// Resources are never copied (a copy would share the name's storage): clones
// are made by the class's Create and OnClone.
class Resource : public oxa::RefCounted {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    Resource();
    ~Resource() override;
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    // The class's name text; null for a plain resource.
    virtual const char* GetClassName() const { return nullptr; }

    // Keeps a copy of `name` (null forgets the name).
    void SetInstanceName(const char* name);
    const char* GetInstanceName() { return m_InstanceName; }
    const char* GetInstanceNameConst() const { return m_InstanceName; }

private:
    char* m_InstanceName = nullptr; // from the general allocator
};

// What the class registry files a class under; the manager creates nothing
// of another type.
enum ResourceType : uint32_t {
    ResourceTypeForce = 0x45700628,
    ResourceTypeParticleSystem = 0x45700629,
};

// A resource made by a 32-bit class identifier and described by a parameter
// list. A concrete class X follows one pattern: a private static
// `ms_parameterList`, static DefineParameters, Create (construct, OnCreate,
// then the list's defaults), GetEditionClassName, Register and Unregister.
class ResourceParameterized : public Resource {
public:
    virtual uint32_t GetClassID() const = 0;
    virtual uint32_t GetVersionNumber() const = 0;
    // Deletes the object as its own class.
    virtual void Destroy() = 0;

protected:
    // Called by the class's Create right after construction, before the
    // parameter defaults are written.
    virtual void OnCreate() {}
};

} // namespace selk

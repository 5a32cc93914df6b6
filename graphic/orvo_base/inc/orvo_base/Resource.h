#pragma once

#include <base/AllocationOperators.h>
#include <base/RefCounted.h>

#include <cstdint>

namespace orvo {

// The kind of copy a resource's Clone makes.
enum EnumCloneType : int32_t {
    // Shares whatever can be shared: a resource without parts answers itself,
    // a resource made of parts answers a new object over the very same parts.
    CLONE_SHARED = 0,
    // A new, independent object whose parts are cloned with the same kind.
    CLONE_DEEP = 1
};

// The root of everything the rendering engine creates and hands around: a
// reference count, an optional instance name, and a place in the base
// library's resource registry for as long as the resource lives (resource
// archives refer to resources by the registry's index). Resources die through
// their reference count or their owner, never by copy or by a plain delete
// from outside.
class Resource : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    // Replaces the name with a copy of `name`; null leaves the resource
    // without a name. `name` may be the pointer GetInstanceName returned.
    void SetInstanceName(const char* name);
    // Null when the resource has no name; valid until the next
    // SetInstanceName or the resource's destruction.
    const char* GetInstanceName() const { return m_instanceName; }

    // The fully qualified class name of a concrete resource; null here.
    virtual const char* GetClassName() const;
    // A clone of the given kind, or null for a kind the class does not make;
    // null here.
    virtual Resource* Clone(EnumCloneType kind);

protected:
    Resource();
    // Takes a copy of the source's name (none when the source has none).
    explicit Resource(Resource* source);
    ~Resource() override;

private:
    char* m_instanceName = nullptr;
};

} // namespace orvo

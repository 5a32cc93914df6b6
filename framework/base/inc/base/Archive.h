#pragma once

#include <base/AllocationOperators.h>

#include <cstdint>

namespace oxa {

class ClassDescriptor;
class Serializer;

// Stores the objects that serialised objects refer to. A serializer carries a
// pointer to its archive; Serializer::Load and Serializer::Save hand
// references to it. Every live archive is registered with the resource
// manager, which tells it when a resource leaves the table.
class Archive {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    virtual ~Archive();

    // The resource that held `index` has left the resource manager's table.
    virtual void TakeOwnership(uint32_t index) = 0;
    virtual void GiveOwnership(uint32_t index) = 0;
    // Reads a reference at the serializer's position and returns the object
    // it names, loading it if needed.
    virtual void* Load(Serializer& serializer) = 0;
    // Writes a reference to `object` and has the object stored.
    virtual void Save(Serializer& serializer, ClassDescriptor& descriptor, void* object) = 0;
};

} // namespace oxa

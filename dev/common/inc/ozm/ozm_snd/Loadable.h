#pragma once

#include <base/AllocationOperators.h>

namespace oxa {
class ClassDescriptor;
class Serializer;
} // namespace oxa

namespace snd {

// The base of every sound description class: the objects that sound and
// sequence files hold. Each lives in the base resource table while it exists,
// under its Loadable address, which is the handle its class descriptor hands
// to the archive.
class Loadable {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    Loadable();
    Loadable(const Loadable& other);
    Loadable& operator=(const Loadable&) { return *this; }
    virtual ~Loadable();

    // The descriptor that stores this object's class; null for the classes
    // that are never stored on their own.
    virtual oxa::ClassDescriptor* GetClassDescriptor() const { return nullptr; }
    // Writes or reads the fields of the class (not its tag).
    virtual void Serialize(oxa::Serializer& serializer);

    void* GetHandle() { return static_cast<void*>(this); }
    // The live description object behind an archive handle, or null when the
    // handle is not one (an object of another library, or a stale address).
    static Loadable* FromHandle(void* handle);
};

} // namespace snd

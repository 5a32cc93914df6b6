#pragma once

#include <ozm_base/Object.h>

namespace oxa {
class ClassDescriptor;
class Serializer;
} // namespace oxa

namespace snd {

// The base of every sound description class: the objects that sound and
// sequence files hold. Each lives in the base resource table while it exists,
// under its Loadable address, which is the handle its class descriptor hands
// to the archive. The classes with a type record of their own answer it from
// GetType; the others answer the object record.
class Loadable : public ozm_base::Object {
public:
    Loadable();
    Loadable(const Loadable& other);
    Loadable& operator=(const Loadable&) { return *this; }
    ~Loadable() override;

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

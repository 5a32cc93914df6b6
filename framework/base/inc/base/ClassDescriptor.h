#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

namespace oxa {

class Serializer;

// The descriptor of a serialisable class: its name, and the knowledge of how
// to read or write one instance through a serializer. Descriptors are static
// objects; constructing one registers it by name, destroying it unregisters it.
class ClassDescriptor {
public:
    explicit ClassDescriptor(const char* className);
    // A copy shares the name but is not registered itself.
    ClassDescriptor(const ClassDescriptor& other) : m_ClassName(other.m_ClassName) {}
    ClassDescriptor& operator=(const ClassDescriptor& other)
    {
        m_ClassName = other.m_ClassName;
        return *this;
    }

    const char* GetClassName() const { return m_ClassName; }

    // Reads or writes the object `object` points at; when it is null, first
    // creates a new instance of the class and stores it there (that is how
    // loading creates objects).
    virtual void SerializeInstance(Serializer& serializer, void*& object) = 0;

    static ClassDescriptor* Find(const char* className);

protected:
    // Descriptors are never deleted through a base pointer. Unregistering goes
    // by name, so destroying a copy removes the original's registration; a
    // descriptor whose name is no longer registered is left alone here, since
    // a destructor must not throw.
    ~ClassDescriptor();

private:
    const char* m_ClassName;
};

// The process-wide registry of class descriptors, keyed by a copy of the class
// name in byte order (case-sensitive).
class ClassDescriptorRegistry {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    // Throws "ClassDescriptor is already registered!" when the name is taken.
    void Register(ClassDescriptor& descriptor);
    // Throws "ClassDescriptor isn't currently registered!" when it is not.
    void Unregister(const ClassDescriptor& descriptor);
    ClassDescriptor* Find(const char* className) const;

private:
    friend class SingletonCreator;
    friend ClassDescriptorRegistry* GetClassDescriptorRegistry();

    ClassDescriptorRegistry() = default;
    ~ClassDescriptorRegistry() = default;

    static ClassDescriptorRegistry* ms_SingletonInstance;

    Map<BasicString, ClassDescriptor*> m_Descriptors;
};

// The registry, created on first use; null after the exit handlers have run.
ClassDescriptorRegistry* GetClassDescriptorRegistry();

} // namespace oxa

#pragma once

#include <orvo/EnumEvent.h>
#include <orvo/ParameterList.h>

#include <orvo_base/ResourceCompilable.h>

#include <base/AllocationOperators.h>
#include <base/Signal.h>

#include <cstdint>

namespace orvo {

class Parameter;

// The base of every rendering resource whose state is a set of typed
// parameters (effects, render methods, lights). Each concrete class keeps a
// static `ms_parameterList`, defines its parameter members in
// DefineParameters() (called by its constructor, which then marks the list
// initialized), and offers the statics Create(), Register(bool listed) and
// Unregister() through which the parameterized-resource factory knows it.
class ResourceParameterized : public ResourceCompilable {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // (event, source, user data); this class never emits it, subclasses do.
    using EventSignal = oxa::Signal<oxa::DescArg3<void, EnumEvent, const void*, void*>, 1>;

    ResourceParameterized(const ResourceParameterized&) = delete;
    ResourceParameterized& operator=(const ResourceParameterized&) = delete;

    virtual ParameterList* GetParameterList() const = 0;
    virtual uint32_t GetClassID() const = 0;
    virtual uint32_t GetVersionNumber() const = 0;
    // Whether `parameter` is one of this instance's own parameter members.
    virtual bool IsParameterInInstance(const Parameter* parameter) const = 0;
    // The reaction to a change of a critical parameter; nothing here.
    virtual void OnParameterModified() {}

    // The class's registration hook; every concrete class hides it with its own.
    static void OnRegister() {}

    EventSignal m_signal;

protected:
    ResourceParameterized() = default;
    ~ResourceParameterized() override;

    virtual void DefineParameters() = 0;
    // Runs once a Create() has constructed the instance; nothing here.
    virtual void OnCreate() {}

    // Copies every listed parameter value of this resource into `target`, an
    // instance of the same class, without announcing anything.
    void CloneParameters(ResourceParameterized* target, EnumCloneType kind);
    // The usual Clone of a parameterized resource: CLONE_SHARED answers the
    // resource itself, CLONE_DEEP a new instance of its class made through
    // the factory and given this resource's parameters; null otherwise (and
    // when the factory cannot make the class).
    Resource* CloneThroughFactory(EnumCloneType kind);

    // The body of a concrete class's Create(): allocates and constructs a T
    // from the general allocator, runs its OnCreate() and returns it; null
    // when memory is exhausted (OnCreate is then not run).
    template <class T>
    static ResourceParameterized* CreateInstance()
    {
        T* instance = new T;
        if (!instance)
            return nullptr;
        ResourceParameterized* resource = instance;
        resource->OnCreate();
        return resource;
    }

    // True when `parameter` lies in the bytes [begin, end) of an object.
    static bool IsAddressInside(const void* parameter, const void* begin, const void* end);
};

} // namespace orvo

#pragma once

// The class pattern every creatable effects-engine class follows, written
// once: a class-wide parameter list, Create (construct, OnCreate, parameter
// defaults), registration with the class factory under a fixed identifier,
// edition name and resource type, version 1 and self-deletion. `Derived`
// names its edition with a static GetEditionClassName() and, when it has
// parameters, adds them in a static AddParameters(ParameterList&).

#include <selk/ParameterList.h>
#include <selk/ResourceParameterizedFactory.h>

#include <cstdint>

namespace selk {

template <class Derived, class Base, uint32_t Id, uint32_t ResourceTypeId>
class ResourceClass : public Base {
public:
    static constexpr uint32_t ClassID = Id;

    // Null when memory is exhausted.
    static ResourceParameterized* Create()
    {
        Derived* object = new Derived();
        if (!object)
            return nullptr;
        static_cast<ResourceClass*>(object)->OnCreate();
        ms_parameterList.SetParametersDefault(object);
        return object;
    }
    static ParameterList* DefineParameters()
    {
        if constexpr (requires { Derived::AddParameters(ms_parameterList); })
            Derived::AddParameters(ms_parameterList);
        return &ms_parameterList;
    }
    static void Register()
    {
        ResourceParameterizedFactory::Register(Id, Derived::GetEditionClassName(), &Create, ResourceTypeId,
                                               &DefineParameters);
    }
    static void Unregister() { ResourceParameterizedFactory::Unregister(Id); }

    uint32_t GetClassID() const override { return Id; }
    uint32_t GetVersionNumber() const override { return 1; }
    void Destroy() override { delete this; }

protected:
    using Base::Base;
    static ParameterList& GetParameterList() { return ms_parameterList; }

private:
    static inline ParameterList ms_parameterList;
};

} // namespace selk

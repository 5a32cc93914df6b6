#pragma once

#include <orvo/ParameterList.h>
#include <orvo/RenderMethod.h>
#include <orvo/ResourceParameterizedFactory.h>

#include <cstdint>

namespace tavik {

// What every render method of the framework shares: creation through the
// resource factory, registration under the class's identifier and display
// name in the render methods' category, one parameter list per class and
// the ownership test. `Derived` provides kClassID and kEditionName; its
// constructor is reached through orvo::ResourceParameterized, which it
// befriends.
template <class Derived>
class RenderMethodFrame : public orvo::RenderMethod {
public:
    // The factory's category of render methods.
    static constexpr uint32_t kCategory = 1;

    // A new instance, or null when storage runs out.
    static orvo::ResourceParameterized* Create() { return CreateInstance<Derived>(); }
    static void Register(bool listed)
    {
        orvo::ResourceParameterizedFactory::Register(Derived::kClassID, Derived::kEditionName, &Create, listed,
                                                     kCategory);
        OnRegister();
    }
    // Removes the class from the factory and clears its parameter list.
    static void Unregister()
    {
        orvo::ResourceParameterizedFactory::Unregister(Derived::kClassID);
        ms_parameterList.ClearParameterList();
    }
    static uint32_t ClassID() { return Derived::kClassID; }
    static const char* GetEditionClassName() { return Derived::kEditionName; }

    orvo::ParameterList* GetParameterList() const override { return &ms_parameterList; }
    uint32_t GetClassID() const override { return Derived::kClassID; }
    uint32_t GetVersionNumber() const override { return 1; }
    // True for any address inside the method object.
    bool IsParameterInInstance(const orvo::Parameter* parameter) const override
    {
        const Derived* self = static_cast<const Derived*>(this);
        return IsAddressInside(parameter, self, self + 1);
    }

    static inline orvo::ParameterList ms_parameterList;

protected:
    // The framework's methods have no parameters: the first instance only
    // marks the class list complete.
    RenderMethodFrame() { ms_parameterList.IsInitialized() = true; }
    ~RenderMethodFrame() override = default;

    void DefineParameters() override {}
};

} // namespace tavik

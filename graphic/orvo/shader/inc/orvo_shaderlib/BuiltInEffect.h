#pragma once

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/Effect.h>
#include <orvo/ParameterList.h>

#include <cstdint>

namespace orvo_shader {

// What every effect of the library shares besides its parameters and its
// description: creation, the class-wide parameter list, its identity and the
// shared compiler. `Derived` supplies the constants kClassID, kVersion and
// kEditionName, the static ms_parameterList, and its own DefineParameters,
// DefineEffect and IsSemiTransparent; its protected constructor ends by
// defining the parameters and marking the class list initialised, and it
// befriends orvo::ResourceParameterized, whose CreateInstance builds it.
// The shell adds no data, so an effect's parameter members follow the
// orvo::Effect part directly, in the order the effect declares them (callers
// set them by name, and resource files find them by their offset).
template <class Derived>
class BuiltInEffect : public orvo::Effect {
public:
    // A new instance from the general allocator, its parameters defined and
    // its class list filled by the first instance; null when memory is out.
    static orvo::ResourceParameterized* Create() { return CreateInstance<Derived>(); }
    static uint32_t ClassID() { return Derived::kClassID; }
    static const char* GetEditionClassName() { return Derived::kEditionName; }

    orvo::ParameterList* GetParameterList() const override { return &Derived::ms_parameterList; }
    uint32_t GetClassID() const override { return Derived::kClassID; }
    uint32_t GetVersionNumber() const override { return Derived::kVersion; }
    // True for any address inside this object, from its first byte to its
    // end: every member parameter, whatever its type.
    bool IsParameterInInstance(const orvo::Parameter* parameter) const override
    {
        const Derived* self = static_cast<const Derived*>(this);
        return IsAddressInside(parameter, self, self + 1);
    }
    // Every effect compiles through the process's one compiler, which
    // outlives the effects: nothing is made and nothing is given back.
    orvo::CompilerFrontEnd* CreateCompilerFrontEnd() override
    {
        orvo::CompilerFrontEnd* frontEnd = orvo::CompilerFrontEndVersion1::GetCompilerInstance();
        SetCurrentCompilerFrontEnd(frontEnd);
        return frontEnd;
    }
    void DestroyCompilerFrontEnd(orvo::CompilerFrontEnd*) override {}

protected:
    BuiltInEffect() = default;
    ~BuiltInEffect() override = default;
};

} // namespace orvo_shader

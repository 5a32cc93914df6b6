#pragma once

// What the tests' own parameterized classes share: a class list of their
// own, the identifier `Derived::kClassID` at version 1, every member of an
// instance counted as in it, and a Create made as the factory makes them.
// The derived class still defines its parameters in its own constructor,
// where its members exist.

#include <orvo/ParameterList.h>
#include <orvo/ResourceParameterized.h>

#include <cstdint>

namespace orvo_test {

template <class Derived, class Base>
class TestParameterized : public Base {
public:
    static orvo::ResourceParameterized* Create() { return Base::template CreateInstance<Derived>(); }

    orvo::ParameterList* GetParameterList() const override { return &ms_parameterList; }
    uint32_t GetClassID() const override { return Derived::kClassID; }
    uint32_t GetVersionNumber() const override { return 1; }
    bool IsParameterInInstance(const orvo::Parameter* parameter) const override
    {
        const Derived* self = static_cast<const Derived*>(this);
        return Base::IsAddressInside(parameter, self, self + 1);
    }

    static inline orvo::ParameterList ms_parameterList;
};

} // namespace orvo_test

#pragma once

#include <orvo/Parameter.h>

#include <base/AllocationOperators.h>
#include <base/Color.h>
#include <base/ColorPacked.h>
#include <base/Signal.h>

namespace orvo {

// A parameter that refers to an object held elsewhere (a colour of the
// framework, say) instead of holding a copy: listeners receive the address
// and read through it. The parameter never owns, copies or frees the object,
// which must outlive every use of the pointer. Pointer parameters are never
// listed, stored in resource files or cloned.
template <class T>
class PARAMETER_PTR : public Parameter {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    using SignalType = oxa::Signal<oxa::DescArg1<void, T* const&>, 1>;

    ~PARAMETER_PTR() override { m_signal.DisconnectAll(); }
    // Copies nothing: the target keeps its pointer.
    void CloneValue(Parameter*, EnumCloneType) override {}

    // Runs the change step, also for the pointer already held or null.
    void Set(T* value)
    {
        m_value = value;
        PostSet();
    }
    T* Get() const { return m_value; }
    void GetData(T*& value) const { value = m_value; }

    // Binds the parameter to its owner and resets the pointer; the list is
    // not touched, so the name, id and persistence go unused.
    void DefineParameter(ResourceParameterized* owner, const char* /*name*/, uint32_t /*id*/,
                         EnumPersistence /*persistence*/)
    {
        SetParameterizedObject(owner);
        m_value = nullptr;
    }

    SignalType m_signal;

protected:
    PARAMETER_PTR() = default;
    explicit PARAMETER_PTR(T* value) { Set(value); }
    // Takes the owner, the critical flag and the pointer, with no slots.
    PARAMETER_PTR(const PARAMETER_PTR& other) : Parameter(other), m_value(other.m_value) {}
    // Takes the same three and keeps this parameter's slots; silent.
    PARAMETER_PTR& operator=(const PARAMETER_PTR& other)
    {
        Parameter::operator=(other);
        m_value = other.m_value;
        return *this;
    }

private:
    void PostSet()
    {
        m_signal.Emit(m_value);
        Parameter::PostSet();
    }

    T* m_value = nullptr;
};

class COLOR_U32_PTR : public PARAMETER_PTR<oxa::ColorPacked> {
public:
    COLOR_U32_PTR() = default;
    explicit COLOR_U32_PTR(oxa::ColorPacked* value) : PARAMETER_PTR(value) {}
    COLOR_U32_PTR(const COLOR_U32_PTR&) = default;
    COLOR_U32_PTR& operator=(const COLOR_U32_PTR&) = default;

    EnumType GetParameterType() const override { return PARAMETERTYPE_COLOR_U32_PTR; }
};

class COLOR_F32_4_PTR : public PARAMETER_PTR<oxa::Color> {
public:
    COLOR_F32_4_PTR() = default;
    explicit COLOR_F32_4_PTR(oxa::Color* value) : PARAMETER_PTR(value) {}
    COLOR_F32_4_PTR(const COLOR_F32_4_PTR&) = default;
    COLOR_F32_4_PTR& operator=(const COLOR_F32_4_PTR&) = default;

    EnumType GetParameterType() const override { return PARAMETERTYPE_COLOR_F32_4_PTR; }
};

} // namespace orvo

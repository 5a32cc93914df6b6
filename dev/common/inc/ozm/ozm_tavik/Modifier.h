#pragma once

#include <ozm_base/Any.h>
#include <ozm_base/TypeBase.h>

#include <base/AllocationOperators.h>
#include <base/DescArg.h>
#include <base/Signal.h>

namespace tavik {

// A small filter of values. Modifiers form a chain: each one changes the
// value in place and passes it on through its result signal to the modifier
// connected there; a disabled one passes its input on unchanged.
class Modifier {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    using ResultSignal = oxa::Signal<oxa::DescArg1<void, ozm_base::Any&>, 1>;

    static const ozm_base::Class ms_class;

    Modifier();
    // A copy keeps the enabled flag, not the connections.
    Modifier(const Modifier& other);
    Modifier& operator=(const Modifier& other);
    virtual ~Modifier() = default;

    virtual const ozm_base::Class* GetType() const { return &ms_class; }
    // A new modifier of the same kind and parameters.
    virtual Modifier* Clone() const = 0;
    virtual void Modify(ozm_base::Any& value) = 0;

    void Enabled(bool enabled) { m_Enabled = enabled; }
    bool Enabled() const { return m_Enabled; }
    // Enabled: Modify; disabled: passes the value on unchanged.
    void Apply(ozm_base::Any& value);
    // Receives from now on what `source` passes on (and nothing else).
    void Connect(const Modifier* source);
    void Disconnect(const Modifier* source);

    ResultSignal& GetResultSignal() { return m_Result; }
    static const ozm_base::Class* GetStaticType() { return &ms_class; }

protected:
    void BroadcastResult(ozm_base::Any& value) { m_Result.Emit(value); }

private:
    ResultSignal m_Result;
    bool m_Enabled = true;
    ResultSignal::Descriptor::FunctionMember<Modifier> m_Input;
};

namespace detail {
// Per component for oxa::Vector3, plain for numbers.
inline float Add(float a, float b) { return a + b; }
inline double Add(double a, double b) { return a + b; }
inline oxa::Vector3 Add(const oxa::Vector3& a, const oxa::Vector3& b) { return a + b; }
inline float Multiply(float a, float b) { return a * b; }
inline double Multiply(double a, double b) { return a * b; }
inline oxa::Vector3 Multiply(const oxa::Vector3& a, const oxa::Vector3& b)
{
    return oxa::Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
}
template <class T>
T Clamp(T value, T minimum, T maximum)
{
    // The bounds are matched a little early, so that a value that only
    // rounding keeps from a bound lands on it.
    constexpr T kMargin = T(0.0001);
    if (value > maximum - kMargin)
        return maximum;
    if (value < minimum + kMargin)
        return minimum;
    return value;
}
inline oxa::Vector3 Clamp(const oxa::Vector3& value, const oxa::Vector3& minimum, const oxa::Vector3& maximum)
{
    return oxa::Vector3(Clamp(value.x, minimum.x, maximum.x), Clamp(value.y, minimum.y, maximum.y),
                        Clamp(value.z, minimum.z, maximum.z));
}
} // namespace detail

// Adds its value to a value of type T (a value of any other type passes
// unchanged), then passes it on.
template <class T>
class ModifierAdd : public Modifier {
public:
    explicit ModifierAdd(const T& value) : m_Value(value) {}
    Modifier* Clone() const override { return new ModifierAdd(*this); }
    void Modify(ozm_base::Any& value) override
    {
        if (T* held = value.Get<T>())
            *held = detail::Add(*held, m_Value);
        BroadcastResult(value);
    }
    const T& GetValue() const { return m_Value; }

private:
    T m_Value;
};

// Multiplies a value of type T by its value, then passes it on.
template <class T>
class ModifierMultiply : public Modifier {
public:
    explicit ModifierMultiply(const T& value) : m_Value(value) {}
    Modifier* Clone() const override { return new ModifierMultiply(*this); }
    void Modify(ozm_base::Any& value) override
    {
        if (T* held = value.Get<T>())
            *held = detail::Multiply(*held, m_Value);
        BroadcastResult(value);
    }
    const T& GetValue() const { return m_Value; }

private:
    T m_Value;
};

// Keeps a value of type T between its bounds (each component against its
// own for oxa::Vector3). It ends the chain: the result is not passed on.
template <class T>
class ModifierClamp : public Modifier {
public:
    ModifierClamp(const T& minimum, const T& maximum) : m_Minimum(minimum), m_Maximum(maximum) {}
    Modifier* Clone() const override { return new ModifierClamp(*this); }
    void Modify(ozm_base::Any& value) override
    {
        if (T* held = value.Get<T>())
            *held = detail::Clamp(*held, m_Minimum, m_Maximum);
    }
    const T& GetMinimum() const { return m_Minimum; }
    const T& GetMaximum() const { return m_Maximum; }

private:
    T m_Minimum;
    T m_Maximum;
};

} // namespace tavik

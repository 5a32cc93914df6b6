#pragma once

#include <orvo/Parameter.h>

#include <base/AllocationOperators.h>
#include <base/Signal.h>

#include <type_traits>

namespace orvo {

// The shape every parameter that holds a value shares: the change signal and
// the value, the change step (store, announce to the slots, then tell a
// critical owner), silent cloning and the copy rules.
//
// `SignalArgument` is what the slots receive: a constant reference to the
// value, or for values stored as an array of components a pointer to the
// first component (the value type then exposes the array as `m`).
template <class V, Parameter::EnumType Code, class SignalArgument = const V&>
class ParameterValueBase : public Parameter {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    using ValueType = V;
    using SignalType = oxa::Signal<oxa::DescArg1<void, SignalArgument>, 1>;

    EnumType GetParameterType() const override { return Code; }
    ~ParameterValueBase() override { m_signal.DisconnectAll(); }
    // The clone kind does not matter for a plain value.
    void CloneValue(Parameter* target, EnumCloneType) override
    {
        static_cast<ParameterValueBase*>(target)->m_value = m_value;
    }

    SignalType m_signal;

protected:
    ParameterValueBase() : m_value() {}
    explicit ParameterValueBase(const V& value) : m_value(value) { PostSet(); }
    // A copy is a fresh parameter: no owner, not critical, no slots.
    ParameterValueBase(const ParameterValueBase& other) : Parameter(), m_value(other.m_value) { PostSet(); }
    // Takes the owner, the critical flag and the value, announcing nothing;
    // each side keeps its own slots.
    ParameterValueBase& operator=(const ParameterValueBase& other)
    {
        Parameter::operator=(other);
        m_value = other.m_value;
        return *this;
    }

    // The change step, run also when the value is unchanged.
    void Store(const V& value)
    {
        m_value = value;
        PostSet();
    }

    // Binds to the owner and takes the default silently; answers the list
    // to describe the parameter in, or null when the class is described.
    ParameterList* BeginDefinition(ResourceParameterized* owner, const V& defaultValue)
    {
        ParameterList* list = BindToOwner(owner);
        m_value = defaultValue;
        return list;
    }

    SignalArgument GetSignalArgument() const
    {
        if constexpr (std::is_pointer_v<SignalArgument>)
            return m_value.m;
        else
            return m_value;
    }

    V m_value;

private:
    void PostSet()
    {
        m_signal.Emit(GetSignalArgument());
        Parameter::PostSet();
    }
};

// A value parameter described with a minimum, a maximum and a default. The
// limits describe the parameter for editing tools and constrain nothing.
// `Limits` gives the extremes used when no validation record exists.
template <class V, Parameter::EnumType Code, class Limits, class SignalArgument = const V&>
class ParameterRanged : public ParameterValueBase<V, Code, SignalArgument> {
    using Base = ParameterValueBase<V, Code, SignalArgument>;

public:
    // The validation record kept with the list entry.
    struct ValidationValues {
        V m_minimum;
        V m_maximum;
        V m_default;
    };

protected:
    using Base::Base;

    void Define(ResourceParameterized* owner, const char* name, uint32_t id, Parameter::EnumPersistence persistence,
                Parameter::GuiType guiType, const V& defaultValue, const V& minimum, const V& maximum)
    {
        ParameterList* list = this->BeginDefinition(owner, defaultValue);
        if (!list)
            return;
        void* record = Parameter::NewValidationRecord(ValidationValues{minimum, maximum, defaultValue});
        this->AddToList(list, name, id, persistence, guiType, record);
    }

    const ValidationValues* GetRecord() const
    {
        return static_cast<const ValidationValues*>(this->GetValidationValues(this->GetParameterOffset()));
    }
    const V& Minimum() const
    {
        const ValidationValues* record = GetRecord();
        return record ? record->m_minimum : Limits::kLowest;
    }
    const V& Maximum() const
    {
        const ValidationValues* record = GetRecord();
        return record ? record->m_maximum : Limits::kHighest;
    }
    // Without a record there is no default to read; the value type's zero
    // stands in for it.
    const V& Default() const
    {
        static const V zero{};
        const ValidationValues* record = GetRecord();
        return record ? record->m_default : zero;
    }
};

// A value parameter described by its default alone (the matrices).
template <class V, Parameter::EnumType Code>
class ParameterDefaulted : public ParameterValueBase<V, Code> {
    using Base = ParameterValueBase<V, Code>;

public:
    struct ValidationValues {
        V m_default;
    };

    // The default recorded with the list entry; without one, zero.
    V GetDefaultValue() const
    {
        const auto* record =
            static_cast<const ValidationValues*>(this->GetValidationValues(this->GetParameterOffset()));
        return record ? record->m_default : V{};
    }

    void DefineParameter(ResourceParameterized* owner, const char* name, uint32_t id,
                         Parameter::EnumPersistence persistence, Parameter::GuiType guiType, V defaultValue)
    {
        ParameterList* list = this->BeginDefinition(owner, defaultValue);
        if (!list)
            return;
        void* record = Parameter::NewValidationRecord(ValidationValues{defaultValue});
        this->AddToList(list, name, id, persistence, guiType, record);
    }

    // Changes the value; announced also when it is unchanged.
    void Set(const V& value) { this->Store(value); }
    // Returns a modifiable reference: writing through it announces nothing.
    V& Get() { return this->m_value; }
    const V& Get() const { return this->m_value; }
    void GetData(V& value) const { value = this->m_value; }

protected:
    using Base::Base;
};

} // namespace orvo

#pragma once

#include <orvo/ParameterValueBase.h>

#include <cstdint>

namespace orvo {

// The base of every parameter whose value is one of a fixed set of named
// values. A subclass supplies the set as a table of rows indexed by value,
// followed by a terminating row (empty texts, not valid) whose index is
// GetEnumMaxValue(). Values are kept inside the table: a number beyond it, or
// a text that names no value, gives the terminating row, so the texts of any
// stored value can be read without leaving the table.
class ENUM : public ParameterValueBase<uint32_t, Parameter::PARAMETERTYPE_ENUM> {
    using Base = ParameterValueBase<uint32_t, Parameter::PARAMETERTYPE_ENUM>;

public:
    // One row of a value table.
    struct EnumInfo {
        const char* m_stringEquivalent; // the symbol, as files and code write it
        const char* m_stringName;       // the display name
        const char* m_stringDescription;
        bool m_invalid; // listed but not available
    };

    // The validation record: the default value.
    struct ValidationValues {
        uint32_t m_default;
    };

    static constexpr uint32_t def = 0;

    // The number of values; also the index of the terminating row.
    virtual uint32_t GetEnumMaxValue() const = 0;
    // The texts and availability of a value's row. Values above
    // GetEnumMaxValue() read the terminating row.
    virtual const char* GetStringEquivalent(uint32_t value) const = 0;
    virtual const char* GetStringName(uint32_t value) const = 0;
    virtual const char* GetStringDescription(uint32_t value) const = 0;
    virtual bool IsValid(uint32_t value) const = 0;

    // Each runs the change step, also when the value is unchanged.
    void Set(uint32_t value) { Store(InTable(value)); }
    ENUM& operator=(uint32_t value)
    {
        Set(value);
        return *this;
    }
    // The value whose symbol equals `text` exactly (case matters), else the
    // terminating row's value.
    void Set(const char* text);
    ENUM& operator=(const char* text)
    {
        Set(text);
        return *this;
    }
    void Set(const ENUM& other) { Set(other.m_value); }

    uint32_t Get() const { return m_value; }
    void GetData(uint32_t& value) const { value = m_value; }

    // The recorded default; needs the lists' optional information, else
    // answers `def`.
    uint32_t GetDefaultValue() const;

    // Binds the parameter and gives it its default, which when 0 is moved to
    // the first available value.
    void DefineParameter(ResourceParameterized* owner, const char* name, uint32_t id, EnumPersistence persistence,
                         uint32_t defaultValue = def);

protected:
    ENUM() = default;
    // Takes the source's owner, critical flag and value, with no slots.
    ENUM(const ENUM& other) : Base() { Base::operator=(other); }
    // Takes the same three and keeps this parameter's slots; silent.
    ENUM& operator=(const ENUM& other)
    {
        Base::operator=(other);
        return *this;
    }

    uint32_t InTable(uint32_t value) const
    {
        const uint32_t count = GetEnumMaxValue();
        return value < count ? value : count;
    }
};

// The twelve render-state enumerations and any other table-backed
// enumeration: `Derived` keeps its rows in a static `m_enumInfo` of Count + 1
// rows (the last one terminating) and befriends this template.
template <class Derived, uint32_t Count>
class ENUMTable : public ENUM {
public:
    static constexpr uint32_t kValueCount = Count;

    uint32_t GetEnumMaxValue() const override { return Count; }
    const char* GetStringEquivalent(uint32_t value) const override { return Row(value).m_stringEquivalent; }
    const char* GetStringName(uint32_t value) const override { return Row(value).m_stringName; }
    const char* GetStringDescription(uint32_t value) const override { return Row(value).m_stringDescription; }
    bool IsValid(uint32_t value) const override { return !Row(value).m_invalid; }

    // Assignment of a number or a symbol, as ENUM's Set.
    Derived& operator=(uint32_t value)
    {
        Set(value);
        return static_cast<Derived&>(*this);
    }
    Derived& operator=(const char* text)
    {
        Set(text);
        return static_cast<Derived&>(*this);
    }

    // The row of a value, for code that has no parameter at hand (the
    // terminating row for values beyond the table).
    static const EnumInfo& Row(uint32_t value) { return Derived::m_enumInfo[value < Count ? value : Count]; }

protected:
    ENUMTable() = default;
    explicit ENUMTable(uint32_t value) { Set(value); }
    ENUMTable(const ENUMTable&) = default;
    ENUMTable& operator=(const ENUMTable&) = default;
};

// A boolean parameter.
class BOOL : public ParameterValueBase<bool, Parameter::PARAMETERTYPE_BOOL> {
    using Base = ParameterValueBase<bool, Parameter::PARAMETERTYPE_BOOL>;

public:
    // The validation record: the default value.
    struct ValidationValues {
        bool m_default;
    };

    static constexpr bool def = false;

    // False until defined or set.
    BOOL() = default;
    explicit BOOL(bool value) : Base(value) {}
    // A fresh parameter (no owner, not critical) with the other's value.
    BOOL(const BOOL& other) : Base(other) {}
    // Takes the owner, the critical flag and the value; silent.
    BOOL& operator=(const BOOL& other)
    {
        Base::operator=(other);
        return *this;
    }

    // Each runs the change step, also when the value is unchanged.
    void Set(bool value) { Store(value); }
    BOOL& operator=(const bool& value)
    {
        Store(value);
        return *this;
    }
    void Set(const BOOL& other) { Store(other.m_value); }

    bool Get() const { return m_value; }
    void GetData(bool& value) const { value = m_value; }

    // The recorded default; needs the lists' optional information, else
    // answers `def`.
    bool GetDefaultValue() const;

    void DefineParameter(ResourceParameterized* owner, const char* name, uint32_t id, EnumPersistence persistence,
                         bool defaultValue = def);
};

} // namespace orvo

#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace orvo {

// Lets text change typed configuration variables without their owner knowing
// where the text came from. Two tables: the registered parameters (a dotted
// name bound to a parse callback and the address the callback fills) and the
// overrides (name/value texts gathered from code and from XML files).
// ApplyOverrides hands each override's text to the callback registered under
// its name; names match without regard to ASCII case.
class ConfigOverride {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // Fills the variable at `data` from the zero-terminated `value`.
    using ParseCallback = void (*)(const char* value, void* data);

    struct RegisteredParameter {
        ParseCallback m_callback;
        void* m_data;
    };

    struct OverridenParameter {
        oxa::BasicString m_name;
        oxa::BasicString m_value;
    };

    // What ParseCallbackString fills: a character buffer and its size, so the
    // copy stays inside it.
    struct StringBuffer {
        char* m_buffer;
        uint32_t m_size;
    };

    ConfigOverride();
    ConfigOverride(const ConfigOverride& other) = default;
    ConfigOverride& operator=(const ConfigOverride& other) = default;
    virtual ~ConfigOverride();

    // Ignored when the name is not a valid parameter name or when `callback`
    // or `data` is null; registering a name again (in any case) replaces it.
    void RegisterParameter(const char* name, ParseCallback callback, void* data);
    // Appends an override (duplicates too); ignored for an invalid name or a
    // null value.
    void SetParameter(const char* name, const char* value);
    uint32_t GetParameterNb() const { return static_cast<uint32_t>(m_overrides.size()); }
    // The caller keeps `index` below GetParameterNb().
    void GetParameter(uint32_t index, oxa::BasicString& name, oxa::BasicString& value) const;
    // Orders the overrides by name, byte-wise and case-sensitive.
    void SortByName();
    // Calls the registered callback of every override, in list order. Empty
    // values and "UNCHANGED" (any case) are skipped; names nobody registered
    // are reported on the standard output and skipped.
    void ApplyOverrides();

    // Whether `name` is a dotted name of ASCII letters, digits and "_" whose
    // first character and every character after a "." is neither "." nor a
    // digit. The empty name is valid.
    static bool IsStringValid(const char* name);

    // The parse callbacks of the plain types. The integer ones read what atoi
    // reads and keep the low bits; the float one what atof reads.
    static void ParseCallbackBool(const char* value, void* data);
    static void ParseCallbackS8(const char* value, void* data);
    static void ParseCallbackU8(const char* value, void* data);
    static void ParseCallbackS16(const char* value, void* data);
    static void ParseCallbackU16(const char* value, void* data);
    static void ParseCallbackS32(const char* value, void* data);
    static void ParseCallbackU32(const char* value, void* data);
    static void ParseCallbackF32(const char* value, void* data);
    // `data` is a StringBuffer; the text is cut to fit, always terminated.
    static void ParseCallbackString(const char* value, void* data);
    // `data` is an oxa::BasicString.
    static void ParseCallbackOxaString(const char* value, void* data);

private:
    static bool Comparator(const OverridenParameter& a, const OverridenParameter& b);

    oxa::Vector<OverridenParameter> m_overrides;
    oxa::Map<oxa::BasicString, RegisteredParameter> m_parameters;
};

} // namespace orvo

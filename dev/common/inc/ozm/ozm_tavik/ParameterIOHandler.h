#pragma once

#include <base/AllocationOperators.h>

#include <cstdint>

namespace oxa {
class Serializer;
} // namespace oxa

namespace ozm_base {
class Any;
class TypeBase;
} // namespace ozm_base

namespace tavik {

// Reads and writes the values of one parameter type: from the texts of a
// description entry, and from or to a serialiser. Handlers are static
// objects; the parameter factory indexes them by type name, type record and
// one-byte code.
class ParameterIOHandler {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    ParameterIOHandler(const char* typeName, const ozm_base::TypeBase* type, uint8_t code)
        : m_TypeName(typeName), m_Type(type), m_Code(code)
    {
    }
    ParameterIOHandler(const ParameterIOHandler&) = delete;
    ParameterIOHandler& operator=(const ParameterIOHandler&) = delete;
    virtual ~ParameterIOHandler() = default;

    const char* GetTypeName() const { return m_TypeName; }
    const ozm_base::TypeBase* GetTypeRecord() const { return m_Type; }
    uint8_t GetCode() const { return m_Code; }

    // Reads `count` value texts into `value`. False, with `value` left as
    // it was, when the count is wrong or a text is not a number of the type.
    // `data` and `flags` belong to handlers that need them.
    virtual bool Load(ozm_base::Any& value, const char* const* texts, uint32_t count, void* data,
                      uint8_t flags) const = 0;
    // The value alone (no code). Reading replaces `value` by a value of the
    // handler's type; writing expects that type in `value`.
    virtual void SerializeValue(oxa::Serializer& serializer, ozm_base::Any& value) const = 0;

private:
    const char* m_TypeName; // a literal
    const ozm_base::TypeBase* m_Type;
    uint8_t m_Code;
};

} // namespace tavik

/*
 * Holds one value of a changeable type as a resource that can be read from a script entry, stored
 * in a stream and shown as text. The type-specific work goes to ParameterFactory and its handlers,
 * and the stream carries a handler's numeric code ahead of the value. Setting a different
 * ozm_base::Any tells listeners through m_ValueChanged.
 */
#include <ozm_tavik/ParameterFactory.h>
#include <ozm_tavik/ParameterIOHandler.h>
#include <ozm_tavik/VariableResource.h>

#include "resource/SerializedResource.h"

#include <base/Exception.h>
#include <base/ParsedEntry.h>
#include <base/Serializer.h>

#include <cinttypes>
#include <cstdio>

namespace tavik {

const ozm_base::Class VariableResource::ms_class("VariableResource", &Resource::ms_class, 0, nullptr);

Resource* VariableResource::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* VariableResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<VariableResource>(serializer);
}

// Returns 0 for a value that cannot be stored: no type, no handler, or a code beyond
// kLastTypeCode.
uint32_t VariableResource::TypeCode(const ozm_base::TypeBase* type)
{
    // The variable's codes are the parameter codes up to the vector.
    const ParameterIOHandler* handler = type ? ParameterFactory::GetSingletonInstance()->FindHandler(type) : nullptr;
    return handler && handler->GetCode() <= kLastTypeCode ? handler->GetCode() : 0;
}

// The code goes first because reading needs it to pick the handler for the value. An unsupported
// value throws before its code is written, and an unknown code throws before any value is read.
void VariableResource::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    char message[160];
    uint32_t code = 0;
    if (serializer.IsWriting()) {
        code = TypeCode(m_Value.GetType());
        if (code == 0) {
            std::snprintf(message, sizeof(message), "VariableResource \"%s\": a value of type \"%s\" cannot be stored.",
                          GetName(), m_Value.GetTypeName());
            throw oxa::Exception(message);
        }
    }
    serializer.Serialize(code);
    // The range is checked on the full 32 bits before narrowing: 257 cast to uint8_t would pass
    // for code 1.
    const ParameterIOHandler* handler =
        code >= 1 && code <= kLastTypeCode ? ParameterFactory::GetSingletonInstance()->FindHandler(uint8_t(code)) : nullptr;
    if (!handler) {
        std::snprintf(message, sizeof(message), "VariableResource \"%s\": unknown value type code %" PRIu32 ".",
                      GetName(), code);
        throw oxa::Exception(message);
    }
    handler->SerializeValue(serializer, m_Value);
}

bool VariableResource::Load(oxa::ParsedEntry* entry, Context*)
{
    // resource(variable, name, type, value...)
    if (!entry || entry->GetParameterCount() < 3)
        return false;
    oxa::Vector<const char*> texts;
    for (uint32_t i = 3; i < entry->GetParameterCount(); ++i)
        texts.push_back(entry->GetParameter(i));
    // Parsed into a local first, so a failed load leaves the former value in place.
    ozm_base::Any value;
    if (!ParameterFactory::GetSingletonInstance()->LoadParameter(value, entry->GetParameter(2), texts.data(),
                                                                 static_cast<uint32_t>(texts.size())))
        return false;
    m_Value = std::move(value);
    return true;
}

void VariableResource::ToString(oxa::BasicString& out)
{
    // Text is copied whole; the other types go through a buffer of 256 bytes.
    if (const oxa::BasicString* text = m_Value.Get<oxa::BasicString>()) {
        out = *text;
        return;
    }
    char buffer[256];
    m_Value.ToString(buffer, sizeof(buffer));
    out = buffer;
}

void VariableResource::SetValue(const ozm_base::Any& value)
{
    // An equal value ends here, so listeners hear only of real changes. The two text overloads
    // below assign without emitting the signal.
    if (m_Value.Equals(value))
        return;
    m_Value = value;
    m_ValueChanged.Emit(this);
}

void VariableResource::SetValue(const char* text)
{
    m_Value = oxa::BasicString(text ? text : "");
}

void VariableResource::SetValue(const oxa::BasicString& text)
{
    // A variable that already holds another type keeps it, and the text is parsed into that type.
    // Only an empty or text variable takes the string itself.
    if (m_Value.IsEmpty() || m_Value.IsType<oxa::BasicString>())
        m_Value = text;
    else
        m_Value.FromString(text.c_str());
}

} // namespace tavik

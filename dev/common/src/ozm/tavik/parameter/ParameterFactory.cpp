/*
 * Finds the handler for a parameter type and lets it parse, write or read back the value held in
 * an Any. The constructor fills three indexes over the same static handlers: by name for text
 * descriptions, by type record for writing to a stream, and by code byte for reading from one.
 * Both LoadParameter overloads end in Read, which answers bad text with a warning, a cleared value
 * and false. Serialize throws instead, because after an unknown code nothing tells how many bytes
 * the value takes.
 */
#include <ozm_tavik/ParameterFactory.h>
#include <ozm_tavik/ParameterIOHandler.h>

#include "core/Warning.h"
#include "parameter/ValueHandlers.h"

#include <ozm_base/Any.h>

#include <base/Exception.h>
#include <base/ParsedEntry.h>
#include <base/Serializer.h>

#include <array>
#include <cstdio>
#include <cstring>

namespace tavik {

ParameterFactory* ParameterFactory::ms_SingletonInstance = nullptr;

namespace {

// The most value texts an entry's typed value has but for string lists (a
// quaternion's four).
constexpr size_t kInlineTexts = 8;

} // namespace

ParameterFactory* ParameterFactory::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateStatic<ParameterFactory>();
}

ParameterFactory::ParameterFactory()
{
    InitIOHandler();
}

// The handlers are static objects: the indexes go, the handlers stay.
ParameterFactory::~ParameterFactory() = default;

// Compares the characters, not the pointers, so a name taken from a parsed description finds the
// handler registered under another copy of the same text. Neither name may be null, which is why
// FindHandler tests for null first.
bool ParameterFactory::NameLess::operator()(const char* a, const char* b) const
{
    return std::strcmp(a, b) < 0;
}

// Keeps the bare pointer, so the handler must outlive the factory. A later handler with the same
// name, type or code takes over that entry of the index.
void ParameterFactory::RegisterIOHandler(ParameterIOHandler* handler)
{
    if (!handler)
        return;
    m_ByName[handler->GetTypeName()] = handler;
    m_ByType[handler->GetTypeRecord()] = handler;
    m_ByCode[handler->GetCode()] = handler;
}

void ParameterFactory::InitIOHandler()
{
    uint32_t count = 0;
    ParameterIOHandler* const* handlers = GetBuiltInHandlers(count);
    for (uint32_t i = 0; i < count; ++i)
        RegisterIOHandler(handlers[i]);
}

bool ParameterFactory::IsValidType(const char* typeName) const
{
    return FindHandler(typeName) != nullptr;
}

const ParameterIOHandler* ParameterFactory::FindHandler(const char* typeName) const
{
    if (!typeName)
        return nullptr;
    const auto found = m_ByName.find(typeName);
    return found == m_ByName.end() ? nullptr : found->second;
}

const ParameterIOHandler* ParameterFactory::FindHandler(const ozm_base::TypeBase* type) const
{
    const auto found = m_ByType.find(type);
    return found == m_ByType.end() ? nullptr : found->second;
}

const ParameterIOHandler* ParameterFactory::FindHandler(uint8_t code) const
{
    const auto found = m_ByCode.find(code);
    return found == m_ByCode.end() ? nullptr : found->second;
}

bool ParameterFactory::LoadParameter(ozm_base::Any& value, oxa::ParsedEntry* entry, void* data, uint8_t flags)
{
    if (!entry) {
        value.Clear();
        TAVIK_WARNING("ParameterFactory: no entry to read a parameter from.");
        return false;
    }
    // Parameter 0 is the type, the rest are the value's texts. Every value
    // type but a long string list fits the buffer on the stack: reading a
    // number allocates nothing.
    const uint32_t count = entry->GetParameterCount() > 0 ? entry->GetParameterCount() - 1 : 0;
    // An entry such as name(vector3, 1, 2, 3) has four parameters and so three texts, which stay
    // in this buffer; nine texts or more go to heapTexts. Both must live until Read returns, since
    // texts only points into one of them.
    std::array<const char*, kInlineTexts> inlineTexts{};
    oxa::Vector<const char*> heapTexts;
    const char** texts = inlineTexts.data();
    if (count > inlineTexts.size()) {
        heapTexts.resize(count);
        texts = heapTexts.data();
    }
    for (uint32_t i = 0; i < count; ++i)
        texts[i] = entry->GetParameter(i + 1);
    return Read(value, entry->GetParameter(0), texts, count, data, flags, entry->GetIdentifier());
}

bool ParameterFactory::LoadParameter(ozm_base::Any& value, const char* typeName, const char* const* texts,
                                     uint32_t count, void* data, uint8_t flags)
{
    return Read(value, typeName, texts, count, data, flags, nullptr);
}

// Clears the value on both failures, so a caller that ignores the result doesn't go on with an old
// value. The name serves only the warnings and may be null, as it is for texts that come without
// an entry.
bool ParameterFactory::Read(ozm_base::Any& value, const char* typeName, const char* const* texts, uint32_t count,
                            void* data, uint8_t flags, const char* name) const
{
    const ParameterIOHandler* handler = FindHandler(typeName);
    if (!handler) {
        value.Clear();
        TAVIK_WARNING("ParameterFactory: parameter \"%s\" has the unknown type \"%s\".", name ? name : "",
                      typeName ? typeName : "");
        return false;
    }
    if (!handler->Load(value, texts, count, data, flags)) {
        value.Clear();
        TAVIK_WARNING("ParameterFactory: parameter \"%s\": %u value text(s) that do not make a value of type %s.",
                      name ? name : "", static_cast<unsigned>(count), handler->GetTypeName());
        return false;
    }
    return true;
}

// Puts a code byte before the value, because the reading side must choose a handler before it can
// know the layout of what follows. The message buffer is shared by the errors of both directions.
void ParameterFactory::Serialize(oxa::Serializer& serializer, ozm_base::Any& value)
{
    char message[128];
    if (serializer.IsWriting()) {
        const ParameterIOHandler* handler = FindHandler(value.GetType());
        if (!handler) {
            std::snprintf(message, sizeof(message), "ParameterFactory: no parameter type for a value of type \"%s\".",
                          value.GetTypeName());
            throw oxa::Exception(message);
        }
        uint8_t code = handler->GetCode();
        serializer.Serialize(code);
        handler->SerializeValue(serializer, value);
        return;
    }
    // No built-in handler has code 0, so a code left at this start value finds none of them.
    uint8_t code = 0;
    serializer.Serialize(code);
    const ParameterIOHandler* handler = FindHandler(code);
    if (!handler) {
        std::snprintf(message, sizeof(message), "ParameterFactory: unknown parameter code %u.", unsigned(code));
        throw oxa::Exception(message);
    }
    handler->SerializeValue(serializer, value);
}

} // namespace tavik

/*
 * Implements the thirteen built-in parameter types: how each is made from texts and how it crosses
 * a serializer. ValueHandler does the work common to them, and ValueTraits supplies what differs,
 * namely the number of texts, the parsing and the stream form. Numbers, booleans and the
 * components of vectors all go through the ParseValueText overloads, so the same strict rules hold
 * for each. GetBuiltInHandlers owns the handler objects and gives out pointers to them.
 */
#include "parameter/ValueHandlers.h"

#include <ozm_tavik/Resource.h>

#include <ozm_base/Any.h>

#include <base/Exception.h>
#include <base/Quaternion.h>
#include <base/Serializer.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace tavik {

namespace {

// Accepts a text only if from_chars uses all of it. For a uint8_t, "300" is out of range, "12x"
// stops before the end and "-1" has a sign the type doesn't take, so all three fail. On failure
// the caller's value is left alone.
template <class T>
bool ParseNumber(const char* text, T& value)
{
    if (!text)
        return false;
    const char* begin = text;
    const char* end = text + std::strlen(text);
    // from_chars takes no "+", which descriptions may write.
    if (begin != end && *begin == '+' && begin + 1 != end && begin[1] != '-')
        ++begin;
    // A "+" that stands alone or before a "-" has not been skipped, so from_chars refuses texts
    // such as "+" and "+-5", while "+5" gives 5.
    T parsed{};
    const auto result = std::from_chars(begin, end, parsed);
    if (result.ec != std::errc() || result.ptr != end || begin == end)
        return false;
    value = parsed;
    return true;
}

// The value of one type: how many texts it reads and how it crosses a
// serialiser.
template <class T>
struct ValueTraits {
    static constexpr uint32_t kTexts = 1;
    static bool Parse(const char* const* texts, T& value) { return ParseValueText(texts[0], value); }
    static void Serialize(oxa::Serializer& serializer, T& value) { serializer.Serialize(value); }
};

template <>
struct ValueTraits<oxa::BasicString> {
    // Parsing a string can't fail: a null text becomes an empty string, where a null text for a
    // number is an error.
    static constexpr uint32_t kTexts = 1;
    // An empty parameter is an empty text.
    static bool Parse(const char* const* texts, oxa::BasicString& value)
    {
        value = texts[0] ? texts[0] : "";
        return true;
    }
    static void Serialize(oxa::Serializer& serializer, oxa::BasicString& value)
    {
        serializer.Begin();
        tavik::SerializeString(value, serializer);
        serializer.End();
    }
};

// Vectors and quaternions: one text per component, the components inside
// Begin/End.
template <class T, uint32_t N>
struct ComponentTraits {
    static constexpr uint32_t kTexts = N;
    static bool Parse(const char* const* texts, T& value)
    {
        // Stops at the first bad component, with the earlier ones already stored in value. Load
        // passes a local object, so a half-filled vector doesn't reach the Any.
        for (uint32_t i = 0; i < N; ++i) {
            if (!ParseValueText(texts[i], value.GetArray()[i]))
                return false;
        }
        return true;
    }
    static void Serialize(oxa::Serializer& serializer, T& value)
    {
        serializer.Begin();
        for (uint32_t i = 0; i < N; ++i)
            serializer.Serialize(value.GetArray()[i]);
        serializer.End();
    }
};
template <>
struct ValueTraits<oxa::Vector2> : ComponentTraits<oxa::Vector2, 2> {};
template <>
struct ValueTraits<oxa::Vector3> : ComponentTraits<oxa::Vector3, 3> {};
template <>
struct ValueTraits<oxa::Quaternion> : ComponentTraits<oxa::Quaternion, 4> {};

// Serves one value type through ValueTraits. It adds no data of its own to the base class, so one
// static object per type is enough for all parameters.
template <class T>
class ValueHandler : public ParameterIOHandler {
public:
    ValueHandler(const char* typeName, uint8_t code) : ParameterIOHandler(typeName, ozm_base::GetStaticType<T>(), code) {}

    bool Load(ozm_base::Any& value, const char* const* texts, uint32_t count, void*, uint8_t) const override
    {
        // The count must match exactly: a vector3 with two or four texts is refused, not padded or
        // cut. This also keeps Parse from reading past the end of texts.
        if (count != ValueTraits<T>::kTexts)
            return false;
        T parsed{};
        if (!ValueTraits<T>::Parse(texts, parsed))
            return false;
        value = parsed;
        return true;
    }

    // Handles both directions with one local. When writing, it is filled from the Any before the
    // serializer sees it; when reading, it starts as T{} and is stored in the Any afterwards.
    void SerializeValue(oxa::Serializer& serializer, ozm_base::Any& value) const override
    {
        T held{};
        if (serializer.IsWriting()) {
            const T* current = value.Get<T>();
            // ParameterFactory::Serialize picks the handler by the value's own type, so this check
            // is for callers that choose a handler themselves.
            if (!current) {
                char message[128];
                std::snprintf(message, sizeof(message), "ParameterIOHandler: the value to write is not of type %s.",
                              GetTypeName());
                throw oxa::Exception(message);
            }
            held = *current;
        }
        ValueTraits<T>::Serialize(serializer, held);
        if (serializer.IsReading())
            value = held;
    }
};

// Case-insensitive for ASCII letters.
bool SameWord(const char* text, const char* word)
{
    // Only text is folded to lower case, so word must be given in lower case: "TRUE" matches
    // "true", but nothing in capitals could match a word "True".
    for (; *text && *word; ++text, ++word) {
        const char a = (*text >= 'A' && *text <= 'Z') ? char(*text - 'A' + 'a') : *text;
        if (a != *word)
            return false;
    }
    // The loop also ends when one text runs out. "tru" against "true" then compares the terminator
    // with 'e' and fails, so a mere prefix doesn't count as a match.
    return *text == *word;
}

} // namespace

ParameterIOHandler* const* GetBuiltInHandlers(uint32_t& count)
{
    // Made on first use, so that a factory made during start-up never sees
    // a handler before its construction.
    static ValueHandler<uint8_t> u8("u8", 1);
    // The second argument is the code that ParameterFactory::Serialize writes ahead of a value.
    // Each must be unique, and changing one would make data already written under the old code
    // read as another type or fail.
    static ValueHandler<uint16_t> u16("u16", 2);
    static ValueHandler<uint32_t> u32("u32", 3);
    static ValueHandler<int8_t> s8("s8", 4);
    static ValueHandler<int16_t> s16("s16", 5);
    static ValueHandler<int32_t> s32("s32", 6);
    static ValueHandler<float> f32("f32", 7);
    static ValueHandler<double> f64("f64", 8);
    static ValueHandler<bool> boolean("bool", 9);
    static ValueHandler<oxa::BasicString> string("string", 10);
    static ValueHandler<oxa::Vector3> vector3("vector3", 11);
    static ValueHandler<oxa::Vector2> vector2("vector2", 12);
    static ValueHandler<oxa::Quaternion> quaternion("quaternion", 13);
    // The array is static because the caller receives a pointer to it, not a copy. A new handler
    // must be listed here as well, or the factory won't register it.
    static ParameterIOHandler* const handlers[] = {&u8,  &u16,     &u32,    &s8,      &s16,     &s32,       &f32,
                                                   &f64, &boolean, &string, &vector3, &vector2, &quaternion};
    count = static_cast<uint32_t>(std::size(handlers));
    return handlers;
}

// The value's type selects T and with it the range: "256" fails here but passes in the uint16_t
// overload.
bool ParseValueText(const char* text, uint8_t& value) { return ParseNumber(text, value); }
bool ParseValueText(const char* text, uint16_t& value) { return ParseNumber(text, value); }
bool ParseValueText(const char* text, uint32_t& value) { return ParseNumber(text, value); }
bool ParseValueText(const char* text, int8_t& value) { return ParseNumber(text, value); }
bool ParseValueText(const char* text, int16_t& value) { return ParseNumber(text, value); }
bool ParseValueText(const char* text, int32_t& value) { return ParseNumber(text, value); }
bool ParseValueText(const char* text, float& value) { return ParseNumber(text, value); }
bool ParseValueText(const char* text, double& value) { return ParseNumber(text, value); }

// The words match in any case, but the digits must be exactly "1" or "0". Texts such as "yes",
// "01" or "+1" are refused and leave value as it was.
bool ParseValueText(const char* text, bool& value)
{
    if (!text)
        return false;
    if (SameWord(text, "true") || std::strcmp(text, "1") == 0) {
        value = true;
        return true;
    }
    if (SameWord(text, "false") || std::strcmp(text, "0") == 0) {
        value = false;
        return true;
    }
    return false;
}

} // namespace tavik

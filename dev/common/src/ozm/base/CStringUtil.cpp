/*
 * Converts between text and plain values, and holds the helpers that search, split, merge and edit
 * strings. Integer parsing runs through ParseSigned or ParseUnsigned and floating-point parsing
 * through ParseDouble, so ToType and the CStringUtilNative functions agree on the same text. The
 * ToString functions that fill a character buffer end in CopyOut, which cuts and terminates the
 * result. Allocate, Clone and the indexed Split hand out heap buffers that the caller returns
 * through Free, while the list versions of Split append to a list the caller owns.
 */
#include <ozm_base/CStringUtil.h>

#include "CLocale.h"
#include "TextCase.h"

#include <base/AllocationOperators.h>
#include <base/Exception.h>
#include <base/Mem.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

namespace ozm_base {

// The numeric and vector ToString functions do not read these formats, so editing one here leaves
// their output as it is.
const char* const CStringUtil::ms_U8FormatDec = "%u";
const char* const CStringUtil::ms_S8FormatDec = "%d";
const char* const CStringUtil::ms_U16FormatDec = "%hu";
const char* const CStringUtil::ms_S16FormatDec = "%hi";
const char* const CStringUtil::ms_U32FormatDec = "%lu";
const char* const CStringUtil::ms_S32FormatDec = "%li";
const char* const CStringUtil::ms_U64FormatDec = "%I64u";
const char* const CStringUtil::ms_S64FormatDec = "%I64i";
const char* const CStringUtil::ms_F32Format = "%.10g";
const char* const CStringUtil::ms_F64Format = "%.20g";
const char* const CStringUtil::ms_U32FormatHexa = "0x%08X";
const char* const CStringUtil::ms_BoolFormat = "%s";
// ToString writes these two words and ToType compares with ms_BoolFalse, so a changed spelling
// makes previously written "false" text read back as true.
const char* const CStringUtil::ms_BoolTrue = "true";
const char* const CStringUtil::ms_BoolFalse = "false";
const char* const CStringUtil::ms_Vector2Format = "%3.2f,%3.2f";
const char* const CStringUtil::ms_Vector3Format = "%3.2f,%3.2f,%3.2f";
const char* const CStringUtil::ms_Vector4Format = "%3.2f,%3.2f,%3.2f,%3.2f";

namespace {

// Past the leading blanks and one optional sign, as strtoll and strtoull.
const char* SkipBlanksAndSign(const char* text, bool& negative)
{
    // isspace is undefined for negative values other than EOF, hence the cast for characters above
    // 0x7F.
    while (*text && std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    negative = false;
    // One sign is stepped over whichever it is, and only a minus sets the flag. A second sign
    // stays in the text and stops the digit parser, so "+-5" reads as 0.
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    return text;
}

// A decimal integer as strtoll reads it (blanks, sign, digits), saturating at
// the 64-bit range; the integer parsers keep the low bits of their width.
int64_t ParseSigned(const char* text)
{
    if (!text)
        return 0;
    bool negative;
    text = SkipBlanksAndSign(text, negative);
    const char* end = text + std::strlen(text);
    uint64_t magnitude = 0;
    // from_chars leaves magnitude at 0 when no digit follows, so "abc" reads as 0. It also leaves
    // it untouched on overflow, which is why the error code is tested below.
    const auto [stop, error] = std::from_chars(text, end, magnitude);
    (void)stop;
    // The negative side reaches one further than the positive: 2^63 against 2^63 - 1.
    const uint64_t limit = negative ? uint64_t(1) << 63 : uint64_t(std::numeric_limits<int64_t>::max());
    if (error == std::errc::result_out_of_range || magnitude > limit)
        magnitude = limit;
    // Negating while still unsigned avoids signed overflow for the lowest value: 0 - 2^63 is 2^63
    // again, which converts to the int64_t minimum.
    return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

// As strtoull: a leading "-" negates modulo 2^64.
uint64_t ParseUnsigned(const char* text)
{
    if (!text)
        return 0;
    bool negative;
    text = SkipBlanksAndSign(text, negative);
    uint64_t value = 0;
    const auto [stop, error] = std::from_chars(text, text + std::strlen(text), value);
    (void)stop;
    // Overflow gives the maximum whatever the sign was, whereas "-1", which fits, becomes 2^64 - 1
    // through the negation below.
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<uint64_t>::max();
    return negative ? 0 - value : value;
}

// As atof, always in the C conventions.
double ParseDouble(const char* text)
{
    return text ? ParseDoubleInCLocale(text) : 0.0;
}

// Copies `text` into the caller's buffer, cut to fit and terminated.
void CopyOut(std::string_view text, char* buffer, uint32_t size)
{
    // This test also protects the size - 1 below, which would wrap to a huge count for a size of
    // 0.
    if (!buffer || size == 0)
        return;
    // One place is kept for the terminator: "hello" with a size of 4 comes out as "hel". The copy
    // is a memcpy, so the text must not overlap the buffer.
    const size_t count = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
}

// to_chars writes no terminator, so the end pointer it returns gives the length of the text for
// CopyOut.
template <class T>
void IntegerOut(T value, char* buffer, uint32_t size)
{
    // The longest 64-bit values take 20 characters, sign included, so the conversion always fits
    // and its error code needs no test.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    CopyOut(std::string_view(text, result.ptr - text), buffer, size);
}

// Maps one byte at a time on a copy, so the length stays the same and the argument is untouched.
oxa::BasicString MapCase(const oxa::BasicString& text, char (*map)(char))
{
    oxa::BasicString result(text);
    for (char& c : result)
        c = map(c);
    return result;
}

} // namespace

// ---------------------------------------------------------------- parsing

void CStringUtil::ToType(const char* text, uint8_t& value) { value = static_cast<uint8_t>(ParseSigned(text)); }
// The narrower types keep the low bits of the saturated 64-bit result instead of saturating at
// their own range. As int8_t, "200" becomes -56, and "99999999999999999999" becomes the int64_t
// maximum first and then -1.
void CStringUtil::ToType(const char* text, int8_t& value) { value = static_cast<int8_t>(ParseSigned(text)); }
void CStringUtil::ToType(const char* text, uint16_t& value) { value = static_cast<uint16_t>(ParseSigned(text)); }
void CStringUtil::ToType(const char* text, int16_t& value) { value = static_cast<int16_t>(ParseSigned(text)); }
void CStringUtil::ToType(const char* text, uint32_t& value) { value = static_cast<uint32_t>(ParseSigned(text)); }
void CStringUtil::ToType(const char* text, int32_t& value) { value = static_cast<int32_t>(ParseSigned(text)); }
// Only this width needs the unsigned parser, because the int64_t range already covers the smaller
// unsigned types.
void CStringUtil::ToType(const char* text, uint64_t& value) { value = ParseUnsigned(text); }
void CStringUtil::ToType(const char* text, int64_t& value) { value = ParseSigned(text); }
void CStringUtil::ToType(const char* text, float& value) { value = static_cast<float>(ParseDouble(text)); }
void CStringUtil::ToType(const char* text, double& value) { value = ParseDouble(text); }

void CStringUtil::ToType(const char* text, bool& value)
{
    // Just the exact word "false" reads as false. Null, "", "0" and "False" read as true.
    value = !(text && std::strcmp(text, ms_BoolFalse) == 0);
}

void CStringUtil::ToType(const char* text, oxa::BasicString& value)
{
    value = text ? text : "";
}

// Leaves value unchanged unless the text starts with a lower-case "0x" and at least one
// hexadecimal digit, so a caller can preset a default.
void CStringUtil::ToTypeHexa(const char* text, uint32_t& value)
{
    if (!text || text[0] != '0' || text[1] != 'x')
        return;
    const char* digits = text + 2;
    size_t count = 0;
    // Stopping at eight digits keeps the result within 32 bits: "0x1234567890" reads as 0x12345678
    // and the rest is ignored.
    while (count < 8 && std::isxdigit(static_cast<unsigned char>(digits[count])))
        ++count;
    if (count == 0)
        return;
    uint32_t result = 0;
    std::from_chars(digits, digits + count, result, 16);
    value = result;
}

// ------------------------------------------------------------- formatting

void CStringUtil::ToString(uint8_t value, char* buffer, uint32_t size) { IntegerOut(unsigned(value), buffer, size); }
void CStringUtil::ToString(int8_t value, char* buffer, uint32_t size) { IntegerOut(int(value), buffer, size); }
void CStringUtil::ToString(uint16_t value, char* buffer, uint32_t size) { IntegerOut(value, buffer, size); }
void CStringUtil::ToString(int16_t value, char* buffer, uint32_t size) { IntegerOut(value, buffer, size); }
void CStringUtil::ToString(uint32_t value, char* buffer, uint32_t size) { IntegerOut(value, buffer, size); }
void CStringUtil::ToString(int32_t value, char* buffer, uint32_t size) { IntegerOut(value, buffer, size); }
void CStringUtil::ToString(uint64_t value, char* buffer, uint32_t size) { IntegerOut(value, buffer, size); }
void CStringUtil::ToString(int64_t value, char* buffer, uint32_t size) { IntegerOut(value, buffer, size); }

void CStringUtil::ToString(float value, char* buffer, uint32_t size)
{
    // Widening exposes the rounding of the float: 0.1f prints as 0.1000000015, since ten
    // significant digits are kept.
    ToString(static_cast<double>(value), buffer, size);
}

void CStringUtil::ToString(double value, char* buffer, uint32_t size)
{
    // "%.10g" in the C conventions.
    char text[64];
    // Ten significant digits with a sign, a point and a three-digit exponent stay far below 64
    // characters, so this cannot run out of room.
    const auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 10);
    CopyOut(std::string_view(text, result.ptr - text), buffer, size);
}

void CStringUtil::ToString(bool value, char* buffer, uint32_t size)
{
    CopyOut(value ? ms_BoolTrue : ms_BoolFalse, buffer, size);
}

void CStringUtil::ToString(const oxa::BasicString& value, char* buffer, uint32_t size)
{
    CopyOut(std::string_view(value.data(), value.size()), buffer, size);
}

void CStringUtil::ToString(const char* text, oxa::BasicString& value)
{
    ToType(text, value);
}

void CStringUtil::ToStringHexa(uint32_t value, char* buffer, uint32_t size)
{
    // The prefix and eight digits take ten characters plus the terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08X", value);
    CopyOut(text, buffer, size);
}

void CStringUtil::ToWString(const char* text, char16_t* buffer, uint32_t count)
{
    if (!buffer || count == 0)
        return;
    uint32_t i = 0;
    // Each byte becomes one 16-bit unit, with no UTF-8 decoding. The cast through unsigned char
    // stops sign extension, so byte 0xE9 becomes 0x00E9 and not 0xFFE9. A null text gives an empty
    // result.
    for (; text && text[i] && i + 1 < count; ++i)
        buffer[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    buffer[i] = 0;
}

void CStringUtil::ToWString(const oxa::BasicString& text, char16_t* buffer, uint32_t count)
{
    ToWString(text.c_str(), buffer, count);
}

// ---------------------------------------------------------------- buffers

char* CStringUtil::Allocate(uint32_t length)
{
    // The extra byte holds the terminator, so length counts characters only.
    char* buffer = static_cast<char*>(oxa::Mem::GetGeneralAlloc()->Malloc(length + 1));
    if (!buffer)
        throw oxa::MemoryException();
    buffer[0] = '\0';
    return buffer;
}

// A null text yields an allocated empty string rather than null, so the result needs Free in
// either case.
char* CStringUtil::Clone(const char* text)
{
    const size_t length = text ? std::strlen(text) : 0;
    char* buffer = Allocate(static_cast<uint32_t>(length));
    if (length)
        std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return buffer;
}

void CStringUtil::Free(char* buffer)
{
    if (buffer)
        oxa::ClassAllocation::GeneralDelete(buffer);
}

// -------------------------------------------------------------- searching

uint8_t CStringUtil::IndexOf(const char* text, char ch)
{
    const char* found = text ? std::strchr(text, ch) : nullptr;
    // strchr also finds the terminator when ch is zero, and the test of ch turns that into 0. A
    // result of 0 therefore means either no match or a match on the first character.
    return found && ch ? static_cast<uint8_t>(found - text) : 0;
}

uint8_t CStringUtil::IndexOf(const char* text, char ch, uint8_t start)
{
    // The length is checked before the pointer moves, so text + start never passes the terminator.
    // The index returned counts from start: looking for 'b' in "abcabc" from 3 gives 1.
    if (!text || std::strlen(text) < start)
        return 0;
    return IndexOf(text + start, ch);
}

uint32_t CStringUtil::IndexOf(const oxa::BasicString& text, char ch, uint32_t start)
{
    // Unlike the overloads above, this one counts from the beginning of the text and reports a
    // miss as npos cut to 32 bits.
    const size_t found = text.find(ch, start);
    return found == oxa::BasicString::npos ? static_cast<uint32_t>(oxa::BasicString::npos) : static_cast<uint32_t>(found);
}

bool CStringUtil::StartsWith(const char* text, const char* prefix)
{
    // A null or empty prefix matches anything, a null text included.
    if (!prefix || !*prefix)
        return true;
    return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool CStringUtil::StartsWith(const oxa::BasicString& text, const oxa::BasicString& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool CStringUtil::EndsWith(const oxa::BasicString& text, const oxa::BasicString& suffix)
{
    // The size test has to come first, because the subtraction would wrap for a suffix longer than
    // the text.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// -------------------------------------------------------- split and merge

void CStringUtil::Split(const char* text, char separator, uint8_t index, char*& out)
{
    // Stays null when the text is null or has no field of that index, so the caller can tell this
    // from an empty string.
    out = nullptr;
    if (!text)
        return;
    const char* remaining = text;
    // Walks field by field until the index is reached. For "x,,y" field 0 is "x"; the remaining
    // text then starts with a separator, so field 1 is ",y" and the walk ends there.
    for (uint32_t field = 0;; ++field) {
        const char* found = std::strchr(remaining, separator);
        // A separator at the very start of the remaining text counts as none.
        const bool ended = found && found != remaining && separator != '\0';
        if (field == index) {
            if (!ended) {
                out = Clone(remaining);
                return;
            }
            const uint32_t length = static_cast<uint32_t>(found - remaining);
            out = Allocate(length);
            // A field closed by a separator passes through LowerChar, while the last field is
            // cloned as it stands: "AB,CD" gives "ab" for index 0 and "CD" for index 1.
            for (uint32_t i = 0; i < length; ++i)
                out[i] = LowerChar(remaining[i]);
            out[length] = '\0';
            return;
        }
        if (!ended)
            return;
        remaining = found + 1;
    }
}

// Keeps empty fields and appends without clearing the list: "a,,b," adds "a", "", "b" and "", and
// an empty text adds one empty string.
void CStringUtil::Split(const oxa::BasicString& text, char separator, StringList& list)
{
    size_t start = 0;
    for (;;) {
        const size_t found = text.find(separator, start);
        if (found == oxa::BasicString::npos) {
            list.push_back(text.substr(start));
            return;
        }
        list.push_back(text.substr(start, found - start));
        start = found + 1;
    }
}

namespace {
// Drops empty fields. A field is added when its separator is met, so text after the last separator
// needs keepLast: "a,,b" gives "a" through SplitEx, and "a" and "b" through SplitEx2.
void SplitFields(const char* text, char separator, StringList& list, bool keepLast)
{
    if (!text)
        return;
    const char* start = text;
    for (const char* p = text; *p; ++p) {
        if (*p != separator)
            continue;
        if (p != start)
            list.emplace_back(start, p);
        start = p + 1;
    }
    if (keepLast && *start)
        list.emplace_back(start);
}
} // namespace

void CStringUtil::SplitEx(const char* text, char separator, StringList& list)
{
    SplitFields(text, separator, list, false);
}

void CStringUtil::SplitEx2(const char* text, char separator, StringList& list)
{
    SplitFields(text, separator, list, true);
}

void CStringUtil::Merge(const StringList& list, oxa::BasicString& out)
{
    // The output is cleared before the list is read, so it must not be an element of that list.
    out.clear();
    for (const oxa::BasicString& element : list)
        out += element;
}

// The separator follows the last element too: "a" and "b" with "," give "a,b,". Neither the
// separator nor a list element may be the output string.
void CStringUtil::Merge(const StringList& list, const oxa::BasicString& separator, oxa::BasicString& out)
{
    out.clear();
    for (const oxa::BasicString& element : list) {
        out += element;
        out += separator;
    }
}

// A single element is returned bare. Otherwise the result is enclosed in "/", whatever the
// separator: "a", "b" and "c" with '.' give "/a.b.c/", and an empty list gives "/".
void CStringUtil::MergeEx(oxa::BasicString& out, char separator, const StringList& list)
{
    if (list.size() == 1) {
        out = list.front();
        return;
    }
    out.assign(1, '/');
    for (size_t i = 0; i < list.size(); ++i) {
        out += list[i];
        out += i + 1 < list.size() ? separator : '/';
    }
}

// ---------------------------------------------------------------- editing

oxa::BasicString CStringUtil::Trim(const oxa::BasicString& text)
{
    // Only spaces are trimmed; tabs and line ends stay. Text made up of spaces alone has no first
    // character to keep and returns empty below.
    const size_t first = text.find_first_not_of(' ');
    if (first == oxa::BasicString::npos)
        return oxa::BasicString();
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

oxa::BasicString CStringUtil::Replace(const oxa::BasicString& text, const oxa::BasicString& find,
                                      const oxa::BasicString& replacement)
{
    oxa::BasicString result(text);
    // An empty pattern would be found at every position, and the loop below might never end.
    if (find.empty())
        return result;
    size_t position = 0;
    while ((position = result.find(find, position)) != oxa::BasicString::npos) {
        result.replace(position, find.size(), replacement);
        // Stepping over the inserted text keeps it from being searched again, so replacing "a"
        // with "aa" in "ba" gives "baa" and stops.
        position += replacement.size();
    }
    return result;
}

// Replaces the first occurrence only: "a-b-c" with "-" replaced by "+" gives "a+b-c". A null or
// empty pattern copies the text unchanged, and null text or replacement counts as empty.
void CStringUtil::Replace(const char* text, char* destination, const char* find, const char* replacement,
                          uint32_t size)
{
    if (!destination || size == 0)
        return;
    const std::string_view source(text ? text : "");
    const std::string_view pattern(find ? find : "");
    const size_t found = pattern.empty() ? std::string_view::npos : source.find(pattern);
    if (found == std::string_view::npos) {
        CopyOut(source, destination, size);
        return;
    }
    // The result is assembled in full first, so that only the finished text is cut to the
    // destination's size.
    oxa::BasicString result(source.substr(0, found));
    result += replacement ? replacement : "";
    result.append(source.substr(found + pattern.size()));
    CopyOut(std::string_view(result.data(), result.size()), destination, size);
}

oxa::BasicString CStringUtil::ToLowerCase(const oxa::BasicString& text)
{
    return MapCase(text, &LowerChar);
}

oxa::BasicString CStringUtil::ToUpperCase(const oxa::BasicString& text)
{
    return MapCase(text, &UpperChar);
}

// ------------------------------------------------------ native parsers

int8_t CStringUtilNative::ToS8(const char* text) { return static_cast<int8_t>(ParseSigned(text)); }
// These return by value what ToType stores, with the same narrowing: "-1" as uint8_t is 255.
uint8_t CStringUtilNative::ToU8(const char* text) { return static_cast<uint8_t>(ParseSigned(text)); }
int16_t CStringUtilNative::ToS16(const char* text) { return static_cast<int16_t>(ParseSigned(text)); }
uint16_t CStringUtilNative::ToU16(const char* text) { return static_cast<uint16_t>(ParseSigned(text)); }
int32_t CStringUtilNative::ToS32(const char* text) { return static_cast<int32_t>(ParseSigned(text)); }
uint32_t CStringUtilNative::ToU32(const char* text) { return static_cast<uint32_t>(ParseSigned(text)); }
int64_t CStringUtilNative::ToS64(const char* text) { return ParseSigned(text); }
uint64_t CStringUtilNative::ToU64(const char* text) { return ParseUnsigned(text); }
float CStringUtilNative::ToF32(const char* text) { return static_cast<float>(ParseDouble(text)); }
double CStringUtilNative::ToF64(const char* text) { return ParseDouble(text); }

bool CStringUtilNative::ToBool(const char* text)
{
    bool value = true;
    CStringUtil::ToType(text, value);
    return value;
}

} // namespace ozm_base

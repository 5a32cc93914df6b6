#pragma once

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace oxa {
class Vector2;
class Vector3;
class Vector4;
class Quaternion;
} // namespace oxa

namespace ozm_base {

using StringList = oxa::Vector<oxa::BasicString>;

// Conversions of the game's value types to and from text, and the small text
// operations of the framework, the init files and the bundle tools. Numbers
// are always read and written with "." as the decimal separator and without
// digit grouping, whatever the user's locale; the process locale is never
// touched.
class CStringUtil {
public:
    static const char* const ms_U8FormatDec;
    static const char* const ms_S8FormatDec;
    static const char* const ms_U16FormatDec;
    static const char* const ms_S16FormatDec;
    static const char* const ms_U32FormatDec;
    static const char* const ms_S32FormatDec;
    static const char* const ms_U64FormatDec;
    static const char* const ms_S64FormatDec;
    static const char* const ms_F32Format;
    static const char* const ms_F64Format;
    static const char* const ms_U32FormatHexa;
    static const char* const ms_BoolFormat;
    static const char* const ms_BoolTrue;
    static const char* const ms_BoolFalse;
    static const char* const ms_Vector2Format;
    static const char* const ms_Vector3Format;
    static const char* const ms_Vector4Format;

    // Parsing. Integers read as a decimal number after optional blanks and a
    // sign, stopping at the first other character (0 without digits), and
    // keep the low bits of the target's width; floats read as strtod in the
    // C locale; bool is false exactly for "false".
    static void ToType(const char* text, uint8_t& value);
    static void ToType(const char* text, int8_t& value);
    static void ToType(const char* text, uint16_t& value);
    static void ToType(const char* text, int16_t& value);
    static void ToType(const char* text, uint32_t& value);
    static void ToType(const char* text, int32_t& value);
    static void ToType(const char* text, uint64_t& value);
    static void ToType(const char* text, int64_t& value);
    static void ToType(const char* text, float& value);
    static void ToType(const char* text, double& value);
    static void ToType(const char* text, bool& value);
    static void ToType(const char* text, oxa::BasicString& value);
    // Vectors read their fields separated by ","; missing fields read as 0.
    static void ToType(const char* text, oxa::Vector2& value);
    static void ToType(const char* text, oxa::Vector3& value);
    static void ToType(const char* text, oxa::Vector4& value);
    static void ToType(const char* text, oxa::Quaternion& value);
    // "0x" and up to eight hexadecimal digits; anything else leaves `value`.
    static void ToTypeHexa(const char* text, uint32_t& value);

    // Formatting into a caller's buffer of `size` bytes, cut to fit and
    // always terminated (when size is at least 1).
    static void ToString(uint8_t value, char* buffer, uint32_t size);
    static void ToString(int8_t value, char* buffer, uint32_t size);
    static void ToString(uint16_t value, char* buffer, uint32_t size);
    static void ToString(int16_t value, char* buffer, uint32_t size);
    static void ToString(uint32_t value, char* buffer, uint32_t size);
    static void ToString(int32_t value, char* buffer, uint32_t size);
    static void ToString(uint64_t value, char* buffer, uint32_t size);
    static void ToString(int64_t value, char* buffer, uint32_t size);
    static void ToString(float value, char* buffer, uint32_t size);
    static void ToString(double value, char* buffer, uint32_t size);
    static void ToString(bool value, char* buffer, uint32_t size);
    static void ToString(const oxa::Vector2& value, char* buffer, uint32_t size);
    static void ToString(const oxa::Vector3& value, char* buffer, uint32_t size);
    static void ToString(const oxa::Vector4& value, char* buffer, uint32_t size);
    static void ToString(const oxa::Quaternion& value, char* buffer, uint32_t size);
    static void ToString(const oxa::BasicString& value, char* buffer, uint32_t size);
    static void ToString(const char* text, oxa::BasicString& value);
    static void ToStringHexa(uint32_t value, char* buffer, uint32_t size);

    // One 16-bit unit per byte (bytes above 127 widen without sign, as
    // Latin-1); at most count - 1 units, then a terminator.
    static void ToWString(const char* text, char16_t* buffer, uint32_t count);
    static void ToWString(const oxa::BasicString& text, char16_t* buffer, uint32_t count);

    // Buffers from the general allocator; free them through their owner.
    static char* Allocate(uint32_t length); // length + 1 bytes
    static char* Clone(const char* text);
    static void Free(char* buffer);

    // The index of the first `ch`, 0 when it does not occur.
    static uint8_t IndexOf(const char* text, char ch);
    // As above from `start`, the answer counted from `start`.
    static uint8_t IndexOf(const char* text, char ch, uint8_t start);
    // The absolute index, or oxa::BasicString::npos.
    static uint32_t IndexOf(const oxa::BasicString& text, char ch, uint32_t start);
    static bool StartsWith(const char* text, const char* prefix);
    static bool StartsWith(const oxa::BasicString& text, const oxa::BasicString& prefix);
    static bool EndsWith(const oxa::BasicString& text, const oxa::BasicString& suffix);

    // Field `index` of `text` in a new buffer (see the source for the exact
    // walk), or null when a field before it ends the text.
    static void Split(const char* text, char separator, uint8_t index, char*& out);
    // Every field, empty ones and the last one included.
    static void Split(const oxa::BasicString& text, char separator, StringList& list);
    // The non-empty fields that a separator ends.
    static void SplitEx(const char* text, char separator, StringList& list);
    // As SplitEx, plus the text after the last separator when not empty.
    static void SplitEx2(const char* text, char separator, StringList& list);

    static void Merge(const StringList& list, oxa::BasicString& out);
    // Each element followed by the separator, the last one too.
    static void Merge(const StringList& list, const oxa::BasicString& separator, oxa::BasicString& out);
    // One element alone; otherwise "/" + elements joined by the separator +
    // "/". An empty list gives "/".
    static void MergeEx(oxa::BasicString& out, char separator, const StringList& list);

    static oxa::BasicString Trim(const oxa::BasicString& text);
    // Every occurrence, left to right, each search continuing after the
    // replacement; an empty `find` changes nothing.
    static oxa::BasicString Replace(const oxa::BasicString& text, const oxa::BasicString& find,
                                    const oxa::BasicString& replacement);
    // The first occurrence only, into `destination` of `size` bytes (cut to
    // fit, terminated).
    static void Replace(const char* text, char* destination, const char* find, const char* replacement,
                        uint32_t size);
    static oxa::BasicString ToLowerCase(const oxa::BasicString& text);
    static oxa::BasicString ToUpperCase(const oxa::BasicString& text);
};

// Parsers that return the value, and a formatter with a caller's format.
class CStringUtilNative {
public:
    static int8_t ToS8(const char* text);
    static uint8_t ToU8(const char* text);
    static int16_t ToS16(const char* text);
    static uint16_t ToU16(const char* text);
    static int32_t ToS32(const char* text);
    static uint32_t ToU32(const char* text);
    static int64_t ToS64(const char* text);
    static uint64_t ToU64(const char* text);
    static float ToF32(const char* text);
    static double ToF64(const char* text);
    static bool ToBool(const char* text);

    // x, y and z as doubles through a printf format (C numeric conventions).
    static void ToStringWithFormat(const oxa::Vector3& value, const char* format, char* buffer, uint32_t size);
};

} // namespace ozm_base

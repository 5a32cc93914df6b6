/*
 * Reads and writes vectors and quaternions as comma-separated text. The public overloads move the
 * members to or from a plain float array, and ReadComponents and WriteComponents do the work for
 * two, three or four values. Parsing and fixed formatting use the C conventions, because a decimal
 * comma would clash with the separator.
 */
#include <ozm_base/CStringUtil.h>

#include "CLocale.h"

#include <base/Quaternion.h>
#include <base/Vector2.h>
#include <base/Vector3.h>
#include <base/Vector4.h>

#include <charconv>
#include <cstdio>
#include <cstring>

namespace ozm_base {

namespace {

// Reads up to `count` fields separated by "," (empty fields kept) into
// `components`; a missing field reads as 0.
void ReadComponents(const char* text, float* components, uint32_t count)
{
    StringList fields;
    // Empty fields keep their position, so "1,,3" reads as 1, 0, 3. Fields beyond count are
    // ignored.
    CStringUtil::Split(oxa::BasicString(text ? text : ""), ',', fields);
    for (uint32_t i = 0; i < count; ++i)
        components[i] = i < fields.size() ? CStringUtilNative::ToF32(fields[i].c_str()) : 0.0f;
}

// "%3.2f" per component, joined by ",".
void WriteComponents(const float* components, uint32_t count, char* buffer, uint32_t size)
{
    oxa::BasicString text;
    for (uint32_t i = 0; i < count; ++i) {
        // The largest float has 39 digits before the point, so with a sign and two decimals it
        // fits easily.
        char number[64];
        // The minimum width of 3 in the format needs no code, since even "0.00" has four
        // characters.
        const auto result = std::to_chars(number, number + sizeof(number), static_cast<double>(components[i]),
                                          std::chars_format::fixed, 2);
        if (i)
            text += ',';
        text.append(number, result.ptr);
    }
    CStringUtil::ToString(text, buffer, size);
}

// The four components x, y, z and w of a vector or a quaternion.
template <class XYZW>
void ReadXYZW(const char* text, XYZW& value)
{
    float c[4];
    ReadComponents(text, c, 4);
    value.x = c[0];
    value.y = c[1];
    value.z = c[2];
    value.w = c[3];
}

// The array fixes the order x, y, z, w, which has to match ReadXYZW for text to read back into the
// same members.
template <class XYZW>
void WriteXYZW(const XYZW& value, char* buffer, uint32_t size)
{
    const float c[] = {value.x, value.y, value.z, value.w};
    WriteComponents(c, 4, buffer, size);
}

} // namespace

void CStringUtil::ToType(const char* text, oxa::Vector2& value)
{
    float c[2];
    ReadComponents(text, c, 2);
    value.x = c[0];
    value.y = c[1];
}

void CStringUtil::ToType(const char* text, oxa::Vector3& value)
{
    float c[3];
    ReadComponents(text, c, 3);
    value.x = c[0];
    value.y = c[1];
    value.z = c[2];
}

void CStringUtil::ToType(const char* text, oxa::Vector4& value)
{
    ReadXYZW(text, value);
}

// The four numbers are stored as read, without normalising the quaternion.
void CStringUtil::ToType(const char* text, oxa::Quaternion& value)
{
    ReadXYZW(text, value);
}

void CStringUtil::ToString(const oxa::Vector2& value, char* buffer, uint32_t size)
{
    const float c[] = {value.x, value.y};
    WriteComponents(c, 2, buffer, size);
}

void CStringUtil::ToString(const oxa::Vector3& value, char* buffer, uint32_t size)
{
    const float c[] = {value.x, value.y, value.z};
    WriteComponents(c, 3, buffer, size);
}

void CStringUtil::ToString(const oxa::Vector4& value, char* buffer, uint32_t size)
{
    WriteXYZW(value, buffer, size);
}

void CStringUtil::ToString(const oxa::Quaternion& value, char* buffer, uint32_t size)
{
    WriteXYZW(value, buffer, size);
}

void CStringUtilNative::ToStringWithFormat(const oxa::Vector3& value, const char* format, char* buffer,
                                           uint32_t size)
{
    if (!buffer || size == 0)
        return;
    // The format comes from the caller and may print a decimal point, so the locale must be
    // switched before snprintf runs. The format has to consume three doubles at most, in the order
    // x, y, z.
    ScopedCLocale c;
    std::snprintf(buffer, size, format, static_cast<double>(value.x), static_cast<double>(value.y),
                  static_cast<double>(value.z));
}

} // namespace ozm_base

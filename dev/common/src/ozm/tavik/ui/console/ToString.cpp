/*
 * Turns values of the basic, vector and resource types into text, with one overload per type
 * writing into the caller's string. The numeric ones go through Format, while strings are assigned
 * directly and a resource writes its own text.
 */
#include <ozm_tavik/ToString.h>

#include <ozm_tavik/Resource.h>

#include <base/Quaternion.h>
#include <base/Vector2.h>
#include <base/Vector3.h>
#include <base/Vector4.h>

#include <cstdio>

namespace tavik {
namespace {

// Formats into a fixed buffer: snprintf ends the text with a zero and cuts it at 511 characters.
// The values must match the format exactly, which is why the callers cast small integers to int
// and floats to double.
template <class... Values>
void Format(oxa::BasicString& out, const char* format, Values... values)
{
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    out = text;
}

} // namespace

void ToString::ToTypeString(oxa::BasicString& out, bool value)
{
    out = value ? "true" : "false";
}

void ToString::ToTypeString(oxa::BasicString& out, int8_t value)
{
    Format(out, "%d", static_cast<int>(value));
}

void ToString::ToTypeString(oxa::BasicString& out, uint8_t value)
{
    Format(out, "%d", static_cast<int>(value));
}

void ToString::ToTypeString(oxa::BasicString& out, int16_t value)
{
    Format(out, "%d", static_cast<int>(value));
}

void ToString::ToTypeString(oxa::BasicString& out, uint16_t value)
{
    Format(out, "%d", static_cast<int>(value));
}

void ToString::ToTypeString(oxa::BasicString& out, int32_t value)
{
    Format(out, "%d", static_cast<int>(value));
}

void ToString::ToTypeString(oxa::BasicString& out, uint32_t value)
{
    Format(out, "%d", static_cast<int>(static_cast<int32_t>(value)));
}

void ToString::ToTypeString(oxa::BasicString& out, float value)
{
    Format(out, "%f", static_cast<double>(value));
}

void ToString::ToTypeString(oxa::BasicString& out, double value)
{
    Format(out, "%f", value);
}

void ToString::ToTypeString(oxa::BasicString& out, const oxa::Vector2& value)
{
    Format(out, "%f, %f", static_cast<double>(value.x), static_cast<double>(value.y));
}

// Components are joined by a comma and a space with six decimals each: (1, 2.5, 0) gives
// "1.000000, 2.500000, 0.000000".
void ToString::ToTypeString(oxa::BasicString& out, const oxa::Vector3& value)
{
    Format(out, "%f, %f, %f", static_cast<double>(value.x), static_cast<double>(value.y),
           static_cast<double>(value.z));
}

void ToString::ToTypeString(oxa::BasicString& out, const oxa::Vector4& value)
{
    Format(out, "%f, %f, %f, %f", static_cast<double>(value.x), static_cast<double>(value.y),
           static_cast<double>(value.z), static_cast<double>(value.w));
}

void ToString::ToTypeString(oxa::BasicString& out, const oxa::BasicString& value)
{
    out = value;
}

void ToString::ToTypeString(oxa::BasicString& out, const char* value)
{
    out = value ? value : "";
}

// A null resource leaves the string as it was, whereas a null C string above empties it.
void ToString::ToTypeString(oxa::BasicString& out, Resource* value)
{
    if (value)
        value->ToString(out);
}

// Writes nothing: the caller's string keeps its former content.
void ToString::ToTypeString(oxa::BasicString&, const oxa::Quaternion&) {}

} // namespace tavik

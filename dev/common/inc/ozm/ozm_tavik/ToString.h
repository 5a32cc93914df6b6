#pragma once

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace oxa {
class Quaternion;
class Vector2;
class Vector3;
class Vector4;
} // namespace oxa

namespace tavik {

class Resource;

// The console's text of a value: each form replaces `out` with it, except
// a resource's, which appends the resource's own description.
class ToString {
public:
    static void ToTypeString(oxa::BasicString& out, bool value);
    static void ToTypeString(oxa::BasicString& out, int8_t value);
    static void ToTypeString(oxa::BasicString& out, uint8_t value);
    static void ToTypeString(oxa::BasicString& out, int16_t value);
    static void ToTypeString(oxa::BasicString& out, uint16_t value);
    static void ToTypeString(oxa::BasicString& out, int32_t value);
    // Shown as signed, as the other integers.
    static void ToTypeString(oxa::BasicString& out, uint32_t value);
    static void ToTypeString(oxa::BasicString& out, float value);
    static void ToTypeString(oxa::BasicString& out, double value);
    static void ToTypeString(oxa::BasicString& out, const oxa::Vector2& value);
    static void ToTypeString(oxa::BasicString& out, const oxa::Vector3& value);
    static void ToTypeString(oxa::BasicString& out, const oxa::Vector4& value);
    static void ToTypeString(oxa::BasicString& out, const oxa::BasicString& value);
    static void ToTypeString(oxa::BasicString& out, const char* value);
    static void ToTypeString(oxa::BasicString& out, Resource* value);
    // A rotation has no text: `out` is left as it is.
    static void ToTypeString(oxa::BasicString& out, const oxa::Quaternion& value);
};

} // namespace tavik

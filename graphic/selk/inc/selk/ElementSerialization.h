#pragma once

// How one channel element is written to or read from a serializer: the same
// sequence of calls in both directions.

#include <selk/ParticleElements.h>

#include <base/Quaternion.h>
#include <base/Serializer.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstdint>

namespace selk {

inline void SerializeElement(oxa::Serializer& serializer, float& value)
{
    serializer.Serialize(value);
}

inline void SerializeElement(oxa::Serializer& serializer, uint8_t& value)
{
    serializer.Serialize(value);
}

inline void SerializeElement(oxa::Serializer& serializer, uint32_t& value)
{
    serializer.Serialize(value);
}

// A block of values: Begin, each value, End.
template <class... Values>
void SerializeGroup(oxa::Serializer& serializer, Values&... values)
{
    serializer.Begin();
    (serializer.Serialize(values), ...);
    serializer.End();
}

inline void SerializeElement(oxa::Serializer& serializer, oxa::Vector2& value)
{
    SerializeGroup(serializer, value.x, value.y);
}

inline void SerializeElement(oxa::Serializer& serializer, oxa::Vector3& value)
{
    SerializeGroup(serializer, value.x, value.y, value.z);
}

// The components in stored order.
inline void SerializeElement(oxa::Serializer& serializer, oxa::Quaternion& value)
{
    SerializeGroup(serializer, value.x, value.y, value.z, value.w);
}

inline void SerializeElement(oxa::Serializer& serializer, ColorRGBA& value)
{
    SerializeGroup(serializer, value.r, value.g, value.b, value.a);
}

// A colour read back counts as changed.
inline void SerializeElement(oxa::Serializer& serializer, ColorRGBAF& value)
{
    SerializeGroup(serializer, value.r, value.g, value.b, value.a);
    value.m_Modified = ColorRGBAF::kColorModified | ColorRGBAF::kAlphaModified;
}

inline void SerializeElement(oxa::Serializer& serializer, SpriteWidthHeight& value)
{
    SerializeGroup(serializer, value.m_Width, value.m_Height);
}

inline void SerializeElement(oxa::Serializer& serializer, SpritePendulumRotationData& value)
{
    SerializeGroup(serializer, value.m_Range, value.m_CycleTime, value.m_Time);
}

// The floats an element is made of, when its serialisation is those floats
// in their order in memory inside at most one block, and 0 for any other
// element: a channel of them may pass its elements as one array of floats
// where blocks write nothing (see oxa::Serializer::PassesBlocksFree).
template <class T>
inline constexpr uint32_t kPlainFloats = 0;
template <>
inline constexpr uint32_t kPlainFloats<float> = 1;
template <>
inline constexpr uint32_t kPlainFloats<oxa::Vector2> = 2;
template <>
inline constexpr uint32_t kPlainFloats<oxa::Vector3> = 3;
template <>
inline constexpr uint32_t kPlainFloats<oxa::Quaternion> = 4;
static_assert(sizeof(oxa::Vector2) == 2 * sizeof(float) && sizeof(oxa::Vector3) == 3 * sizeof(float) &&
              sizeof(oxa::Quaternion) == 4 * sizeof(float));

// Writes or reads `count` elements of `kPlainFloats<T>` floats each, packed
// from `first`, with the bytes the elements' own serialisation passes; false,
// having passed nothing, where that cannot be done as one array. A read
// passes the array only through a reader that consumes its stream in order,
// so that a file ending inside the array fails where the values' own reads
// would.
template <class T>
bool SerializePlainElements(oxa::Serializer& serializer, T* first, uint32_t count)
{
    constexpr uint32_t width = kPlainFloats<T>;
    if constexpr (width == 0) {
        return false;
    } else {
        if (!serializer.PassesBlocksFree() || (serializer.IsReading() && !serializer.ReadsStreamInOrder()) ||
            count == 0 || count > 0xFFFFFFFFu / width)
            return false;
        float* const floats = reinterpret_cast<float*>(first);
        const uint32_t total = count * width;
        // An array the stream passes only in part goes on value by value from
        // where it stopped, so that a failing write or read fails as the
        // values' own do.
        for (uint32_t done = serializer.Serialize(floats, total, sizeof(float)); done < total; ++done)
            serializer.Serialize(floats[done]);
        return true;
    }
}

// The axis is a block inside the orbit's block.
inline void SerializeElement(oxa::Serializer& serializer, OrbitalData& value)
{
    serializer.Begin();
    serializer.Serialize(value.m_Radius);
    serializer.Serialize(value.m_Speed);
    SerializeElement(serializer, value.m_Axis);
    serializer.Serialize(value.m_OrbitChangeTime);
    serializer.Serialize(value.m_ForceID);
    serializer.End();
}

} // namespace selk

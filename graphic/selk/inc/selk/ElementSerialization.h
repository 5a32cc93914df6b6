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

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

inline void SerializeElement(oxa::Serializer& serializer, oxa::Vector2& value)
{
    serializer.Begin();
    serializer.Serialize(value.x);
    serializer.Serialize(value.y);
    serializer.End();
}

inline void SerializeElement(oxa::Serializer& serializer, oxa::Vector3& value)
{
    serializer.Begin();
    serializer.Serialize(value.x);
    serializer.Serialize(value.y);
    serializer.Serialize(value.z);
    serializer.End();
}

inline void SerializeElement(oxa::Serializer& serializer, oxa::Quaternion& value)
{
    serializer.Begin();
    serializer.Serialize(value.x);
    serializer.Serialize(value.y);
    serializer.Serialize(value.z);
    serializer.Serialize(value.w);
    serializer.End();
}

inline void SerializeElement(oxa::Serializer& serializer, ColorRGBA& value)
{
    serializer.Begin();
    serializer.Serialize(value.r);
    serializer.Serialize(value.g);
    serializer.Serialize(value.b);
    serializer.Serialize(value.a);
    serializer.End();
}

// A colour read back counts as changed.
inline void SerializeElement(oxa::Serializer& serializer, ColorRGBAF& value)
{
    serializer.Begin();
    serializer.Serialize(value.r);
    serializer.Serialize(value.g);
    serializer.Serialize(value.b);
    serializer.Serialize(value.a);
    serializer.End();
    value.m_Modified = ColorRGBAF::kColorModified | ColorRGBAF::kAlphaModified;
}

inline void SerializeElement(oxa::Serializer& serializer, SpriteWidthHeight& value)
{
    serializer.Begin();
    serializer.Serialize(value.m_Width);
    serializer.Serialize(value.m_Height);
    serializer.End();
}

inline void SerializeElement(oxa::Serializer& serializer, SpritePendulumRotationData& value)
{
    serializer.Begin();
    serializer.Serialize(value.m_Range);
    serializer.Serialize(value.m_CycleTime);
    serializer.Serialize(value.m_Time);
    serializer.End();
}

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

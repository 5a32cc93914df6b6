#pragma once

#include <volm/CompressedQuaternion.h>
#include <volm/CompressedType.h>
#include <volm/GlobalsEditor.h>

#include <base/Quaternion.h>
#include <base/Serializer.h>
#include <base/Vector3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

// What the track templates do with a value of each type: how it is written
// into a key body, made relative to a reference, blended and compared.
namespace VOLM::TrackValue {

// Values within this of each other, component by component, are equal to
// key reduction.
inline constexpr float kEqualTolerance = 0.0001f;
// A time within this of a key's time takes that key's value.
inline constexpr float kKeyTimeTolerance = 0.001f;

// ---- key body fields -------------------------------------------------------
// Scalars stand alone; vectors, rotations and packed values sit in a block.

inline void SerializeField(oxa::Serializer& s, const char* label, float& value)
{
    s.Identify(label);
    s.Serialize(value);
}

inline void SerializeField(oxa::Serializer& s, const char* label, uint16_t& value)
{
    s.Identify(label);
    s.Serialize(value);
}

inline void SerializeField(oxa::Serializer& s, const char* label, uint32_t& value)
{
    s.Identify(label);
    s.Serialize(value);
}

inline void SerializeField(oxa::Serializer& s, const char* label, bool& value)
{
    s.Identify(label);
    s.Serialize(value);
}

inline void SerializeField(oxa::Serializer& s, const char* label, oxa::Vector3& value)
{
    s.Identify(label);
    s.Begin();
    s.Serialize(value.x);
    s.Serialize(value.y);
    s.Serialize(value.z);
    s.End();
}

inline void SerializeField(oxa::Serializer& s, const char* label, oxa::Quaternion& value)
{
    s.Identify(label);
    s.Begin();
    s.Serialize(value.x);
    s.Serialize(value.y);
    s.Serialize(value.z);
    s.Serialize(value.w);
    s.End();
}

// The floats a field of the type is, where its serialisation above passes
// exactly those floats in their order in memory; 0 for every other type.
template <class T>
inline constexpr uint32_t kFieldFloats = 0;
template <>
inline constexpr uint32_t kFieldFloats<float> = 1;
template <>
inline constexpr uint32_t kFieldFloats<oxa::Vector3> = 3;
template <>
inline constexpr uint32_t kFieldFloats<oxa::Quaternion> = 4;
static_assert(sizeof(oxa::Vector3) == 3 * sizeof(float) && sizeof(oxa::Quaternion) == 4 * sizeof(float));

template <class Converter>
void SerializeField(oxa::Serializer& s, const char* label, oxa::CompressedType<Converter, uint16_t, float>& value)
{
    s.Identify(label);
    s.Begin();
    s.Serialize(value.GetStored());
    s.End();
}

inline void SerializeField(oxa::Serializer& s, const char* label, oxa::CompressedQuaternionU32& value)
{
    s.Identify(label);
    s.Begin();
    s.Serialize(value.GetStored());
    s.End();
}

inline void SerializeField(oxa::Serializer& s, const char* label, oxa::CompressedQuaternion3U16& value)
{
    s.Identify(label);
    s.Begin();
    uint16_t* words = value.GetStored();
    s.Serialize(words[0]);
    s.Serialize(words[1]);
    s.Serialize(words[2]);
    s.End();
}

// A field kept packed that older files hold as a plain `Plain` value: with
// `plainInFile` (only ever on reading) the plain value is read and packed.
// Fields kept in the plain form itself are read as they are.
template <class Plain, class Stored>
void SerializeFieldOrPlain(oxa::Serializer& s, const char* label, Stored& stored, bool plainInFile)
{
    if constexpr (!std::is_same_v<Plain, Stored>) {
        if (plainInFile) {
            Plain plain{};
            SerializeField(s, label, plain);
            stored = plain;
            return;
        }
    }
    SerializeField(s, label, stored);
}

// The room to reserve for `count` records read from `s`: never more than the
// reader can still deliver, nor more than a first slice (4,096 records, or as
// many as fill 1 MiB when that is more); lists grow beyond that as records
// arrive. A list that fits in the slice is never moved while it is read.
inline uint32_t ReadReserve(const oxa::Serializer& s, uint32_t count, uint32_t bytesPerRecord)
{
    const uint32_t recordBytes = std::max<uint32_t>(bytesPerRecord, 1);
    const uint32_t firstSlice = std::max<uint32_t>(4096, (1u << 20) / recordBytes);
    const uint32_t deliverable = s.GetTextCapacity() / recordBytes;
    return std::min({count, deliverable, firstSlice});
}

// ---- values ----------------------------------------------------------------

// The value made relative to the reference `delta`.
inline uint16_t ApplyDelta(uint16_t value, uint16_t delta) { return static_cast<uint16_t>(value - delta); }
inline float ApplyDelta(float value, float delta) { return value - delta; }
inline oxa::Vector3 ApplyDelta(const oxa::Vector3& value, const oxa::Vector3& delta) { return value - delta; }
inline oxa::Quaternion ApplyDelta(const oxa::Quaternion& value, const oxa::Quaternion& delta)
{
    return GlobalsEditor::DeltaRotation(value, delta);
}

// The blend of the linear tracks: straight for scalars and vectors, along the
// shorter arc for rotations.
inline float Blend(float a, float b, float u) { return a + (b - a) * u; }
inline oxa::Vector3 Blend(const oxa::Vector3& a, const oxa::Vector3& b, float u)
{
    oxa::Vector3 out;
    return out.Lerp(a, b, u);
}
inline oxa::Quaternion Blend(const oxa::Quaternion& a, const oxa::Quaternion& b, float u)
{
    oxa::Quaternion out;
    GlobalsEditor::SlerpShortestArc(out, a, b, u);
    return out;
}

// Equal to key reduction: every component within kEqualTolerance (the four
// components of a rotation, not the rotations).
inline bool Equal(float a, float b) { return std::fabs(a - b) <= kEqualTolerance; }
inline bool Equal(const oxa::Vector3& a, const oxa::Vector3& b)
{
    return Equal(a.x, b.x) && Equal(a.y, b.y) && Equal(a.z, b.z);
}
inline bool Equal(const oxa::Quaternion& a, const oxa::Quaternion& b)
{
    return Equal(a.x, b.x) && Equal(a.y, b.y) && Equal(a.z, b.z) && Equal(a.w, b.w);
}

// One f32 component of a value.
inline float& Component(float& value, uint16_t) { return value; }
inline float& Component(oxa::Vector3& value, uint16_t component) { return value[component]; }
inline float& Component(oxa::Quaternion& value, uint16_t component) { return value[component]; }
inline const float& Component(const float& value, uint16_t) { return value; }
inline const float& Component(const oxa::Vector3& value, uint16_t component) { return value.GetArray()[component]; }
inline const float& Component(const oxa::Quaternion& value, uint16_t component) { return value.GetArray()[component]; }

} // namespace VOLM::TrackValue

/*
 * Stepped playback over a time-sorted key list: the base class finds the key, and the template
 * here reads its value, shifts every value by a reference or passes the keys through a serializer.
 * The concrete classes fix the value type and the stored forms of value and time, and return the
 * type code that identifies them in animation files. The compressed quaternion and real classes
 * can be built from their uncompressed counterpart.
 */
#pragma once

#include <volm/Keys.h>
#include <volm/TrackKeyed.h>

namespace VOLM {

// A stepped track: each key's value holds until the next key.
template <class T, class StoredT = T, class TimeT = float>
class TrackSimple : public TrackKeyed<T, KeySimple<T, StoredT, TimeT>> {
    using Base = TrackKeyed<T, KeySimple<T, StoredT, TimeT>>;

public:
    using Key = KeySimple<T, StoredT, TimeT>;

    void ComputeValue(T& out, float time, uint16_t& keyHint) const override
    {
        size_t index;
        // False means `out` is already final: an end key's value, or untouched for a track without
        // keys. With float keys at 0, 1 and 2 s, time 1.5 gives index 1, and so does exactly 1.0.
        if (this->Locate(out, time, keyHint, index))
            out = this->m_Keys[index].GetValue();
    }

    void DeltaTrack(const T& delta) override
    {
        // Times are not touched, so the key order holds; a packed value is unpacked, changed and
        // packed again.
        for (Key& key : this->m_Keys)
            key.Value = TrackValue::ApplyDelta(key.GetValue(), delta);
    }

    void Serialize(oxa::Serializer& s) override
    {
        TrackNormal<T>::Serialize(s);
        // Files of version 15 and lower hold packed times as f32 seconds.
        const bool plainTime = s.IsReading() && s.GetVersion() <= 15;
        this->SerializeKeys(s, sizeof(TimeT) + sizeof(StoredT), [plainTime](oxa::Serializer& ks, Key& key) {
            // The flag is false when writing, so times go out in their stored form; version 15
            // reads f32 here, version 16 the stored form.
            TrackValue::SerializeFieldOrPlain<float>(ks, "Time", key.Time, plainTime);
            TrackValue::SerializeField(ks, "Value", key.Value);
        });
    }
};

class TrackSimple_U16 : public TrackSimple<uint16_t, uint16_t, CompressedTime> {
public:
    Type GetType() const override { return SIMPLE_U16; }
};

class TrackSimple_Real : public TrackSimple<float> {
public:
    Type GetType() const override { return SIMPLE_REAL; }
};

class TrackSimple_Vec3 : public TrackSimple<oxa::Vector3> {
public:
    Type GetType() const override { return SIMPLE_VEC3; }
};

class TrackSimple_Quat : public TrackSimple<oxa::Quaternion> {
public:
    Type GetType() const override { return SIMPLE_QUAT; }
};

class TrackSimple_QuatCompressedU32 : public TrackSimple<oxa::Quaternion, oxa::CompressedQuaternionU32> {
public:
    TrackSimple_QuatCompressedU32() = default;
    explicit TrackSimple_QuatCompressedU32(const TrackSimple_Quat& source) { ConvertFrom(source); }
    Type GetType() const override { return SIMPLE_QUAT_COMPRESSED_U32; }
};

class TrackSimple_QuatCompressed3U16
    : public TrackSimple<oxa::Quaternion, oxa::CompressedQuaternion3U16, CompressedTime> {
public:
    TrackSimple_QuatCompressed3U16() = default;
    // Packing may make neighbouring times equal; AddKey inserts after equal times, so such keys
    // keep the source's order.
    explicit TrackSimple_QuatCompressed3U16(const TrackSimple_Quat& source) { ConvertFrom(source); }
    Type GetType() const override { return SIMPLE_QUAT_COMPRESSED_3U16; }
};

class TrackSimple_RealCompressedU16 : public TrackSimple<float, CompressedReal, CompressedTime> {
public:
    TrackSimple_RealCompressedU16() = default;
    explicit TrackSimple_RealCompressedU16(const TrackSimple_Real& source) { ConvertFrom(source); }
    Type GetType() const override { return SIMPLE_REAL_COMPRESSED_U16; }
};

} // namespace VOLM

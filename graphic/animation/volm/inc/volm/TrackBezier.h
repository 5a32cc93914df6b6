#pragma once

#include <volm/GlobalsEditor.h>
#include <volm/Keys.h>
#include <volm/TrackKeyed.h>

#include <type_traits>

namespace VOLM {

// A track of cubic Bezier segments: inner control points from per-key
// tangents for scalars and vectors, a spherical quadrangle through per-key
// inner rotations for rotations. A FlatOut key holds its value up to the next
// key. Bezier tracks are never reduced.
template <class T, class StoredT, class TimeT, class Key>
class TrackBezier : public TrackKeyed<T, Key> {
    static constexpr bool kRotation = std::is_same_v<T, oxa::Quaternion>;
    static constexpr bool kPlain = std::is_same_v<T, StoredT> && std::is_same_v<TimeT, float>;

public:
    void ComputeValue(T& out, float time, uint16_t& keyHint) const override
    {
        const Key* segment = this->FindSegment(out, time, keyHint, [](const Key& k) { return k.FlatOut; });
        if (!segment)
            return;
        const Key& key = segment[0];
        const Key& next = segment[1];
        const float keyTime = key.GetTime();
        const float d = next.GetTime() - keyTime;
        const float u = (time - keyTime) / d;
        if constexpr (kRotation) {
            GlobalsEditor::Squad(out, key.GetValue(), key.GetDer(), next.GetDer(), next.GetValue(), u);
        } else {
            constexpr float kThird = 0.33333334f;
            const T p0 = key.GetValue();
            const T p1 = p0 + key.GetDerDst() * (d * kThird);
            const T p3 = next.GetValue();
            const T p2 = p3 + next.GetDerSrc() * (d * kThird);
            const float v = 1.0f - u;
            out = p0 * (v * v * v) + p1 * (3.0f * u * v * v) + p2 * (3.0f * u * u * v) + p3 * (u * u * u);
        }
    }

    // Tangents are kept; rotation tracks recompute their inner rotations.
    void DeltaTrack(const T& delta) override
    {
        for (Key& key : this->m_Keys)
            key.Value = TrackValue::ApplyDelta(key.GetValue(), delta);
        PostDeltaTrack();
    }

    virtual void PostDeltaTrack()
    {
        if constexpr (kRotation)
            ComputeDerivatives();
    }

    // The inner rotation of every key from its neighbours' values. Packed
    // tracks first make each rotation continue the previous one's sign.
    // (Rotation tracks only.)
    void ComputeDerivatives()
    {
        auto& keys = this->m_Keys;
        oxa::Quaternion previous;
        for (size_t i = 0; i < keys.size(); ++i) {
            if constexpr (!kPlain) {
                oxa::Quaternion value = keys[i].GetValue();
                if (i > 0 && value.Dot(previous) < 0.0f) {
                    value = -value;
                    keys[i].Value = value;
                }
                previous = value;
            }
            CompAB(i);
        }
    }

    void Serialize(oxa::Serializer& s) override
    {
        TrackNormal<T>::Serialize(s);
        // Files of version 16 and lower hold the older tangent fields.
        const bool oldTangents = s.IsReading() && s.GetVersion() <= 16;
        this->SerializeKeys(s, sizeof(Key), [oldTangents](oxa::Serializer& ks, Key& key) {
            TrackValue::SerializeField(ks, "Time", key.Time);
            TrackValue::SerializeField(ks, "Value", key.Value);
            if constexpr (kRotation) {
                if (oldTangents) {
                    // Two inner rotations, of which the first is the one kept.
                    oxa::Quaternion derSrc{};
                    oxa::Quaternion derDst{};
                    TrackValue::SerializeField(ks, "DerSrc", derSrc);
                    TrackValue::SerializeField(ks, "DerDst", derDst);
                    key.Der = derSrc;
                } else {
                    TrackValue::SerializeField(ks, "Der", key.Der);
                }
            } else {
                // Packed tangents were plain f32 in old files.
                TrackValue::SerializeFieldOrPlain<T>(ks, "DerSrc", key.DerSrc, oldTangents);
                TrackValue::SerializeFieldOrPlain<T>(ks, "DerDst", key.DerDst, oldTangents);
            }
            TrackValue::SerializeField(ks, "FlatOut", key.FlatOut);
        });
    }

private:
    // Der of key i = q Exp(-(LnDif(q, prev) + LnDif(q, next)) / 4), the
    // missing neighbour of an end key replaced by the other one.
    void CompAB(size_t i)
    {
        auto& keys = this->m_Keys;
        const size_t n = keys.size();
        const oxa::Quaternion q = keys[i].GetValue();
        oxa::Quaternion prev = q;
        oxa::Quaternion next = q;
        if (n > 1) {
            if (i > 0)
                prev = keys[i - 1].GetValue();
            if (i + 1 < n)
                next = keys[i + 1].GetValue();
            if (i == 0)
                prev = next;
            if (i + 1 == n)
                next = prev;
        }
        oxa::Quaternion t1;
        oxa::Quaternion t2;
        GlobalsEditor::LnDif(t1, q, prev);
        GlobalsEditor::LnDif(t2, q, next);
        oxa::Quaternion t = (t1 + t2) * -0.25f;
        oxa::Quaternion e;
        GlobalsEditor::Exp(e, t);
        keys[i].Der = q * e;
    }
};

class TrackBezier_Real : public TrackBezier<float, float, float, KeyBezier<float>> {
public:
    Type GetType() const override { return BEZIER_REAL; }
};

class TrackBezier_Vec3 : public TrackBezier<oxa::Vector3, oxa::Vector3, float, KeyBezier<oxa::Vector3>> {
public:
    Type GetType() const override { return BEZIER_VEC3; }
};

class TrackBezier_Quat : public TrackBezier<oxa::Quaternion, oxa::Quaternion, float, KeyBezier_Q<>> {
public:
    Type GetType() const override { return BEZIER_QUAT; }
};

class TrackBezier_QuatCompressedU32
    : public TrackBezier<oxa::Quaternion, oxa::CompressedQuaternionU32, float,
                         KeyBezier_Q<oxa::CompressedQuaternionU32>> {
public:
    TrackBezier_QuatCompressedU32() = default;
    explicit TrackBezier_QuatCompressedU32(const TrackBezier_Quat& source) { ConvertFrom(source); }
    Type GetType() const override { return BEZIER_QUAT_COMPRESSED_U32; }
};

class TrackBezier_QuatCompressed3U16
    : public TrackBezier<oxa::Quaternion, oxa::CompressedQuaternion3U16, CompressedTime,
                         KeyBezier_Q<oxa::CompressedQuaternion3U16, CompressedTime>> {
public:
    TrackBezier_QuatCompressed3U16() = default;
    explicit TrackBezier_QuatCompressed3U16(const TrackBezier_Quat& source) { ConvertFrom(source); }
    Type GetType() const override { return BEZIER_QUAT_COMPRESSED_3U16; }
};

class TrackBezier_RealCompressedU16
    : public TrackBezier<float, CompressedReal, CompressedTime, KeyBezier<float, CompressedReal, CompressedTime>> {
public:
    TrackBezier_RealCompressedU16() = default;
    explicit TrackBezier_RealCompressedU16(const TrackBezier_Real& source) { ConvertFrom(source); }
    Type GetType() const override { return BEZIER_REAL_COMPRESSED_U16; }
};

} // namespace VOLM

#pragma once

#include <volm/GlobalsEditor.h>
#include <volm/Keys.h>
#include <volm/TrackKeyed.h>

#include <cmath>
#include <type_traits>

namespace VOLM {

// A Kochanek-Bartels track: Hermite segments whose tangents follow each key's
// tension, continuity and bias, with ease at both ends of a segment. The
// tangents are stored in the keys; they are recomputed by DeltaTrack and
// ComputeDerivatives only. N is the number of f32 components of T.
template <class T, class Key, int N>
class TrackTCB : public TrackKeyed<T, Key> {
public:
    void ComputeValue(T& out, float time, uint16_t& keyHint) const override
    {
        if (const Key* key = this->FindSegment(out, time, keyHint))
            Interpolate(out, key, key + 1, time);
    }

    // The tangents of every key from the key values (scalars and vectors).
    virtual void ComputeDerivatives()
    {
        const size_t n = this->m_Keys.size();
        if (n < 2)
            return;
        if (n == 2) {
            Comp2KeyDeriv();
            return;
        }
        for (size_t i = 1; i + 1 < n; ++i)
            CompMiddleDeriv(i);
        CompFirstDeriv();
        CompLastDeriv();
    }

    // The Hermite segment from `key` to `next` at `time`, eased.
    virtual void Interpolate(T& out, const Key* key, const Key* next, float time) const
    {
        const float u = (time - key->Time) / (next->Time - key->Time);
        const float s = GlobalsEditor::Ease(u, key->EaseFrom, next->EaseTo);
        const float s2 = s * s;
        const float s3 = s2 * s;
        out = key->Value * (2.0f * s3 - 3.0f * s2 + 1.0f) + key->DerDst * (s3 - 2.0f * s2 + s) +
              next->Value * (3.0f * s2 - 2.0f * s3) + next->DerSrc * (s3 - s2);
    }

    // One f32 component of a key's value or tangents (0 to N - 1).
    virtual const float& GetValue(long key, uint16_t component) const
    {
        return TrackValue::Component(this->m_Keys[static_cast<size_t>(key)].Value, component);
    }
    virtual float& GetDerSrc(long key, uint16_t component)
    {
        return TrackValue::Component(this->m_Keys[static_cast<size_t>(key)].DerSrc, component);
    }
    virtual float& GetDerDst(long key, uint16_t component)
    {
        return TrackValue::Component(this->m_Keys[static_cast<size_t>(key)].DerDst, component);
    }

    void DeltaTrack(const T& delta) override
    {
        if (this->m_Keys.empty())
            return;
        for (Key& key : this->m_Keys)
            key.SetValue(TrackValue::ApplyDelta(key.Value, delta));
        PostDeltaTrack();
    }

    // Keeps the last two keys ahead of time 0 and the two ends of every run
    // of equal values (tangents unchanged); the duration is not used.
    void Optimize(float) override
    {
        if (this->m_Keys.size() < 2)
            return;
        typename TrackTCB::KeyList work;
        work.swap(this->m_Keys);
        auto& kept = this->m_Keys;
        size_t first = 0;
        while (first < work.size() && work[first].Time < 0.0f)
            ++first;
        for (size_t i = first >= 2 ? first - 2 : 0; i < first; ++i)
            kept.push_back(work[i]);
        for (size_t start = first; start < work.size();) {
            size_t end = start + 1;
            while (end < work.size() && TrackValue::Equal(work[end].Value, work[start].Value))
                ++end;
            const size_t length = end - start;
            for (size_t position = 0; position < length; ++position) {
                if (position < 2 || position + 2 >= length)
                    kept.push_back(work[start + position]);
            }
            start = end;
        }
        if (kept.empty()) {
            kept.push_back(work.front());
            kept.back().Time = 0.0f;
        }
    }

    void Serialize(oxa::Serializer& s) override
    {
        TrackNormal<T>::Serialize(s);
        this->SerializeKeys(s, sizeof(Key), [](oxa::Serializer& ks, Key& key) {
            TrackValue::SerializeField(ks, "Time", key.Time);
            TrackValue::SerializeField(ks, "Value", key.Value);
            TrackValue::SerializeField(ks, "Tens", key.Tens);
            TrackValue::SerializeField(ks, "Cont", key.Cont);
            TrackValue::SerializeField(ks, "Bias", key.Bias);
            TrackValue::SerializeField(ks, "EaseTo", key.EaseTo);
            TrackValue::SerializeField(ks, "EaseFrom", key.EaseFrom);
            TrackValue::SerializeField(ks, "DerSrc", key.DerSrc);
            TrackValue::SerializeField(ks, "DerDst", key.DerDst);
            if constexpr (std::is_same_v<Key, KeyTCB_Quat>) {
                TrackValue::SerializeField(ks, "Angle", key.Angle);
                TrackValue::SerializeField(ks, "Axis", key.Axis);
                if (ks.IsReading())
                    key.AxisAngleSet = false;
            }
        });
    }

protected:
    void PostDeltaTrack() { ComputeDerivatives(); }

private:
    void CompMiddleDeriv(size_t i)
    {
        auto& keys = this->m_Keys;
        Key& key = keys[i];
        const Key& prev = keys[i - 1];
        const Key& next = keys[i + 1];
        const float c = std::fabs(key.Cont);
        const float g = 1.0f / ((next.Time - prev.Time) * 0.5f);
        const float adjS = c + (1.0f - c) * g * (key.Time - prev.Time);
        const float adjD = c + (1.0f - c) * g * (next.Time - key.Time);
        const float a = 1.0f - key.Bias;
        const float b = 1.0f + key.Bias;
        const float p = (1.0f - key.Tens) * (1.0f + key.Cont) * 0.5f;
        const float q = (1.0f - key.Tens) * (1.0f - key.Cont) * 0.5f;
        const T out = next.Value - key.Value;
        const T in = key.Value - prev.Value;
        key.DerSrc = (out * (a * p) + in * (b * q)) * adjS;
        key.DerDst = (out * (a * q) + in * (b * p)) * adjD;
    }

    // The first key leaves along the second key's leaving tangent.
    void CompFirstDeriv()
    {
        auto& keys = this->m_Keys;
        keys[0].DerDst = ((keys[1].Value - keys[0].Value) * 3.0f - keys[1].DerDst) * ((1.0f - keys[0].Tens) * 0.5f);
    }

    // The last key arrives along the arriving tangent of the key before it.
    void CompLastDeriv()
    {
        auto& keys = this->m_Keys;
        const size_t n = keys.size();
        Key& last = keys[n - 1];
        const Key& before = keys[n - 2];
        last.DerSrc = ((last.Value - before.Value) * 3.0f - before.DerSrc) * ((1.0f - last.Tens) * 0.5f);
    }

    void Comp2KeyDeriv()
    {
        auto& keys = this->m_Keys;
        const T delta = keys[1].Value - keys[0].Value;
        keys[0].DerDst = delta * (1.0f - keys[0].Tens);
        keys[1].DerSrc = delta * (1.0f - keys[1].Tens);
    }
};

class TrackTCB_Real : public TrackTCB<float, KeyTCB<float>, 1> {
public:
    Type GetType() const override { return TCB_REAL; }
};

class TrackTCB_Vec3 : public TrackTCB<oxa::Vector3, KeyTCB<oxa::Vector3>, 3> {
public:
    Type GetType() const override { return TCB_VEC3; }
};

// The TCB rotation track: spherical quadrangle segments between inner
// rotations made from tension, continuity and bias, with segments of more
// than one turn spinning about the arriving key's axis.
class TrackTCB_Quat : public TrackTCB<oxa::Quaternion, KeyTCB_Quat, 4> {
public:
    Type GetType() const override { return TCB_QUAT; }

    // Readies each key's axis, angle and value, then its inner rotations.
    void ComputeDerivatives() override;
    void Interpolate(oxa::Quaternion& out, const KeyTCB_Quat* key, const KeyTCB_Quat* next,
                     float time) const override;

    const oxa::Vector3& GetAxis(long key) const { return m_Keys[static_cast<size_t>(key)].Axis; }
    float GetAngle(long key) const { return m_Keys[static_cast<size_t>(key)].Angle; }

private:
    void CompAB(long index);
    void MakeAngPositive(long index);
    void MakeAngLessThan180(long index);
    // The log of the step into key `index` when that step spins: its unit
    // axis scaled by a quarter turn.
    oxa::Quaternion SpinLog(long index) const;
};

} // namespace VOLM

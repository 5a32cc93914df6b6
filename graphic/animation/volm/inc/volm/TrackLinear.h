#pragma once

#include <volm/Keys.h>
#include <volm/TrackKeyed.h>
#include <volm/TrackValue.h>

#include <type_traits>

namespace VOLM {

// A track that blends neighbouring keys: straight for scalars and vectors,
// along the shorter arc for rotations.
template <class T, class StoredT = T, class TimeT = float>
class TrackLinear : public TrackKeyed<T, KeyLinear<T, StoredT, TimeT>> {
public:
    using Key = KeyLinear<T, StoredT, TimeT>;

    // A key of a float time and a value of floats is those floats, the time
    // first, as the body below passes them.
    static constexpr uint32_t kPlainFloats =
        std::is_same_v<TimeT, float> && TrackValue::kFieldFloats<StoredT> != 0 &&
                sizeof(Key) == sizeof(TimeT) + sizeof(StoredT)
            ? 1 + TrackValue::kFieldFloats<StoredT>
            : 0;

    void ComputeValue(T& out, float time, uint16_t& keyHint) const override
    {
        const Key* key = this->FindSegment(out, time, keyHint);
        if (!key)
            return;
        const Key& next = key[1];
        const float keyTime = key->GetTime();
        const float u = (time - keyTime) / (next.GetTime() - keyTime);
        out = TrackValue::Blend(key->GetValue(), next.GetValue(), u);
    }

    void DeltaTrack(const T& delta) override
    {
        for (Key& key : this->m_Keys)
            key.Value = TrackValue::ApplyDelta(key.GetValue(), delta);
    }

    // Drops the keys before the last one ahead of time 0 and after the first
    // one past the duration, shrinks runs of equal values to their two ends,
    // then drops every key that the last kept key and the key after it
    // predict.
    void Optimize(float duration) override
    {
        if (this->m_Keys.size() < 2)
            return;
        typename TrackLinear::KeyList work;
        work.swap(this->m_Keys);
        KeepTrimmedRuns(work, duration);
        DropPredictedKeys();
    }

    void Serialize(oxa::Serializer& s) override
    {
        TrackNormal<T>::Serialize(s);
        this->template SerializeKeys<kPlainFloats>(s, sizeof(TimeT) + sizeof(StoredT), [](oxa::Serializer& ks, Key& key) {
            TrackValue::SerializeField(ks, "Time", key.Time);
            TrackValue::SerializeField(ks, "Value", key.Value);
        });
    }

private:
    // The first pass of Optimize: from the work list into the track's list.
    void KeepTrimmedRuns(const typename TrackLinear::KeyList& work, float duration)
    {
        auto& kept = this->m_Keys;
        size_t prev = 0;
        T anchor{};
        bool started = false;
        bool open = true;
        for (size_t i = 0; i < work.size(); ++i) {
            const Key& key = work[i];
            if (!started) {
                if (key.GetTime() < 0.0f) {
                    prev = i;
                    continue;
                }
                kept.push_back(work[prev]);
                anchor = work[prev].GetValue();
                started = true;
            }
            if (i != prev) {
                if (!TrackValue::Equal(key.GetValue(), anchor)) {
                    if (!open)
                        kept.push_back(work[prev]);
                    kept.push_back(key);
                    anchor = key.GetValue();
                    open = true;
                } else {
                    open = false;
                }
            }
            if (key.GetTime() > duration) {
                if (!open)
                    kept.push_back(key);
                return;
            }
            prev = i;
        }
        if (!started)
            kept.push_back(work.back());
    }

    // The second pass of Optimize, over the keys the first one kept.
    void DropPredictedKeys()
    {
        if (this->m_Keys.size() < 3)
            return;
        typename TrackLinear::KeyList work;
        work.swap(this->m_Keys);
        auto& kept = this->m_Keys;
        kept.push_back(work.front());
        const Key* anchor = &work.front();
        for (size_t m = 1; m + 1 < work.size(); ++m) {
            const Key& key = work[m];
            const Key& next = work[m + 1];
            const float anchorTime = anchor->GetTime();
            const float u = (key.GetTime() - anchorTime) / (next.GetTime() - anchorTime);
            const T predicted = TrackValue::Blend(anchor->GetValue(), next.GetValue(), u);
            if (!TrackValue::Equal(predicted, key.GetValue())) {
                kept.push_back(key);
                anchor = &key;
            }
        }
        kept.push_back(work.back());
    }
};

class TrackLinear_Real : public TrackLinear<float> {
public:
    Type GetType() const override { return LINEAR_REAL; }
};

class TrackLinear_Vec3 : public TrackLinear<oxa::Vector3> {
public:
    Type GetType() const override { return LINEAR_VEC3; }
};

class TrackLinear_Quat : public TrackLinear<oxa::Quaternion> {
public:
    Type GetType() const override { return LINEAR_QUAT; }
};

class TrackLinear_QuatCompressedU32 : public TrackLinear<oxa::Quaternion, oxa::CompressedQuaternionU32> {
public:
    TrackLinear_QuatCompressedU32() = default;
    explicit TrackLinear_QuatCompressedU32(const TrackLinear_Quat& source) { ConvertFrom(source); }
    Type GetType() const override { return LINEAR_QUAT_COMPRESSED_U32; }
};

class TrackLinear_QuatCompressed3U16
    : public TrackLinear<oxa::Quaternion, oxa::CompressedQuaternion3U16, CompressedTime> {
public:
    TrackLinear_QuatCompressed3U16() = default;
    explicit TrackLinear_QuatCompressed3U16(const TrackLinear_Quat& source) { ConvertFrom(source); }
    Type GetType() const override { return LINEAR_QUAT_COMPRESSED_3U16; }
};

class TrackLinear_RealCompressedU16 : public TrackLinear<float, CompressedReal, CompressedTime> {
public:
    TrackLinear_RealCompressedU16() = default;
    explicit TrackLinear_RealCompressedU16(const TrackLinear_Real& source) { ConvertFrom(source); }
    Type GetType() const override { return LINEAR_REAL_COMPRESSED_U16; }
};

} // namespace VOLM

#pragma once

#include <volm/RenderTrack.h>
#include <volm/TrackNormal.h>
#include <volm/TransformElement.h>

#include <cstdint>

namespace VOLM {

class Layer;

// What a normal render track binds per layer and sub-layer: the track and
// the key hint it resumes its search from. A track of another value type
// than the element's binds as none.
template <class T>
struct RenderTrackNormalValues {
    const TrackNormal<T>* track = nullptr;
    uint16_t keyHint = 0;

    void Bind(Track* bound)
    {
        track = dynamic_cast<const TrackNormal<T>*>(bound);
        keyHint = 0;
    }
    void ResetHint() { keyHint = 0; }
    bool HasTrack() const { return track != nullptr; }
};

// Blends the layers' values of a u16, real, vector or rotation element:
// from the highest full-weight layer that is not delta (or from the rest
// value) upwards, delta layers adding to what lies below.
template <class T>
class RenderTrackNormal : public RenderTrackTempl<RenderTrackNormalValues<T>, TENormal<T>> {
    using Base = RenderTrackTempl<RenderTrackNormalValues<T>, TENormal<T>>;

public:
    explicit RenderTrackNormal(TENormal<T>* element) : Base(element), m_RestValue(element->GetValue()) {}

    bool Render(TransformInterface* ti, AnimationData* data, bool all, bool final, float step,
                bool allLayers) override;
    bool OnLayerEnded(TransformInterface* ti, AnimationData* data, bool final, float step) override;
    void OnLayerStarted(TransformInterface* ti, AnimationData* data) override;
    void CaptureRestValue() override { m_RestValue = this->TypedElement()->GetValue(); }

    // What the element takes where no full-weight layer gives it a value.
    const T& GetRestValue() const { return m_RestValue; }

private:
    using Row = typename Base::Row;

    // The value layer `index` gives the element.
    T LayerValue(uint16_t index, const Layer& layer, Row& row) const;

    T m_RestValue;
};

class RenderTrackNormal_U16 : public RenderTrackNormal<uint16_t> {
public:
    explicit RenderTrackNormal_U16(TENormal_U16* element) : RenderTrackNormal(element) {}
};

class RenderTrackNormal_Real : public RenderTrackNormal<float> {
public:
    explicit RenderTrackNormal_Real(TENormal_Real* element) : RenderTrackNormal(element) {}
};

class RenderTrackNormal_Vec3 : public RenderTrackNormal<oxa::Vector3> {
public:
    explicit RenderTrackNormal_Vec3(TENormal_Vec3* element) : RenderTrackNormal(element) {}
};

class RenderTrackNormal_Quat : public RenderTrackNormal<oxa::Quaternion> {
public:
    explicit RenderTrackNormal_Quat(TENormal_Quat* element) : RenderTrackNormal(element) {}
};

extern template class RenderTrackNormal<uint16_t>;
extern template class RenderTrackNormal<float>;
extern template class RenderTrackNormal<oxa::Vector3>;
extern template class RenderTrackNormal<oxa::Quaternion>;

} // namespace VOLM

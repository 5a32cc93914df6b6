#pragma once

#include <volm/DisplacementMath.h>
#include <volm/TrackDisplacement.h>
#include <volm/TrackNormal.h>
#include <volm/TrackValue.h>
#include <volm/TransformElement.h>

#include <cstdint>

namespace VOLM {

namespace LinkedPose {

// The value captured between the two value slots of a mixer layer: a switch
// flips at the half, the rest blend.
inline uint16_t Blend(uint16_t a, uint16_t b, float r) { return r >= 0.5f ? b : a; }
template <class T>
T Blend(const T& a, const T& b, float r)
{
    return TrackValue::Blend(a, b, r);
}
inline Displacement Blend(const Displacement& a, const Displacement& b, float r)
{
    return DisplacementMath::Interpolate(a, b, r);
}

// The neutral value a linked-pose track holds before its first capture.
template <class T>
T Neutral()
{
    return T{};
}
template <>
inline oxa::Vector3 Neutral<oxa::Vector3>()
{
    return oxa::Vector3(0.0f, 0.0f, 0.0f);
}
template <>
inline oxa::Quaternion Neutral<oxa::Quaternion>()
{
    return oxa::Quaternion::Identity;
}

} // namespace LinkedPose

// A track that freezes what an element's value slots held: each mixer layer
// owns the slots 2 x layer and 2 x layer + 1. It yields the captured value at
// every time. An element without such a slot gives its current value.
template <class T>
class LinkedPoseTrack : public TrackNormal<T> {
public:
    explicit LinkedPoseTrack(const TENormal<T>* element) : m_Element(element) {}

    Track::Type GetType() const override { return Track::LINKED_POSE; }
    void UpdateValue(uint8_t layer, uint8_t slot) override { m_Value = m_Element->GetLayerValue(Slot(layer, slot)); }
    void UpdateValue(uint8_t layer, float ratio) override
    {
        m_Value = LinkedPose::Blend(m_Element->GetLayerValue(Slot(layer, 0)),
                                    m_Element->GetLayerValue(Slot(layer, 1)), ratio);
    }
    void ComputeValue(T& out, float, uint16_t&) const override { out = m_Value; }

    const TENormal<T>* GetElement() const { return m_Element; }

private:
    static uint16_t Slot(uint8_t layer, uint8_t slot) { return static_cast<uint16_t>(2 * layer + slot); }

    const TENormal<T>* m_Element;
    T m_Value = LinkedPose::Neutral<T>();
};

using LinkedPoseTrack_U16 = LinkedPoseTrack<uint16_t>;
using LinkedPoseTrack_Real = LinkedPoseTrack<float>;
using LinkedPoseTrack_Quat = LinkedPoseTrack<oxa::Quaternion>;

// The root-motion form: a displacement track without sub-tracks that yields
// the captured displacement.
class LinkedPoseTrack_Disp : public TrackDisplacement {
public:
    explicit LinkedPoseTrack_Disp(const TENormal_Displacement* element) : m_Element(element) {}

    Type GetType() const override { return LINKED_POSE; }
    void UpdateValue(uint8_t layer, uint8_t slot) override { m_Value = m_Element->GetLayerValue(Slot(layer, slot)); }
    void UpdateValue(uint8_t layer, float ratio) override
    {
        m_Value = LinkedPose::Blend(m_Element->GetLayerValue(Slot(layer, 0)),
                                    m_Element->GetLayerValue(Slot(layer, 1)), ratio);
    }
    void ComputeValue(Displacement& out, float, uint16_t&, uint16_t&) const override { out = m_Value; }

    const TENormal_Displacement* GetElement() const { return m_Element; }

private:
    static uint16_t Slot(uint8_t layer, uint8_t slot) { return static_cast<uint16_t>(2 * layer + slot); }

    const TENormal_Displacement* m_Element;
    Displacement m_Value = DisplacementMath::Identity();
};

} // namespace VOLM

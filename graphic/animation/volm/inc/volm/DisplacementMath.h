#pragma once

#include <volm/TrackDisplacement.h>
#include <volm/TrackValue.h>

namespace VOLM::DisplacementMath {

// No motion: zero position, identity rotation.
inline Displacement Identity() { return Displacement{oxa::Vector3(0.0f, 0.0f, 0.0f), oxa::Quaternion::Identity}; }

// v rotated by the unit quaternion q.
inline oxa::Vector3 Rotate(const oxa::Vector3& v, const oxa::Quaternion& q)
{
    const oxa::Vector3 axis(q.x, q.y, q.z);
    const oxa::Vector3 cross = oxa::CrossProduct(axis, v);
    return (v * (q.w * q.w - 0.5f) + axis * axis.Dot(v) + cross * q.w) * 2.0f;
}

// The motion from `previous` to `current`, expressed in the frame of
// `previous`.
inline Displacement Differential(const Displacement& previous, const Displacement& current)
{
    oxa::Quaternion inverse = previous.rotation;
    inverse.Inverse();
    Displacement out;
    out.rotation = inverse * current.rotation;
    out.position = Rotate(current.position, inverse) - Rotate(previous.position, inverse);
    return out;
}

// Straight for the position, along the shorter arc for the rotation.
inline Displacement Interpolate(const Displacement& a, const Displacement& b, float t)
{
    return Displacement{TrackValue::Blend(a.position, b.position, t), TrackValue::Blend(a.rotation, b.rotation, t)};
}

} // namespace VOLM::DisplacementMath

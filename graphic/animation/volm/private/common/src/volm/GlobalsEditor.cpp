/*
 * Supplies the quaternion and scalar arithmetic behind animation curves. Logarithm and exponential
 * convert between rotations and vectors, the interpolators build on Slerp or take the shorter arc,
 * and the axis-angle pair serves DeltaRotation. The remaining helpers fold a value down by whole
 * steps and shape a fraction with eased ends.
 */
#include <volm/GlobalsEditor.h>

#include <algorithm>
#include <cmath>

namespace VOLM {

using oxa::Quaternion;
using oxa::Vector3;

// The vector part becomes the axis times half the rotation angle. Using atan2 on the vector length
// and w makes the result independent of the quaternion's scale and avoids the domain limits of
// acos.
void GlobalsEditor::LogN(Quaternion& out, const Quaternion& q)
{
    const float r = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    const float s = r > 0.0f ? std::atan2(r, q.w) / r : 0.0f;
    out.Set(q.x * s, q.y * s, q.z * s, 0.0f);
}

void GlobalsEditor::Exp(Quaternion& out, Quaternion v)
{
    const float theta = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // sin(theta) / theta tends to 1, so the small-angle case avoids 0 / 0.
    const float s = theta > 0.0001f ? std::sin(theta) / theta : 1.0f;
    out.Set(v.x * s, v.y * s, v.z * s, std::cos(theta));
}

void GlobalsEditor::LnDif(Quaternion& out, const Quaternion& a, const Quaternion& b)
{
    Quaternion inverse = a;
    inverse.Inverse();
    LogN(out, inverse * b);
}

// Follows the arc as given and does not flip signs, so it may go the long way round;
// SlerpShortestArc is the one that flips.
void GlobalsEditor::Slerp(Quaternion& out, const Quaternion& a, const Quaternion& b, float t)
{
    const float d = a.Dot(b);
    if (d + 1.0f > 0.0001f) {
        float wa;
        float wb;
        if (1.0f - d > 0.0001f) {
            const float theta = std::acos(d);
            const float sinTheta = std::sin(theta);
            wa = std::sin((1.0f - t) * theta) / sinTheta;
            wb = std::sin(t * theta) / sinTheta;
        } else {
            wa = 1.0f - t;
            wb = t;
        }
        out = a * wa + b * wb;
        return;
    }
    // Nearly opposite inputs leave the arc undefined, so it is led through a quaternion at right
    // angles to a. The weights give a at t = 0, the perpendicular at t = 0.5 and -a, close to b,
    // at t = 1.
    const Quaternion perpendicular(-a.y, a.x, -a.w, a.z);
    const float wa = std::sin((1.0f - 2.0f * t) * kHalfPi);
    const float wp = std::sin(2.0f * t * kHalfPi);
    out = a * wa + perpendicular * wp;
}

void GlobalsEditor::Squad(Quaternion& out, const Quaternion& p, const Quaternion& a, const Quaternion& b,
                          const Quaternion& q, float t)
{
    Quaternion outer;
    Quaternion inner;
    Slerp(outer, p, q, t);
    Slerp(inner, a, b, t);
    // The inner weight is 0 at both ends, so the curve passes through p and q, and peaks at 0.5
    // for t = 0.5.
    Slerp(out, outer, inner, 2.0f * t * (1.0f - t));
}

void GlobalsEditor::SlerpShortestArc(Quaternion& out, const Quaternion& a, const Quaternion& b, float t)
{
    const float d = a.Dot(b);
    // Keeps acos within its domain. Equal or opposite inputs are the same rotation, so b serves
    // for every t.
    if (d <= -1.0f || d >= 1.0f) {
        out = b;
        return;
    }
    float theta;
    float wa;
    float wb;
    if (d < 0.0f) {
        theta = std::acos(-d);
        wa = std::sin((1.0f - t) * theta);
        // The minus sign blends towards -b, the same rotation as b but nearer to a.
        wb = -std::sin(t * theta);
    } else {
        theta = std::acos(d);
        wa = std::sin((1.0f - t) * theta);
        wb = std::sin(t * theta);
    }
    if (std::fabs(theta) > 0.0001f) {
        const float sinTheta = std::sin(theta);
        const Quaternion blend = a * wa + b * wb;
        out.Set(blend.x / sinTheta, blend.y / sinTheta, blend.z / sinTheta, blend.w / sinTheta);
    } else {
        out = b;
    }
}

void GlobalsEditor::ToAxisAngle(const Quaternion& q, Vector3& axis, float& angle)
{
    // Dividing by the sine of a tiny half angle would be unstable. The limit 0.9999 means that
    // rotations below about 0.028 radians come back as angle 0 with a fixed axis.
    if (q.w < -0.9999f || q.w > 0.9999f) {
        axis = Vector3::BaseK;
        angle = 0.0f;
        return;
    }
    const float half = std::acos(q.w);
    const float inverseSin = 1.0f / std::sin(half);
    axis.Set(q.x * inverseSin, q.y * inverseSin, q.z * inverseSin);
    angle = 2.0f * half;
}

// The axis may have any length other than 0, since the division by length normalizes it.
void GlobalsEditor::FromAxisAngle(Quaternion& out, const Vector3& axis, float angle)
{
    const float length = axis.GetLength();
    if (length == 0.0f) {
        out = Quaternion::Identity;
        return;
    }
    const float s = std::sin(angle * 0.5f) / length;
    out.Set(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f));
}

Quaternion GlobalsEditor::DeltaRotation(const Quaternion& value, const Quaternion& delta)
{
    Quaternion inverse = delta;
    inverse.Inverse();
    const Quaternion relative = value * inverse;
    Vector3 axis;
    float angle;
    ToAxisAngle(relative, axis, angle);
    // Takes the shorter way: an angle of 1.5 pi about an axis becomes 0.5 pi about its opposite.
    if (angle > kPi) {
        angle = kTwoPi - angle;
        axis.Negate();
    }
    Quaternion out;
    FromAxisAngle(out, axis, angle);
    return out;
}

// Subtracts step until value is at most limit, adding the number of steps to count. With limit 180
// and step 360, 500 becomes 140 and count grows by 1. A non-finite value gives 0 and leaves count
// alone; step must be positive.
float GlobalsEditor::ReduceAbove(float value, float limit, float step, float& count)
{
    // Past this many steps one division replaces the subtractions, whose
    // results it matches for every value a real animation holds.
    constexpr float kMostSteps = 1024.0f;
    if (!std::isfinite(value))
        return 0.0f;
    if ((value - limit) / step > kMostSteps) {
        const float steps = std::floor((value - limit) / step) + 1.0f;
        count += steps;
        // For a large float, subtracting step might not change the value at all and the loop below
        // would not end. The clamp catches the rounding error of the single product.
        return std::clamp(value - steps * step, limit - step, limit);
    }
    while (value > limit) {
        value -= step;
        count += 1.0f;
    }
    return value;
}

// Joins a parabola, a straight line and a mirrored parabola with equal value and slope where they
// meet. With both eases at 0.25 and u = 0.5, m is 1 / 1.5 and the middle part gives 0.667 * 0.75 =
// 0.5.
float GlobalsEditor::Ease(float u, float easeFrom, float easeTo)
{
    if (std::fabs(u) <= 0.0001f || std::fabs(u - 1.0f) <= 0.0001f)
        return u;
    float a = easeFrom;
    float b = easeTo;
    const float s = a + b;
    // Eases that together exceed the whole range are scaled to sum to 1, which leaves no straight
    // part but keeps the two curves from overlapping.
    if (s > 1.0f) {
        const float k = 1.0f / s;
        a *= k;
        b *= k;
    }
    if (std::fabs(s) <= 0.0001f)
        return u;
    const float m = 1.0f / (2.0f - a - b);
    if (u < a)
        return (m / a) * u * u;
    if (u < 1.0f - b)
        return m * (2.0f * u - a);
    return 1.0f - (m / b) * (1.0f - u) * (1.0f - u);
}

} // namespace VOLM

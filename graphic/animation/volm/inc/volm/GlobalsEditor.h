#pragma once

#include <base/Quaternion.h>
#include <base/Vector3.h>

namespace VOLM {

// The quaternion and curve arithmetic every track of the library shares, with
// the thresholds the stored animations were made with. Quaternions are
// (x, y, z, w), multiplied as Hamilton products.
class GlobalsEditor {
public:
    static constexpr float kPi = 3.1415927f;
    static constexpr float kHalfPi = 1.5707964f;
    static constexpr float kTwoPi = 6.2831855f;
    // Durations and transitions this short count as none.
    static constexpr float EPSILON_TIME = 0.001f;

    // Logarithm of a unit quaternion: a pure quaternion (w = 0).
    static void LogN(oxa::Quaternion& out, const oxa::Quaternion& q);
    // Exponential of the vector part of v (its w is ignored).
    static void Exp(oxa::Quaternion& out, oxa::Quaternion v);
    // Logarithm of the rotation from a to b: LogN(a^-1 b).
    static void LnDif(oxa::Quaternion& out, const oxa::Quaternion& a, const oxa::Quaternion& b);

    // Spherical interpolation for splines: does not take the shorter arc, and
    // turns from a through a perpendicular to -a when a and b are nearly
    // opposite.
    static void Slerp(oxa::Quaternion& out, const oxa::Quaternion& a, const oxa::Quaternion& b, float t);
    // Spherical quadrangle interpolation from p to q with inner points a, b.
    static void Squad(oxa::Quaternion& out, const oxa::Quaternion& p, const oxa::Quaternion& a,
                      const oxa::Quaternion& b, const oxa::Quaternion& q, float t);
    // Spherical interpolation along the shorter arc, as the linear tracks
    // blend rotations; answers b when the two are (nearly) equal or opposite.
    // t may lie outside [0, 1]: the blend goes on along the same great circle.
    static void SlerpShortestArc(oxa::Quaternion& out, const oxa::Quaternion& a, const oxa::Quaternion& b, float t);

    // Axis and angle of a rotation: axis (0, 0, 1) and angle 0 within 0.0001
    // of the identity (either sign); otherwise the angle is 2 acos(w) and the
    // axis (x, y, z) / sin(acos(w)), not normalised.
    static void ToAxisAngle(const oxa::Quaternion& q, oxa::Vector3& axis, float& angle);
    // The rotation by the angle about the axis (of any non-zero length); a
    // zero axis gives the identity.
    static void FromAxisAngle(oxa::Quaternion& out, const oxa::Vector3& axis, float angle);
    // value x delta^-1 brought to its canonical form: an angle in [0, pi].
    static oxa::Quaternion DeltaRotation(const oxa::Quaternion& value, const oxa::Quaternion& delta);

    // Takes `step` off `value` while it is above `limit`, counting the steps
    // in `count`. Angles read from files may be huge or not numbers: those
    // are reduced in one division instead of a loop without end (a
    // non-finite value gives 0).
    static float ReduceAbove(float value, float limit, float step, float& count);

    // Ease of a TCB segment: u in [0, 1] remapped by the leaving key's ease
    // from and the arriving key's ease to.
    static float Ease(float u, float easeFrom, float easeTo);
};

} // namespace VOLM

/*
 * Does the vector geometry for holding and picking things around a view ray that starts at the
 * origin. One function turns an offset from the ray into a distance and a signed angle about it,
 * one builds a position from such values, and one measures a particle against the ray and sorts it
 * into a reach. The functions keep no state, and angles are in radians.
 */
#include <ozm_ai_tavik/HandMath.h>

#include <base/MathUtil.h>
#include <base/Matrix33.h>

#include <algorithm>
#include <cmath>

namespace ai::hand {

namespace {

// Rounding can push the dot product of two unit vectors just past 1 or -1, where std::acos gives
// NaN.
float ClampedAcos(float value) { return value >= 1.0f ? 0.0f : value <= -1.0f ? oxa::MATH_PI : std::acos(value); }
} // namespace

// Needs up at unit length, because its dot product is used directly as a cosine. Look (0,0,1), up
// (0,1,0) and offset (2,0,0) give distance 2 and angle -pi/2, as the cross product (0,0,-1) points
// against look.
HeldPlace PlaceFromOffset(const oxa::Vector3& look, const oxa::Vector3& up, const oxa::Vector3& offset)
{
    HeldPlace place;
    place.sideDistance = offset.GetLength();
    // On the ray there is no direction to measure an angle to.
    if (!(place.sideDistance > 0.0f))
        return place;
    const oxa::Vector3 direction = offset * (1.0f / place.sideDistance);
    place.angle = ClampedAcos(up.Dot(direction));
    if (oxa::CrossProduct(up, direction).Dot(look) < 0.0f)
        place.angle = -place.angle;
    return place;
}

// Only the rotation axis is normalised. The distance multiplies look as given, so look (0,0,2)
// with distance 3 lies 6 units out.
oxa::Vector3 PlaceInView(const oxa::Vector3& look, const oxa::Vector3& up, float distance, float side, float angle)
{
    oxa::Vector3 axis = look;
    const float length = axis.GetLength();
    if (length > 0.0f)
        axis *= 1.0f / length;
    oxa::Matrix33 rotation;
    rotation.SetRotationAxis(axis, angle);
    const oxa::Vector3 turned(rotation.m[0] * up.x + rotation.m[1] * up.y + rotation.m[2] * up.z,
                              rotation.m[3] * up.x + rotation.m[4] * up.y + rotation.m[5] * up.z,
                              rotation.m[6] * up.x + rotation.m[7] * up.y + rotation.m[8] * up.z);
    return look * distance + turned * side;
}

Probe ProbeParticle(const oxa::Vector3& position, const oxa::Vector3& look, const oxa::Vector3& up,
                    const PickZone& zone, bool tooFast)
{
    Probe probe;
    const float squareLength = position.GetSquareLength();
    const float lookSquare = look.GetSquareLength();
    // A particle at the eye has no direction; nor has a ray of no length.
    if (!(squareLength > 0.0f) || !(lookSquare > 0.0f))
        return probe;
    const float dot = look.Dot(position);
    if (dot < 0.0f)
        return probe; // behind the viewer
    // Dividing by the squared length lets look have any length above 0. Look (0,0,2) and position
    // (3,0,4) give dot 8, projection (0,0,4), along 4 and side 3.
    const oxa::Vector3 projection = look * (dot / lookSquare);
    probe.along = projection.GetLength();
    // Rounding may take the difference just below 0 for a point on the ray.
    probe.side = std::sqrt(std::max(0.0f, squareLength - projection.GetSquareLength()));
    // Particles up to twice the radius from the ray stay in play, though they only count as
    // touched within one radius. This return leaves along and side filled in but keeps the default
    // reach.
    if (probe.along >= zone.maxDistance || 2.0f * zone.particleRadius <= probe.side)
        return probe;
    const oxa::Vector3 toRay = projection - position;
    const float toRayLength = toRay.GetLength();
    bool inZone = true;
    if (toRayLength > 0.0f) {
        const float angle = ClampedAcos(up.Dot(toRay * (1.0f / toRayLength)));
        // The angle lies between up and the way back to the ray, so values near pi mean a particle
        // on the up side. A pickAngle of 0.5 lets through about 2.64 to pi. A particle exactly on
        // the ray has no such angle and counts as in the zone.
        inZone = oxa::MATH_PI - zone.pickAngle <= angle && angle <= oxa::MATH_PI + zone.pickAngle;
    }
    probe.touched = probe.side <= zone.particleRadius;
    probe.offset = position - projection;
    // Only a touched particle can be blown away; beyond the radius neither speed nor zone matters.
    probe.reach = probe.touched && (!inZone || tooFast) ? Reach::Blown : Reach::Candidate;
    return probe;
}

} // namespace ai::hand

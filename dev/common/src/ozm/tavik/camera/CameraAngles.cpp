#include <ozm_tavik/CameraAngles.h>

#include <base/MathUtil.h>
#include <base/Vector3.h>

#include <cmath>

namespace tavik {

namespace {

// x - trunc(x) + (trunc(x) % 360): the fraction is kept exactly and the whole
// degrees are reduced without ever converting the value to an integer type,
// so any float (however large) wraps without overflow.
float WrapWholeTurns(float degrees)
{
    const float whole = std::trunc(degrees);
    return (degrees - whole) + std::fmod(whole, 360.0f);
}

} // namespace

float WrapYawDegrees(float degrees)
{
    float wrapped = WrapWholeTurns(degrees);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    // A tiny negative fraction plus 360 rounds to 360 itself.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

float WrapSignedDegrees(float degrees)
{
    return WrapYawDegrees(degrees + 180.0f) - 180.0f;
}

bool ClampAngle(float& value, float start, float end, float period)
{
    if (start == end)
        return false;
    const bool inside = start < end ? (start <= value && value <= end) : (value >= start || value <= end);
    if (inside)
        return false;
    const float half = period * 0.5f;
    float toStart = std::fabs(value - start);
    float toEnd = std::fabs(value - end);
    if (toStart > half)
        toStart = period - toStart;
    if (toEnd > half)
        toEnd = period - toEnd;
    value = toStart < toEnd ? start : end;
    return true;
}

float PitchOfDirection(const oxa::Vector3& direction)
{
    const float ratio = direction.z / direction.GetLength();
    if (ratio >= 1.0f)
        return oxa::MATH_HALF_PI;
    if (ratio <= -1.0f)
        return -oxa::MATH_HALF_PI;
    return std::asin(ratio);
}

float YawOfDirection(const oxa::Vector3& direction)
{
    const float length = direction.GetLength();
    float yaw = std::atan2(-direction.x / length, direction.y / length);
    if (yaw < 0.0f)
        yaw += oxa::MATH_TWO_PI;
    return yaw;
}

} // namespace tavik

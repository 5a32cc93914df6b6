#pragma once

namespace oxa {
class Vector3;
}

namespace tavik {

// The angle conventions of the view: degrees at the interface, yaw turning
// from +Y toward -X (counter-clockwise seen from above, +Z up), pitch
// positive upward.

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;

// A yaw wrapped into [0, 360): 360 becomes 0, -30.5 becomes 329.5.
float WrapYawDegrees(float degrees);
// A pitch or roll wrapped into [-180, 180): 200 becomes -160.
float WrapSignedDegrees(float degrees);

// Keeps `value` inside the range from `start` to `end` on a circle of
// `period`: the range is [start, end] when start < end and wraps through the
// period (value >= start or value <= end) when start > end; equal bounds
// clamp nothing. A value outside goes to the nearer bound along the circle
// (a tie to `end`). Answers whether the value changed.
bool ClampAngle(float& value, float start, float end, float period);

// The elevation of a direction in radians, asin(z / |d|), in [-pi/2, pi/2].
float PitchOfDirection(const oxa::Vector3& direction);
// The heading of a direction in radians, atan2(-x, y), in [0, 2 pi): 0 along
// +Y, pi/2 along -X.
float YawOfDirection(const oxa::Vector3& direction);

} // namespace tavik

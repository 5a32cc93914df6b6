#pragma once

#include <base/Vector3.h>

namespace oxa {

// Separating-axis tests of boxes against the triangle a, b, c.
bool IntersectBoxWithTriangle(const Vector3& min, const Vector3& max, const Vector3& a, const Vector3& b,
                              const Vector3& c);
// The same; on overlap, normal is the unit axis of least overlap and push the
// translation (of length the overlap, along normal) that moves the box out of
// the triangle.
bool IntersectBoxWithTriangle(const Vector3& min, const Vector3& max, const Vector3& a, const Vector3& b,
                              const Vector3& c, Vector3& normal, Vector3& push);
bool IntersectOBBWithTriangle(const Vector3& center, const Vector3& axis0, const Vector3& axis1, const Vector3& axis2,
                              const Vector3& extents, const Vector3& a, const Vector3& b, const Vector3& c);
// A sphere touching a vertex overlaps; one only touching the inside or an
// edge does not.
bool IntersectSphereWithTriangle(const Vector3& center, float radius, const Vector3& a, const Vector3& b,
                                 const Vector3& c);

} // namespace oxa

#pragma once

#include <base/BoundingSphere.h>
#include <base/OrientedBox3D.h>
#include <base/Plane.h>
#include <base/Vector3.h>

#include <cstdint>

namespace oxa {

// The outcode of a point against an axis-aligned box: one bit per face the
// point lies beyond.
enum BoxOutcode : uint32_t {
    BOX_X_MIN = 1,  // x < min.x
    BOX_X_MAX = 2,  // x > max.x
    BOX_Y_MIN = 4,  // y < min.y
    BOX_Y_MAX = 8,  // y > max.y
    BOX_Z_MIN = 16, // z < min.z
    BOX_Z_MAX = 32  // z > max.z
};

// True when the box touches or straddles the plane (the plane used as stored).
bool TestIntersection(const Plane& plane, const OrientedBox3D& box);
// True when the sphere touches or straddles the plane; a plane that is not
// normalised has its distance divided by its normal's length.
bool TestIntersection(const Plane& plane, const BoundingSphere& sphere, bool normalized);

uint32_t GetPositionPointWithBox(const Vector3& point, const Vector3& min, const Vector3& max);
// min <= point <= max in all three components.
bool IncludePointInBox(const Vector3& point, const Vector3& min, const Vector3& max);
// Within the face named by one outcode bit: the two other components are
// inside the box's bounds. Any other value of face answers false.
bool IncludePointInBox(const Vector3& point, const Vector3& min, const Vector3& max, uint32_t face);
bool IncludePointInSphere(const Vector3& point, const Vector3& center, float radius);

// Two axis-aligned boxes overlap or touch.
bool IntersectBoxWithBox(const Vector3& min1, const Vector3& max1, const Vector3& min2, const Vector3& max2);
// Two spheres overlap or touch.
bool IntersectSphereWithSphere(const Vector3& c1, float r1, const Vector3& c2, float r2);
bool TestIntersection(const BoundingSphere& a, const BoundingSphere& b);
// Sphere against axis-aligned box; a sphere that only touches the box does
// not intersect it.
bool IntersectSphereWithBox(const Vector3& center, float radius, const Vector3& min, const Vector3& max);
// Sphere against oriented box, by the six face planes only: a sphere near an
// edge or a corner within its radius of all six planes counts as intersecting.
bool TestIntersection(const BoundingSphere& sphere, const OrientedBox3D& box);
bool TestIntersection(const OrientedBox3D& box, const BoundingSphere& sphere);
// Oriented box against oriented box (separating axes).
bool TestIntersection(const OrientedBox3D& a, const OrientedBox3D& b);

// Axis-aligned box against oriented box; boxes that only touch are apart.
bool IntersectBoxWithOBB(const Vector3& min, const Vector3& max, const Vector3& center, const Vector3& axis0,
                         const Vector3& axis1, const Vector3& axis2, const Vector3& extents);
// The same, also giving on overlap the unit axis of least overlap (pointing
// from the axis-aligned box's center toward the oriented box's) and the
// translation push that moves the oriented box out (its opposite moves the
// axis-aligned box out). Concentric boxes answer false.
bool IntersectBoxWithOBB(const Vector3& min, const Vector3& max, const Vector3& center, const Vector3& axis0,
                         const Vector3& axis1, const Vector3& axis2, const Vector3& extents, Vector3& normal,
                         Vector3& push);

} // namespace oxa

#pragma once

#include <base/BoundingSphere.h>
#include <base/Line3D.h>
#include <base/OrientedBox3D.h>
#include <base/Vector3.h>

#include <cstdint>

namespace oxa {

// Clips the parameter interval [t0, t1] of the line origin + t direction
// against the box centered at the origin with the given half-extents. True
// only when the line meets the box and the interval was clipped: a stretch
// lying wholly inside the box gives false.
bool FindIntersection(const Vector3& origin, const Vector3& direction, const Vector3& extents, float& t0, float& t1);

// Separating-axis tests of a line, ray or segment against an oriented box.
bool TestIntersection(const Line3D& line, const OrientedBox3D& box);
bool TestIntersection(const Ray3D& ray, const OrientedBox3D& box);
bool TestIntersection(const Segment3D& segment, const OrientedBox3D& box);

// Where the object crosses the box's surface: quantity 0, 1 or 2 points.
bool FindIntersection(const Line3D& line, const OrientedBox3D& box, int32_t& quantity, Vector3 points[2]);
bool FindIntersection(const Ray3D& ray, const OrientedBox3D& box, int32_t& quantity, Vector3 points[2]);
bool FindIntersection(const Segment3D& segment, const OrientedBox3D& box, int32_t& quantity, Vector3 points[2]);

// True when the object comes within the sphere's radius of its center.
bool TestIntersection(const Segment3D& segment, const BoundingSphere& sphere);
bool TestIntersection(const Ray3D& ray, const BoundingSphere& sphere);
bool TestIntersection(const Line3D& line, const BoundingSphere& sphere);

// Where the object crosses the sphere: quantity 0, 1 or 2 points.
bool FindIntersection(const Segment3D& segment, const BoundingSphere& sphere, int32_t& quantity, Vector3 points[2]);
bool FindIntersection(const Ray3D& ray, const BoundingSphere& sphere, int32_t& quantity, Vector3 points[2]);
bool FindIntersection(const Line3D& line, const BoundingSphere& sphere, int32_t& quantity, Vector3 points[2]);

// The segment p0 .. p0 + d against an axis-aligned box: touching it at all.
bool IntersectLineWithBox(const Vector3& p0, const Vector3& d, const Vector3& min, const Vector3& max);
// Where the segment crosses the box's surface (the entry face, or the exit
// face when p0 is inside), with the face's outward normal. A segment wholly
// inside answers false.
bool IntersectLineWithBox(const Vector3& p0, const Vector3& d, const Vector3& min, const Vector3& max, float& t,
                          Vector3& point, Vector3& normal);
bool IntersectRayWithBox(const Vector3& origin, const Vector3& direction, const Vector3& min, const Vector3& max);
// t is a distance along the unit direction; an origin inside finds the exit.
bool IntersectRayWithBox(const Vector3& origin, const Vector3& direction, const Vector3& min, const Vector3& max,
                         float& t, Vector3& point, Vector3& normal);

// The segment p0 .. p0 + d against a sphere.
bool IntersectLineWithSphere(const Vector3& p0, const Vector3& d, const Vector3& center, float radius);
bool IntersectLineWithSphere(const Vector3& p0, const Vector3& d, const Vector3& center, float radius,
                             Vector3& point);
bool IntersectLineWithSphere(const Vector3& p0, const Vector3& d, const Vector3& center, float radius, float& t,
                             Vector3& point, Vector3& normal);
bool IntersectRayWithSphere(const Vector3& origin, const Vector3& direction, const Vector3& center, float radius);
// Where the ray enters the sphere (leaves it, when the origin is inside); t is
// a distance along the unit direction.
bool IntersectRayWithSphere(const Vector3& origin, const Vector3& direction, const Vector3& center, float radius,
                            float& t, Vector3& point, Vector3& normal);

// Where the segment p0 .. p0 + d meets the side of the finite cylinder from c0
// to c0 + axis; the end caps are never hit. axisPoint is the hit's foot on the
// axis.
bool IntersectLineWithCylinder(const Vector3& p0, const Vector3& d, const Vector3& c0, const Vector3& axis,
                               float radius, float& t, Vector3& point, Vector3& axisPoint);

} // namespace oxa

#pragma once

#include <base/Line3D.h>
#include <base/Plane.h>
#include <base/Triangle.h>
#include <base/Vector3.h>

namespace oxa {

// (point - planePoint) . normal: signed, exact only for a unit normal.
inline float DistancePointFromPlane(const Vector3& point, const Vector3& planePoint, const Vector3& normal)
{
    return (point - planePoint).Dot(normal);
}

// Projects the point onto the plane along the direction. Passing the same
// object as normal and direction projects orthogonally without a division
// (the normal must then be of unit length). A direction parallel to the plane
// leaves out unchanged.
void PointPlaneProjection(Vector3& out, const Vector3& point, const Vector3& planePoint, const Vector3& normal,
                          const Vector3& direction);

// The same for a vector and the plane through the origin; out may be vector.
void VectorPlaneProjection(Vector3& out, const Vector3& vector, const Vector3& normal, const Vector3& direction);

// out = (p1 - p0) x (p2 - p0) scaled to unit length.
void NormalizedNormalVectorOfPlan(const Vector3& p0, const Vector3& p1, const Vector3& p2, Vector3& out);

// True when the point lies on the triangle's plane (within 0.001, or 0.0001
// with the normal given) and inside the triangle, edges and vertices included.
bool IncludePointInTriangle(const Vector3& point, const Vector3& a, const Vector3& b, const Vector3& c);
bool IncludePointInTriangle(const Vector3& point, const Vector3& a, const Vector3& b, const Vector3& c,
                            const Vector3& normal);

// The squared distance from the point to the closed triangle, and the
// triangle's closest point as s, t with closest = a + s (b - a) + t (c - a).
float GetSquareDistancePointFromTriangle(const Vector3& point, const Vector3& a, const Vector3& b, const Vector3& c,
                                         float* s = nullptr, float* t = nullptr);
// The Euclidean distance from the point to the closed triangle.
float DistancePointFromTriangle(const Vector3& point, const Vector3& a, const Vector3& b, const Vector3& c);

// The squared distance from the point to the closest point of the object,
// whose parameter is written to t when t is given.
float GetSquareDistance(const Vector3& point, const Line3D& line, float* t = nullptr);
float GetSquareDistance(const Vector3& point, const Ray3D& ray, float* t = nullptr);
float GetSquareDistance(const Vector3& point, const Segment3D& segment, float* t = nullptr);

// Against a plane: true unless the object is parallel to the plane (or, for a
// ray or a segment, its parameter range misses the crossing). Point and t are
// written whenever the object is not parallel.
bool FindIntersection(const Line3D& line, const Plane& plane, Vector3& point, float& t);
bool FindIntersection(const Ray3D& ray, const Plane& plane, Vector3& point, float& t);
bool FindIntersection(const Segment3D& segment, const Plane& plane, Vector3& point, float& t);
bool TestIntersection(const Line3D& line, const Plane& plane);
bool TestIntersection(const Ray3D& ray, const Plane& plane);
bool TestIntersection(const Segment3D& segment, const Plane& plane);

// Against a triangle: the plane's crossing point must lie inside the triangle
// (edges included).
bool FindIntersection(const Line3D& line, const Triangle& triangle, Vector3& point, float& t);
bool FindIntersection(const Ray3D& ray, const Triangle& triangle, Vector3& point, float& t);
bool FindIntersection(const Segment3D& segment, const Triangle& triangle, Vector3& point, float& t);
bool TestIntersection(const Line3D& line, const Triangle& triangle);
bool TestIntersection(const Ray3D& ray, const Triangle& triangle);
bool TestIntersection(const Segment3D& segment, const Triangle& triangle);

// The segment from p0 to p0 + d against a plane given by a point and a normal:
// t is written once the segment is not parallel (|d . normal| > 0.0001), the
// point only on a hit (0 <= t <= 1).
bool IntersectLineWithPlane(const Vector3& p0, const Vector3& d, const Vector3& planePoint, const Vector3& normal,
                            float& t, Vector3& point);

// The ray against a plane: t is a distance along the unit direction, written
// once the ray is not parallel; the point only on a hit (t >= 0).
bool IntersectRayWithPlane(const Vector3& origin, const Vector3& direction, const Vector3& planePoint,
                           const Vector3& normal, float& t, Vector3& point);

} // namespace oxa

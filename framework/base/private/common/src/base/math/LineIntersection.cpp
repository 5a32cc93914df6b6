/*
 * Finds where lines, rays and segments, treated as a start plus t times a direction, meet boxes,
 * spheres and a cylinder. The oriented-box finders move the object into the box's frame and clip a
 * range of t there, the bounding-sphere finders solve for two roots, and both turn the surviving t
 * values into points through Report. The Test overloads answer yes or no by separating axes or
 * squared distance. The Intersect functions take plain vectors: the box ones try candidate faces
 * picked from region codes, the others solve for the crossing directly. Nothing is kept between
 * calls; the one shared table is constant, and its order decides which face wins.
 */
#include <base/Geometry.h>
#include <base/LineIntersection.h>
#include <base/MathUtil.h>
#include <base/VolumeIntersection.h>

#include <cmath>
#include <limits>

namespace oxa {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// One face plane of the interval clipping: the part of [t0, t1] on the inner
// side of the plane, or false when nothing is left.
bool Clip(float denominator, float numerator, float& t0, float& t1)
{
    // The inner side is denominator * t >= numerator. A positive denominator makes the plane an
    // entry, so it can only raise t0. The comparisons are multiplied out, so the division happens
    // only when a bound really moves.
    if (denominator > 0.0f) {
        if (numerator > denominator * t1)
            return false;
        if (numerator > denominator * t0)
            t0 = numerator / denominator;
        return true;
    }
    // Dividing by a negative denominator turns the inequality round: the plane is an exit and can
    // only lower t1.
    if (denominator < 0.0f) {
        if (numerator > denominator * t0)
            return false;
        if (numerator > denominator * t1)
            t1 = numerator / denominator;
        return true;
    }
    // The object runs parallel to the plane, so t has no influence: either the whole range is
    // inside, the plane itself included, or none of it.
    return numerator <= 0.0f;
}

// The object's origin and direction in the box's frame.
void ToBoxFrame(const Line3D& object, const OrientedBox3D& box, Vector3& origin, Vector3& direction)
{
    const Vector3 offset = object.Origin() - box.Center();
    // Dot products give coordinates along the box axes, which must be of unit length for these to
    // compare with the extents. The parameter t means the same in both frames, so a t found here
    // can be used on the original object.
    origin.Set(offset.Dot(box.Axis(0)), offset.Dot(box.Axis(1)), offset.Dot(box.Axis(2)));
    direction.Set(object.Direction().Dot(box.Axis(0)), object.Direction().Dot(box.Axis(1)),
                  object.Direction().Dot(box.Axis(2)));
}

// t0 and t1 go in as the range the object allows and come out clipped; the finders below differ
// mainly in the range they start with.
bool ClipAgainstBox(const Line3D& object, const OrientedBox3D& box, float& t0, float& t1)
{
    Vector3 origin, direction;
    ToBoxFrame(object, box, origin, direction);
    return FindIntersection(origin, direction, box.Extents(), t0, t1);
}

// The three axes D x A_i of the separating-axis test of a line.
bool LineAxesOverlap(const Vector3& W, const Vector3& D, const OrientedBox3D& box)
{
    // Both sides of the test below grow in step with the length of D, so D need not be normalized,
    // but W must be built from the same D.
    const float dA[3] = {std::fabs(D.Dot(box.Axis(0))), std::fabs(D.Dot(box.Axis(1))), std::fabs(D.Dot(box.Axis(2)))};
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        // W is D x offset, so its part along axis i equals, up to sign, the offset measured along
        // D x A_i. The right side is the box's half-width along that same direction, which is why
        // extent j goes with dA[k] and extent k with dA[j].
        if (std::fabs(W.Dot(box.Axis(i))) > box.Extent(j) * dA[k] + box.Extent(k) * dA[j])
            return false;
    }
    return true;
}

struct SphereRoots {
    float t0, t1;
    int count; // -1: the object misses the sphere; else 1 (tangent) or 2
};

// Solves a*t^2 + 2*b*t + c = 0, with the 2 taken out of b so that no 4 or 2a appears. D may have
// any length but not zero, as a divides. Origin (-5,0,0), direction (1,0,0) and radius 3 about
// zero give a = 1, b = -5, c = 16, disc = 9, and so t0 = 2 and t1 = 8.
SphereRoots SolveAgainstSphere(const Line3D& object, const BoundingSphere& sphere)
{
    const Vector3 delta = object.Origin() - sphere.Center();
    const Vector3& D = object.Direction();
    const float a = D.GetSquareLength();
    const float b = delta.Dot(D);
    const float c = delta.GetSquareLength() - sphere.Radius() * sphere.Radius();
    const float disc = b * b - a * c;
    if (disc < 0.0f)
        return {0.0f, 0.0f, -1};
    if (disc == 0.0f)
        return {-b / a, 0.0f, 1};
    const float root = std::sqrt(disc);
    // Since a is positive here, t0 is the smaller root; the range checks of the callers rely on
    // that order.
    return {(-b - root) / a, (-b + root) / a, 2};
}

// Writes just the first count points and leaves the rest of the array as it was, so t values
// beyond count are ignored and callers may pass fillers. The result is true exactly when a point
// was reported.
bool Report(const Line3D& object, int32_t& quantity, Vector3 points[2], int32_t count, float t0, float t1)
{
    quantity = count;
    if (count > 0)
        points[0] = object.GetPoint(t0);
    if (count > 1)
        points[1] = object.GetPoint(t1);
    return count > 0;
}

struct Face {
    // The flag of this face in a region code; it is also handed to the bounds check, to say which
    // face the point was found on.
    uint32_t bit;
    Vector3 normal;
    // Chooses the corner that supplies a point on the plane: max lies on all three upper faces,
    // min on all three lower ones.
    bool atMax;
};

// The faces of an axis-aligned box in the order they are tried.
const Face kFaces[6] = {
    {BOX_X_MIN, Vector3(-1, 0, 0), false}, {BOX_Y_MIN, Vector3(0, -1, 0), false},
    {BOX_Z_MIN, Vector3(0, 0, -1), false}, {BOX_X_MAX, Vector3(1, 0, 0), true},
    {BOX_Y_MAX, Vector3(0, 1, 0), true},   {BOX_Z_MAX, Vector3(0, 0, 1), true},
};

// Tries the faces named in code with the plane test given; the first face hit
// within its bounds answers true. Each face tried writes its normal when asked.
template <class PlaneTest>
bool TryFaces(uint32_t code, const Vector3& min, const Vector3& max, Vector3* normal, PlaneTest&& test)
{
    // When a hit lies on an edge shared by two named faces, the earlier entry of the table gives
    // the normal. After a false answer the normal is that of the last face tried, so it has
    // meaning only on success.
    for (const Face& face : kFaces) {
        if (!(code & face.bit))
            continue;
        if (normal)
            *normal = face.normal;
        Vector3 point;
        // A plane reaches beyond its face, so a plane hit counts only if the point also lies
        // within the box bounds.
        if (test(face.atMax ? max : min, face.normal, point) && IncludePointInBox(point, min, max, face.bit))
            return true;
    }
    return false;
}

// The roots of |p0 + t d - c|^2 = r^2 that fall on the segment: the smaller
// one when both do.
bool FirstSegmentRoot(const Vector3& p0, const Vector3& d, const Vector3& center, float radius, float& t)
{
    // With p0 = (-5,0,0), d = (10,0,0) and radius 3 about zero the equation is 100t^2 - 100t + 16
    // = 0, with roots 0.2 and 0.8, and t becomes 0.2. Starting at the center instead gives -0.3
    // and 0.3, so the exit at 0.3 is the answer.
    const Vector3 offset = p0 - center;
    float root0 = 0.0f, root1 = 0.0f;
    const int32_t count =
        SolveQuadratic(d.GetSquareLength(), 2.0f * d.Dot(offset), offset.GetSquareLength() - radius * radius, root0,
                       root1);
    if (count == 0)
        return false;
    if (count == 1) {
        t = root0;
        return IsInRange(root0, 0.0f, 1.0f);
    }
    const bool in0 = IsInRange(root0, 0.0f, 1.0f);
    const bool in1 = IsInRange(root1, 0.0f, 1.0f);
    if (in0 && in1)
        t = Min(root0, root1);
    else if (in0)
        t = root0;
    else if (in1)
        t = root1;
    else
        return false;
    return true;
}

} // namespace

// Clips t against the three slabs of a box centered on zero. For each axis the first Clip keeps
// origin + t * direction >= -extent and the second keeps it <= extent. Origin -5, direction 1 and
// extent 2 turn an open range into [3, 7].
bool FindIntersection(const Vector3& origin, const Vector3& direction, const Vector3& extents, float& t0, float& t1)
{
    const float entry0 = t0, entry1 = t1;
    for (int i = 0; i < 3; ++i) {
        if (!Clip(direction[i], -origin[i] - extents[i], t0, t1) ||
            !Clip(-direction[i], origin[i] - extents[i], t0, t1))
            return false;
    }
    // True only if some plane shortened the range. A segment lying wholly inside the box leaves it
    // untouched and gives false, just like a miss, because it crosses no face.
    return t0 != entry0 || t1 != entry1;
}

bool TestIntersection(const Line3D& line, const OrientedBox3D& box)
{
    const Vector3& D = line.Direction();
    return LineAxesOverlap(CrossProduct(D, line.Origin() - box.Center()), D, box);
}

bool TestIntersection(const Ray3D& ray, const OrientedBox3D& box)
{
    const Vector3 offset = ray.Origin() - box.Center();
    for (int i = 0; i < 3; ++i) {
        const float distance = offset.Dot(box.Axis(i));
        // Outside the slab and heading away from it (or along it).
        if (std::fabs(distance) > box.Extent(i) && distance * ray.Direction().Dot(box.Axis(i)) >= 0.0f)
            return false;
    }
    return LineAxesOverlap(CrossProduct(ray.Direction(), offset), ray.Direction(), box);
}

bool TestIntersection(const Segment3D& segment, const OrientedBox3D& box)
{
    // The segment is taken as midpoint plus or minus H, so its half-width along a box axis is
    // |H.A_i|, to be added to the extent. Unlike the finder, this test treats the box as solid and
    // accepts a segment wholly inside.
    const Vector3 H = segment.Direction() * 0.5f;
    const Vector3 offset = segment.Origin() + H - box.Center();
    for (int i = 0; i < 3; ++i)
        if (std::fabs(offset.Dot(box.Axis(i))) > box.Extent(i) + std::fabs(H.Dot(box.Axis(i))))
            return false;
    return LineAxesOverlap(CrossProduct(H, offset), H, box);
}

bool FindIntersection(const Line3D& line, const OrientedBox3D& box, int32_t& quantity, Vector3 points[2])
{
    float t0 = -kInfinity, t1 = kInfinity;
    if (!ClipAgainstBox(line, box, t0, t1))
        return Report(line, quantity, points, 0, 0.0f, 0.0f);
    // The range has shrunk to a single value, as when the line just touches an edge or a corner,
    // so one point is reported rather than the same one twice.
    if (t0 == t1)
        return Report(line, quantity, points, 1, t0, t0);
    return Report(line, quantity, points, 2, t0, t1);
}

bool FindIntersection(const Ray3D& ray, const OrientedBox3D& box, int32_t& quantity, Vector3 points[2])
{
    float t0 = 0.0f, t1 = kInfinity;
    if (!ClipAgainstBox(ray, box, t0, t1))
        return Report(ray, quantity, points, 0, 0.0f, 0.0f);
    // A t0 still at zero means no entry face was met after the start: the ray begins in the box or
    // on its surface, and only the exit at t1 is reported.
    if (t0 > 0.0f)
        return Report(ray, quantity, points, 2, t0, t1);
    return Report(ray, quantity, points, 1, t1, t1);
}

bool FindIntersection(const Segment3D& segment, const OrientedBox3D& box, int32_t& quantity, Vector3 points[2])
{
    float t0 = 0.0f, t1 = 1.0f;
    if (!ClipAgainstBox(segment, box, t0, t1))
        return Report(segment, quantity, points, 0, 0.0f, 0.0f);
    // A bound that moved off 0 or 1 marks a real face crossing, while one still at its end value
    // is just an end of the segment and is not reported. A range of [0.25, 1] therefore yields one
    // point, the entry.
    if (t0 > 0.0f) {
        if (t1 < 1.0f)
            return Report(segment, quantity, points, 2, t0, t1);
        return Report(segment, quantity, points, 1, t0, t0);
    }
    if (t1 < 1.0f)
        return Report(segment, quantity, points, 1, t1, t1);
    return Report(segment, quantity, points, 0, 0.0f, 0.0f);
}

bool TestIntersection(const Segment3D& segment, const BoundingSphere& sphere)
{
    return GetSquareDistance(sphere.Center(), segment) <= sphere.Radius() * sphere.Radius();
}

bool TestIntersection(const Ray3D& ray, const BoundingSphere& sphere)
{
    return GetSquareDistance(sphere.Center(), ray) <= sphere.Radius() * sphere.Radius();
}

bool TestIntersection(const Line3D& line, const BoundingSphere& sphere)
{
    return GetSquareDistance(sphere.Center(), line) <= sphere.Radius() * sphere.Radius();
}

bool FindIntersection(const Segment3D& segment, const BoundingSphere& sphere, int32_t& quantity, Vector3 points[2])
{
    const SphereRoots roots = SolveAgainstSphere(segment, sphere);
    if (roots.count < 0)
        return Report(segment, quantity, points, 0, 0.0f, 0.0f);
    if (roots.count == 1)
        return Report(segment, quantity, points, IsInRange(roots.t0, 0.0f, 1.0f) ? 1 : 0, roots.t0, roots.t0);
    // Both roots lie past the same end of the segment. After this t0 <= 1 and t1 >= 0 hold, so the
    // code below needs to check only the other bound of each root.
    if (roots.t0 > 1.0f || roots.t1 < 0.0f)
        return Report(segment, quantity, points, 0, 0.0f, 0.0f);
    if (roots.t0 >= 0.0f) {
        if (roots.t1 > 1.0f)
            return Report(segment, quantity, points, 1, roots.t0, roots.t0);
        return Report(segment, quantity, points, 2, roots.t0, roots.t1);
    }
    if (roots.t1 <= 1.0f)
        return Report(segment, quantity, points, 1, roots.t1, roots.t1);
    return Report(segment, quantity, points, 0, 0.0f, 0.0f); // wholly inside the sphere
}

bool FindIntersection(const Ray3D& ray, const BoundingSphere& sphere, int32_t& quantity, Vector3 points[2])
{
    const SphereRoots roots = SolveAgainstSphere(ray, sphere);
    if (roots.count < 0)
        return Report(ray, quantity, points, 0, 0.0f, 0.0f);
    if (roots.count == 1)
        return Report(ray, quantity, points, roots.t0 >= 0.0f ? 1 : 0, roots.t0, roots.t0);
    // Both crossings lie ahead of the origin. If only t1 does, the ray starts inside and the exit
    // is its single point; if neither does, the sphere is behind it.
    if (roots.t0 >= 0.0f)
        return Report(ray, quantity, points, 2, roots.t0, roots.t1);
    if (roots.t1 >= 0.0f)
        return Report(ray, quantity, points, 1, roots.t1, roots.t1);
    return Report(ray, quantity, points, 0, 0.0f, 0.0f);
}

bool FindIntersection(const Line3D& line, const BoundingSphere& sphere, int32_t& quantity, Vector3 points[2])
{
    const SphereRoots roots = SolveAgainstSphere(line, sphere);
    if (roots.count < 0)
        return Report(line, quantity, points, 0, 0.0f, 0.0f);
    return Report(line, quantity, points, roots.count, roots.t0, roots.t1);
}

bool IntersectLineWithBox(const Vector3& p0, const Vector3& d, const Vector3& min, const Vector3& max)
{
    const uint32_t c0 = GetPositionPointWithBox(p0, min, max);
    const uint32_t c1 = GetPositionPointWithBox(p0 + d, min, max);
    if (c0 & c1)
        return false; // both ends beyond one face
    if (c0 == 0 || c1 == 0)
        return true;
    // Only the faces the start lies beyond are tried, since a segment coming from outside must
    // enter through one of those.
    return TryFaces(c0, min, max, nullptr, [&](const Vector3& planePoint, const Vector3& n, Vector3& point) {
        float t;
        return IntersectLineWithPlane(p0, d, planePoint, n, t, point);
    });
}

bool IntersectLineWithBox(const Vector3& p0, const Vector3& d, const Vector3& min, const Vector3& max, float& t,
                          Vector3& point, Vector3& normal)
{
    const uint32_t c0 = GetPositionPointWithBox(p0, min, max);
    const uint32_t c1 = GetPositionPointWithBox(p0 + d, min, max);
    // With both ends inside, no face is crossed and there is no point to report, so this is false
    // here although the shorter overload answers true.
    if ((c0 & c1) || (c0 == 0 && c1 == 0))
        return false;
    // From outside, the entry is among the faces beyond which p0 lies; from inside, the exit is
    // among those beyond which the far end lies.
    return TryFaces(c0 ? c0 : c1, min, max, &normal,
                    [&](const Vector3& planePoint, const Vector3& n, Vector3& hit) {
                        if (!IntersectLineWithPlane(p0, d, planePoint, n, t, hit))
                            return false;
                        // Written before the bounds check in TryFaces, so after a false result
                        // point and t may hold values from a rejected face.
                        point = hit;
                        return true;
                    });
}

bool IntersectRayWithBox(const Vector3& origin, const Vector3& direction, const Vector3& min, const Vector3& max)
{
    const uint32_t code = GetPositionPointWithBox(origin, min, max);
    if (code == 0)
        return true;
    return TryFaces(code, min, max, nullptr, [&](const Vector3& planePoint, const Vector3& n, Vector3& point) {
        float t;
        return IntersectRayWithPlane(origin, direction, planePoint, n, t, point);
    });
}

bool IntersectRayWithBox(const Vector3& origin, const Vector3& direction, const Vector3& min, const Vector3& max,
                         float& t, Vector3& point, Vector3& normal)
{
    uint32_t code = GetPositionPointWithBox(origin, min, max);
    if (code == 0) {
        // From inside, the faces the direction heads for hold the exit.
        for (int i = 0; i < 3; ++i) {
            // The shifts need the BOX_ flags laid out in min, max pairs for x, y and z: a
            // direction of (0,-1,0) sets 1 << 2 = 4, which has to be BOX_Y_MIN. A zero component
            // adds no face, as the ray never reaches that pair.
            if (direction[i] < 0.0f)
                code |= 1u << (2 * i);
            else if (direction[i] > 0.0f)
                code |= 2u << (2 * i);
        }
    }
    return TryFaces(code, min, max, &normal, [&](const Vector3& planePoint, const Vector3& n, Vector3& hit) {
        if (!IntersectRayWithPlane(origin, direction, planePoint, n, t, hit))
            return false;
        point = hit;
        return true;
    });
}

bool IntersectLineWithSphere(const Vector3& p0, const Vector3& d, const Vector3& center, float radius)
{
    const float r2 = radius * radius;
    // An end within the sphere settles it without solving. It also makes a segment wholly inside
    // count as a hit, whereas the overloads that return a point refuse it for want of a surface
    // crossing.
    if (GetSquareDistance(p0, center) <= r2 || GetSquareDistance(p0 + d, center) <= r2)
        return true;
    const Vector3 offset = p0 - center;
    float root0 = 0.0f, root1 = 0.0f;
    const int32_t count =
        SolveQuadratic(d.GetSquareLength(), 2.0f * d.Dot(offset), offset.GetSquareLength() - r2, root0, root1);
    if (count == 0)
        return false;
    if (IsInRange(root0, 0.0f, 1.0f))
        return true;
    return count == 2 && IsInRange(root1, 0.0f, 1.0f);
}

bool IntersectLineWithSphere(const Vector3& p0, const Vector3& d, const Vector3& center, float radius,
                             Vector3& point)
{
    float t;
    if (!FirstSegmentRoot(p0, d, center, radius, t))
        return false;
    point = p0 + d * t;
    return true;
}

bool IntersectLineWithSphere(const Vector3& p0, const Vector3& d, const Vector3& center, float radius, float& t,
                             Vector3& point, Vector3& normal)
{
    float root;
    if (!FirstSegmentRoot(p0, d, center, radius, root))
        return false;
    t = root;
    point = p0 + d * root;
    // Points away from the center even when the segment starts inside and the hit is its exit.
    normal = point - center;
    normal.Normalize();
    return true;
}

namespace {

// The shared rejections of the ray-sphere tests: b is the distance along the
// unit direction to the center's foot, e the squared distance to the center.
bool RayMissesSphere(const Vector3& origin, const Vector3& direction, const Vector3& center, float radius,
                     Vector3& u, float& b, float& e)
{
    u = direction;
    u.Normalize();
    const Vector3 toCenter = center - origin;
    b = u.Dot(toCenter);
    e = toCenter.GetSquareLength();
    const float r2 = radius * radius;
    // The first part is a center behind an origin that lies outside; the second compares the
    // squared distance from the center to the ray's line, e - b * b by Pythagoras. The outputs are
    // filled in either case.
    return (b < 0.0f && e > r2) || e - b * b > r2;
}

} // namespace

bool IntersectRayWithSphere(const Vector3& origin, const Vector3& direction, const Vector3& center, float radius)
{
    Vector3 u;
    float b, e;
    return !RayMissesSphere(origin, direction, center, radius, u, b, e);
}

bool IntersectRayWithSphere(const Vector3& origin, const Vector3& direction, const Vector3& center, float radius,
                            float& t, Vector3& point, Vector3& normal)
{
    Vector3 u;
    float b, e;
    if (RayMissesSphere(origin, direction, center, radius, u, b, e))
        return false;
    const float r2 = radius * radius;
    // s is half the chord; the rejection above keeps the square root's argument from going
    // negative. Origin zero, direction x, center (5,4,0) and radius 5 give b = 5, e = 41, s = 3
    // and t = 2. As u has unit length, t is a distance and not a multiple of direction.
    const float s = std::sqrt(r2 - (e - b * b));
    // From inside or on the surface the far crossing is taken, otherwise the near one.
    t = e <= r2 ? b + s : b - s;
    point = origin + u * t;
    normal = point - center;
    normal.Normalize();
    return true;
}

bool IntersectLineWithCylinder(const Vector3& p0, const Vector3& d, const Vector3& c0, const Vector3& axis,
                               float radius, float& t, Vector3& point, Vector3& axisPoint)
{
    // Quick rejection, component by component, on the ranges of the segment and
    // of the axis widened by the radius.
    const Vector3 p1 = p0 + d;
    const Vector3 c1 = c0 + axis;
    for (int i = 0; i < 3; ++i) {
        const float segmentMin = d[i] > 0.0f ? p0[i] : p1[i];
        const float segmentMax = d[i] > 0.0f ? p1[i] : p0[i];
        const float cylinderMin = axis[i] > 0.0f ? c0[i] : c1[i];
        const float cylinderMax = axis[i] > 0.0f ? c1[i] : c0[i];
        if (segmentMin > cylinderMax + radius || segmentMax < cylinderMin - radius)
            return false;
    }

    const Vector3 w = p0 - c0;
    const float H = axis.GetSquareLength();
    // An axis of zero length has no direction, and H divides below.
    if (H == 0.0f)
        return false;
    const float I = axis.Dot(d);
    Vector3 v = axis * (I / H); // the part of d along the axis
    if (v == d)
        return false; // parallel to the axis: the side is never crossed
    v -= d;
    const float J0 = w.Dot(axis);
    // v and q are the parts of d and w across the axis, both negated, so the signs cancel in |q +
    // t * v|^2 = radius^2. This solves for an endless cylinder; its length is checked afterwards.
    const Vector3 q = axis * (J0 / H) - w;

    float root0 = 0.0f, root1 = 0.0f;
    const int32_t count =
        SolveQuadratic(v.GetSquareLength(), 2.0f * q.Dot(v), q.GetSquareLength() - radius * radius, root0, root1);
    if (count == 0)
        return false;
    if (count == 1) {
        if (!IsInRange(root0, 0.0f, 1.0f))
            return false;
        t = root0;
    } else {
        t = Min(root0, root1);
        if (t < 0.0f || t > 1.0f)
            return false; // the larger root is not tried: a start inside is refused
    }
    point = p0 + d * t;
    // J is a fraction of the axis: 0 at c0 and 1 at c0 + axis. Only the side surface counts, so a
    // first hit beyond either end is refused and the end caps are never tested. By then t and
    // point are already written.
    const float J = (J0 + I * t) / H; // where along the axis the hit lies
    if (J < 0.0f || J > 1.0f)
        return false;
    axisPoint = c0 + axis * J;
    return true;
}

} // namespace oxa

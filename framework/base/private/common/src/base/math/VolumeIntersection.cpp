/*
 * Answers overlap questions between points, planes, spheres, axis-aligned boxes and oriented
 * boxes. Where an oriented box meets another box, the separating-axis test decides: on each
 * candidate axis the distance between the centers is compared with the sum of the two projected
 * half-sizes, and one axis with a gap proves the boxes apart. Whether mere contact counts as an
 * overlap differs between the functions, so check the comparison before replacing one by another.
 * The axes of an oriented box are taken to be orthonormal.
 */
#include <base/MathUtil.h>
#include <base/VolumeIntersection.h>

#include <cmath>
#include <initializer_list>

namespace oxa {

bool TestIntersection(const Plane& plane, const OrientedBox3D& box)
{
    const Vector3& n = plane.Normal();
    const float d = n.Dot(box.Center()) - plane.Constant();
    // r is the box's half-size along n. Both d and r grow with the length of n, so the normal need
    // not be a unit vector here.
    const float r = box.Extent(0) * std::fabs(n.Dot(box.Axis(0))) + box.Extent(1) * std::fabs(n.Dot(box.Axis(1))) +
                    box.Extent(2) * std::fabs(n.Dot(box.Axis(2)));
    return std::fabs(d) <= r;
}

bool TestIntersection(const Plane& plane, const BoundingSphere& sphere, bool normalized)
{
    float d = plane.Normal().Dot(sphere.Center()) - plane.Constant();
    // The radius does not scale with the normal, so d must not either. With normal (0, 2, 0),
    // constant 4, center (0, 3, 0) and radius 1.5, d becomes 2 / 2 = 1 and the two meet; the
    // undivided 2 would miss.
    if (!normalized)
        d /= plane.Normal().GetLength();
    return std::fabs(d) <= sphere.Radius();
}

uint32_t GetPositionPointWithBox(const Vector3& point, const Vector3& min, const Vector3& max)
{
    // Each axis has two bits, the lower set below min and the upper above max, so 0 means inside
    // or on the boundary. A point below in x and above in z gives 1 + 32 = 33.
    uint32_t code = 0;
    for (int i = 0; i < 3; ++i) {
        if (point[i] < min[i])
            code |= 1u << (2 * i);
        if (point[i] > max[i])
            code |= 2u << (2 * i);
    }
    return code;
}

bool IncludePointInBox(const Vector3& point, const Vector3& min, const Vector3& max)
{
    return IsInRange(point.x, min.x, max.x) && IsInRange(point.y, min.y, max.y) && IsInRange(point.z, min.z, max.z);
}

bool IncludePointInBox(const Vector3& point, const Vector3& min, const Vector3& max, uint32_t face)
{
    // The coordinate across the face is not tested: the caller has to know already that the point
    // lies in the face's plane.
    switch (face) {
    case BOX_X_MIN:
    case BOX_X_MAX:
        return IsInRange(point.y, min.y, max.y) && IsInRange(point.z, min.z, max.z);
    case BOX_Y_MIN:
    case BOX_Y_MAX:
        return IsInRange(point.x, min.x, max.x) && IsInRange(point.z, min.z, max.z);
    case BOX_Z_MIN:
    case BOX_Z_MAX:
        return IsInRange(point.y, min.y, max.y) && IsInRange(point.x, min.x, max.x);
    default:
        return false;
    }
}

bool IncludePointInSphere(const Vector3& point, const Vector3& center, float radius)
{
    return radius * radius >= GetSquareDistance(point, center);
}

bool IntersectBoxWithBox(const Vector3& min1, const Vector3& max1, const Vector3& min2, const Vector3& max2)
{
    // The overlap on an axis runs from the larger min to the smaller max. [0, 1] and [1, 2] give 1
    // and 1, which is no gap, so touching boxes intersect.
    for (int i = 0; i < 3; ++i)
        if (Max(min1[i], min2[i]) > Min(max1[i], max2[i]))
            return false;
    return true;
}

bool IntersectSphereWithSphere(const Vector3& c1, float r1, const Vector3& c2, float r2)
{
    return Square(r1 + r2) >= GetSquareDistance(c1, c2);
}

bool TestIntersection(const BoundingSphere& a, const BoundingSphere& b)
{
    return IntersectSphereWithSphere(a.Center(), a.Radius(), b.Center(), b.Radius());
}

bool IntersectSphereWithBox(const Vector3& center, float radius, const Vector3& min, const Vector3& max)
{
    // s gathers the squared distance from the center to the nearest point of the box. For a box
    // from 0 to 1 and center (4, 5, 0.5) it is 9 + 16 = 25, and radius 5 answers false because
    // contact does not count.
    float s = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (center[i] < min[i])
            s += Square(center[i] - min[i]);
        else if (center[i] > max[i])
            s += Square(center[i] - max[i]);
    }
    return s < radius * radius;
}

bool TestIntersection(const BoundingSphere& sphere, const OrientedBox3D& box)
{
    for (int i = 0; i < 3; ++i) {
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 n = box.Axis(i) * sign;
            const Vector3 facePoint = box.Center() + n * box.Extent(i);
            // Only the six face planes are compared with the radius, never the distance to an edge
            // or corner.
            if (n.Dot(sphere.Center()) - n.Dot(facePoint) > sphere.Radius())
                return false;
        }
    }
    return true;
}

bool TestIntersection(const OrientedBox3D& box, const BoundingSphere& sphere) { return TestIntersection(sphere, box); }

bool TestIntersection(const OrientedBox3D& a, const OrientedBox3D& b)
{
    const Vector3 T = b.Center() - a.Center();

    // Quick rejection by the spheres around the boxes (their radii are the
    // lengths of the extents: the largest extent alone would miss overlapping
    // corners).
    if (Square(a.Extents().GetLength() + b.Extents().GetLength()) < T.GetSquareLength())
        return false;

    // Nearly parallel axes have a cross product close to 0, where distance and reach are both
    // rounding noise. The 0.0001 floor keeps that noise from passing for a gap.
    auto separates = [](float distance, float reach) {
        distance = std::fabs(distance);
        return distance > reach && distance > 0.0001f;
    };

    const Vector3& ea = a.Extents();
    const Vector3& eb = b.Extents();
    float R[3][3], absR[3][3], t[3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // R holds b's axes and t the offset of the centers, both in a's frame, so the tests
            // below need no further vectors.
            R[i][j] = a.Axis(i).Dot(b.Axis(j));
            absR[i][j] = std::fabs(R[i][j]);
        }
        t[i] = T.Dot(a.Axis(i));
    }

    for (int i = 0; i < 3; ++i) // the axes of a
        if (separates(t[i], ea[i] + eb.x * absR[i][0] + eb.y * absR[i][1] + eb.z * absR[i][2]))
            return false;

    for (int j = 0; j < 3; ++j) // the axes of b
        if (separates(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j],
                      ea.x * absR[0][j] + ea.y * absR[1][j] + ea.z * absR[2][j] + eb[j]))
            return false;

    for (int i = 0; i < 3; ++i) { // a.axis(i) x b.axis(j)
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            // The distance is T projected on the cross product. For i = 0 that product is (0,
            // -R[2][j], R[1][j]) in a's frame, which leaves t[2] * R[1][j] - t[1] * R[2][j].
            if (separates(t[i2] * R[i1][j] - t[i1] * R[i2][j], ra + rb))
                return false;
        }
    }
    return true;
}

namespace {

// The radius of an axis-aligned box of half-sizes h on the axis L.
float AxisAlignedRadius(const Vector3& h, const Vector3& L)
{
    return h.x * std::fabs(L.x) + h.y * std::fabs(L.y) + h.z * std::fabs(L.z);
}

// L need not be of unit length: both radii and the projected offset scale with it alike, so
// comparing them still holds.
float OrientedRadius(const Vector3* axes, const Vector3& extents, const Vector3& L)
{
    return extents.x * std::fabs(axes[0].Dot(L)) + extents.y * std::fabs(axes[1].Dot(L)) +
           extents.z * std::fabs(axes[2].Dot(L));
}

// Walks the fifteen candidate axes of an axis-aligned box against an oriented
// box in order (world x, y, z; the box axes; world axis i x box axis j), with
// each axis's two radii and the projection of the centers' offset. The visitor
// answers false to stop the walk, which then answers false.
template <class Visitor>
bool ForEachBoxAxis(const Vector3& min, const Vector3& max, const Vector3& center, const Vector3* axes,
                    const Vector3& extents, Visitor&& visit)
{
    const Vector3 h = (max - min) * 0.5f;
    const Vector3 T = center - (min + max) * 0.5f;
    static const Vector3 world[3] = {Vector3::BaseI, Vector3::BaseJ, Vector3::BaseK};
    for (int k = 0; k < 3; ++k)
        if (!visit(world[k], h[k], OrientedRadius(axes, extents, world[k]), T[k], false))
            return false;
    for (int i = 0; i < 3; ++i)
        if (!visit(axes[i], AxisAlignedRadius(h, axes[i]), extents[i], T.Dot(axes[i]), false))
            return false;
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 3; ++i) {
            const Vector3 L = CrossProduct(world[k], axes[i]);
            if (!visit(L, AxisAlignedRadius(h, L), OrientedRadius(axes, extents, L), T.Dot(L), true))
                return false;
        }
    }
    return true;
}

} // namespace

bool IntersectBoxWithOBB(const Vector3& min, const Vector3& max, const Vector3& center, const Vector3& axis0,
                         const Vector3& axis1, const Vector3& axis2, const Vector3& extents)
{
    const Vector3 axes[3] = {axis0, axis1, axis2};
    return ForEachBoxAxis(min, max, center, axes, extents,
                          [](const Vector3&, float rA, float rB, float distance, bool cross) {
                              if (cross && !(rA > 0.0001f && rB > 0.0001f))
                                  return true; // a near-zero cross product says nothing
                              // The comparison is strict, so boxes that only touch do not
                              // intersect.
                              return std::fabs(distance) < rA + rB;
                          });
}

bool IntersectBoxWithOBB(const Vector3& min, const Vector3& max, const Vector3& center, const Vector3& axis0,
                         const Vector3& axis1, const Vector3& axis2, const Vector3& extents, Vector3& normal,
                         Vector3& push)
{
    const Vector3 T = center - (min + max) * 0.5f;
    if (T.GetLength() <= 0.001f)
        return false; // concentric: no direction to push along

    const Vector3 axes[3] = {axis0, axis1, axis2};
    Vector3 best = Vector3::Zero;
    float bestDepth = MATH_F32_POSITIVE_INFINITE.f;
    const bool overlap = ForEachBoxAxis(
        min, max, center, axes, extents, [&](const Vector3& L, float rA, float rB, float distance, bool cross) {
            if (cross && !(rA > 0.0001f && rB > 0.0001f))
                return true;
            const float reach = rA + rB;
            if (reach <= std::fabs(distance))
                return false;
            // A cross axis is not of unit length: its overlap is brought to
            // world units, so that the axes compare fairly and the push
            // along the winner does clear the boxes.
            const float length = cross ? L.GetLength() : 1.0f;
            const float depth = (reach - std::fabs(distance)) / length;
            // On equal depths the earlier axis stays, so a world axis wins over a box axis or a
            // cross product.
            if (depth < bestDepth && depth > 0.0001f) {
                bestDepth = depth;
                best = L;
            }
            return true;
        });
    if (!overlap || best.GetLength() <= 0.001f)
        return false;
    // T points from the axis-aligned box to the oriented one, so push moves the oriented box out.
    // For a box from -1 to 1 and an unrotated one with extents 1 at (1.5, 0, 0), the depth on x is
    // 2 - 1.5 = 0.5 and push is (0.5, 0, 0).
    if (best.Dot(T) < 0.0f)
        best.Negate();
    normal = best;
    normal.Normalize();
    push = normal * bestDepth;
    return true;
}

} // namespace oxa

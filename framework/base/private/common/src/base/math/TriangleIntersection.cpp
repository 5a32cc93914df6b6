#include <base/Geometry.h>
#include <base/MathUtil.h>
#include <base/TriangleIntersection.h>

#include <cmath>

namespace oxa {

namespace {

// The triangle moved so that the box center is the origin: d is the first
// vertex, e0, e1, e2 the edges, n the unnormalised normal.
struct TriangleFrame {
    Vector3 d, e[3], n;

    TriangleFrame(const Vector3& center, const Vector3& a, const Vector3& b, const Vector3& c)
        : d(a - center), e{b - a, c - a, c - b}
    {
        n.Cross(e[0], e[1]);
    }
};

// The sign that the component of n on a box axis takes as the second
// projection on the axis "box axis x edge j": n for e0, -n for e1 and e2.
constexpr float kDeltaSign[3] = {1.0f, -1.0f, -1.0f};

// Does the triangle's interval [pmin, pmax], whose first vertex projects at p0,
// miss the box's [-r, r]? A first vertex within 1e-5 of the center never does.
bool SeparatedNear(float p0, float pmin, float pmax, float r)
{
    if (std::fabs(p0) < 0.00001f)
        return false;
    if (p0 > r)
        return pmin > r;
    if (p0 < -r)
        return pmax < -r;
    return false;
}

// The signed distance the triangle's interval must move along the axis to
// clear the box's [-r, r].
float Depth(float pmin, float pmax, float r)
{
    if (pmin > -r && pmax >= r)
        return r - pmin;
    if (pmin <= -r && pmax > -r)
        return -(pmax + r);
    // The triangle's interval lies inside the box's: the shorter way out.
    return pmax + r > r - pmin ? r - pmin : -(pmax + r);
}

// The separating-axis test of a box (center, orthonormal right-handed axes,
// half-extents) against a triangle.
bool BoxTriangleOverlap(const Vector3& center, const Vector3* axes, const Vector3& h, const Vector3& a,
                        const Vector3& b, const Vector3& c)
{
    const TriangleFrame tri(center, a, b, c);

    // The triangle's normal: all three vertices project to one value.
    const float rn = h.x * std::fabs(axes[0].Dot(tri.n)) + h.y * std::fabs(axes[1].Dot(tri.n)) +
                     h.z * std::fabs(axes[2].Dot(tri.n));
    if (std::fabs(tri.n.Dot(tri.d)) > rn)
        return false;

    // The box axes.
    for (int k = 0; k < 3; ++k) {
        const float p0 = tri.d.Dot(axes[k]);
        const float p1 = p0 + tri.e[0].Dot(axes[k]);
        const float p2 = p0 + tri.e[1].Dot(axes[k]);
        if (SeparatedNear(p0, Min3Values(p0, p1, p2), Max3Values(p0, p1, p2), h[k]))
            return false;
    }

    // Box axis k x edge j: two distinct projections, p0 and p0 + delta.
    for (int k = 0; k < 3; ++k) {
        const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
        const float nk = tri.n.Dot(axes[k]);
        for (int j = 0; j < 3; ++j) {
            const Vector3& e = tri.e[j];
            const Vector3 L = CrossProduct(axes[k], e);
            const float r = h[k1] * std::fabs(e.Dot(axes[k2])) + h[k2] * std::fabs(e.Dot(axes[k1]));
            const float p0 = tri.d.Dot(L);
            const float p1 = p0 + kDeltaSign[j] * nk;
            if (SeparatedNear(p0, Min(p0, p1), Max(p0, p1), r))
                return false;
        }
    }
    return true;
}

const Vector3 kWorldAxes[3] = {Vector3::BaseI, Vector3::BaseJ, Vector3::BaseK};

} // namespace

bool IntersectBoxWithTriangle(const Vector3& min, const Vector3& max, const Vector3& a, const Vector3& b,
                              const Vector3& c)
{
    const Vector3 center = (min + max) * 0.5f;
    return BoxTriangleOverlap(center, kWorldAxes, max - center, a, b, c);
}

bool IntersectOBBWithTriangle(const Vector3& center, const Vector3& axis0, const Vector3& axis1, const Vector3& axis2,
                              const Vector3& extents, const Vector3& a, const Vector3& b, const Vector3& c)
{
    const Vector3 axes[3] = {axis0, axis1, axis2};
    return BoxTriangleOverlap(center, axes, extents, a, b, c);
}

bool IntersectBoxWithTriangle(const Vector3& min, const Vector3& max, const Vector3& a, const Vector3& b,
                              const Vector3& c, Vector3& normal, Vector3& push)
{
    const Vector3 center = (min + max) * 0.5f;
    const Vector3 h = max - center;
    const TriangleFrame tri(center, a, b, c);

    // The axis of least overlap so far; a triangle deeper than 100 units on
    // every axis keeps none and reports a zero normal and push.
    float best = 100.0f;
    Vector3 bestAxis = Vector3::Zero;

    // The triangle's normal (skipped for a degenerate triangle).
    const float rn = h.x * std::fabs(tri.n.x) + h.y * std::fabs(tri.n.y) + h.z * std::fabs(tri.n.z);
    if (rn > 0.0f) {
        const float p = tri.n.Dot(tri.d);
        if (std::fabs(p) > rn)
            return false;
        const float length = tri.n.GetLength();
        best = p > 0.0f ? (rn - p) / length : -(rn + p) / length;
        bestAxis = tri.n / length;
    }

    // The world axes, always.
    for (int k = 0; k < 3; ++k) {
        const float p0 = tri.d[k];
        const float p1 = p0 + tri.e[0][k];
        const float p2 = p0 + tri.e[1][k];
        const float pmin = Min3Values(p0, p1, p2), pmax = Max3Values(p0, p1, p2);
        if (pmin > h[k] || pmax < -h[k])
            return false;
        const float g = Depth(pmin, pmax, h[k]);
        if (std::fabs(g) < std::fabs(best)) {
            best = g;
            bestAxis = kWorldAxes[k];
        }
    }

    // World axis k x edge j, each only when the box has a radius on it.
    for (int k = 0; k < 3; ++k) {
        const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const Vector3& e = tri.e[j];
            const float r = h[k1] * std::fabs(e[k2]) + h[k2] * std::fabs(e[k1]);
            if (!(r > 0.0f))
                continue;
            const Vector3 L = CrossProduct(kWorldAxes[k], e);
            const float p0 = tri.d.Dot(L);
            const float p1 = p0 + kDeltaSign[j] * tri.n[k];
            const float pmin = Min(p0, p1), pmax = Max(p0, p1);
            if (pmin > r || pmax < -r)
                return false;
            const float length = L.GetLength();
            const float g = Depth(pmin, pmax, r) / length;
            if (std::fabs(g) < std::fabs(best)) {
                best = g;
                bestAxis = L / length;
            }
        }
    }

    // push clears the box along the axis; normal ends up pointing the same way.
    normal = bestAxis;
    push = normal * -best;
    if (best > 0.0f)
        normal.Negate();
    return true;
}

bool IntersectSphereWithTriangle(const Vector3& center, float radius, const Vector3& a, const Vector3& b,
                                 const Vector3& c)
{
    const float r2 = radius * radius;
    if (GetSquareDistance(a, center) <= r2 || GetSquareDistance(b, center) <= r2 || GetSquareDistance(c, center) <= r2)
        return true;
    return GetSquareDistancePointFromTriangle(center, a, b, c) < r2;
}

} // namespace oxa

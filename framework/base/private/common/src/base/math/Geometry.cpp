#include <base/Geometry.h>
#include <base/MathUtil.h>

#include <cmath>

namespace oxa {

namespace {

// The shared body of the two projections: k = 1 when the caller passes the
// normal as the direction (a unit normal is then promised); a direction
// parallel to the plane leaves out alone.
void ProjectAlong(Vector3& out, const Vector3& from, float offset, const Vector3& normal, const Vector3& direction)
{
    float lambda = -offset;
    if (&normal != &direction) {
        const float k = normal.Dot(direction);
        if (k == 0.0f)
            return;
        lambda /= k;
    }
    if (lambda == 0.0f)
        out = from;
    else
        out.Set(from.x + lambda * direction.x, from.y + lambda * direction.y, from.z + lambda * direction.z);
}

// The dominant axis of a normal: z when its z component is at least 1/sqrt(3)
// in magnitude, else x when that one is, else y.
int DominantAxis(const Vector3& n)
{
    if (std::fabs(n.z) >= MATH_INV_SQRT3)
        return 2;
    if (std::fabs(n.x) >= MATH_INV_SQRT3)
        return 0;
    return 1;
}

// The edge tests of the point-in-triangle test, on the plane of the dominant
// axis: each edge must see the point on the side the normal gives.
bool InsideEdges(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& n)
{
    const int k = DominantAxis(n);
    const int i = (k + 1) % 3;
    const int j = (k + 2) % 3;
    const Vector3* vertices[4] = {&a, &b, &c, &a};
    for (int e = 0; e < 3; ++e) {
        const Vector3 u = p - *vertices[e];
        const Vector3 v = p - *vertices[e + 1];
        if (!IsSameSignNotStrictly(CrossTerm(u, v, i, j), n[k]))
            return false;
    }
    return true;
}

// The three edge tests of a line crossing a triangle's plane at p.
bool InsideTriangle(const Vector3& p, const Triangle& triangle, const Vector3& n)
{
    const Vector3& a = triangle.Origin();
    const Vector3 b = a + triangle.Edge0();
    const Vector3 c = a + triangle.Edge1();
    if (CrossProduct(triangle.Edge0(), p - a).Dot(n) < 0.0f)
        return false;
    if (CrossProduct(p - a, triangle.Edge1()).Dot(n) < 0.0f)
        return false;
    if (CrossProduct(c - b, p - b).Dot(n) < 0.0f)
        return false;
    return true;
}

template <class Object>
bool FindWithTrianglePlane(const Object& object, const Triangle& triangle, Vector3& point, float& t)
{
    const Vector3& a = triangle.Origin();
    const Plane plane(a, a + triangle.Edge0(), a + triangle.Edge1());
    if (!FindIntersection(object, plane, point, t))
        return false;
    return InsideTriangle(point, triangle, CrossProduct(triangle.Edge0(), triangle.Edge1()));
}

// The tests of intersection: the search, with its point and parameter dropped.
template <class Object, class Target>
bool Intersects(const Object& object, const Target& target)
{
    Vector3 point;
    float t;
    return FindIntersection(object, target, point, t);
}

} // namespace

void PointPlaneProjection(Vector3& out, const Vector3& point, const Vector3& planePoint, const Vector3& normal,
                          const Vector3& direction)
{
    ProjectAlong(out, point, (point - planePoint).Dot(normal), normal, direction);
}

void VectorPlaneProjection(Vector3& out, const Vector3& vector, const Vector3& normal, const Vector3& direction)
{
    const Vector3 v = vector; // out may be vector, and normal or direction too
    ProjectAlong(out, v, v.Dot(normal), normal, direction);
}

void NormalizedNormalVectorOfPlan(const Vector3& p0, const Vector3& p1, const Vector3& p2, Vector3& out)
{
    out.Cross(p1 - p0, p2 - p0);
    out.Normalize();
}

bool IncludePointInTriangle(const Vector3& point, const Vector3& a, const Vector3& b, const Vector3& c)
{
    Vector3 n;
    n.Cross(b - a, c - a);
    if (n.GetSquareLength() == 0.0f)
        return false; // a degenerate triangle holds no point
    n.Normalize();
    if (std::fabs(n.Dot(point - a)) > 0.001f)
        return false;
    return InsideEdges(point, a, b, c, n);
}

bool IncludePointInTriangle(const Vector3& point, const Vector3& a, const Vector3& b, const Vector3& c,
                            const Vector3& normal)
{
    if (std::fabs(normal.Dot(point - a)) > 0.0001f)
        return false;
    return InsideEdges(point, a, b, c, normal);
}

float GetSquareDistancePointFromTriangle(const Vector3& point, const Vector3& a, const Vector3& b, const Vector3& c,
                                         float* sOut, float* tOut)
{
    const Vector3 e1 = b - a;
    const Vector3 e2 = c - a;
    const Vector3 D = a - point;
    const float A = e1.GetSquareLength();
    const float B = e1.Dot(e2);
    const float C = e2.GetSquareLength();
    const float d = e1.Dot(D);
    const float e = e2.Dot(D);
    const float f = D.GetSquareLength();
    const float determinant = A * C - B * B;

    float s, t;
    if (!(determinant > 0.0f) || !std::isfinite(determinant)) {
        // A degenerate triangle is a segment or a point: the nearest of its
        // three edges.
        const Segment3D edges[3] = {Segment3D(a, e1), Segment3D(a, e2), Segment3D(b, c - b)};
        float best = MATH_F32_POSITIVE_INFINITE.f;
        float bestS = 0.0f, bestT = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float u = 0.0f;
            const float square = GetSquareDistance(point, edges[i], &u);
            if (square < best) {
                best = square;
                bestS = i == 0 ? u : i == 1 ? 0.0f : 1.0f - u;
                bestT = i == 0 ? 0.0f : u;
            }
        }
        if (sOut)
            *sOut = bestS;
        if (tOut)
            *tOut = bestT;
        return best;
    }

    const float inverse = 1.0f / determinant;
    s = (B * e - C * d) * inverse;
    t = (B * d - A * e) * inverse;
    const float S = -d / A;                 // the minimum along t = 0
    const float T = -e / C;                 // the minimum along s = 0
    const float H = A - 2.0f * B + C;       // |e1 - e2|^2
    const float G = d + B - C - e;          // -G / H: the minimum along s + t = 1, in s
    auto clamp01 = [](float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; };

    if (s + t <= 1.0f) {
        if (s < 0.0f) {
            if (t >= 0.0f) {
                s = 0.0f;
                t = clamp01(T);
            } else if (d < 0.0f) { // beyond vertex a
                t = 0.0f;
                s = Min(S, 1.0f);
            } else if (e < 0.0f) {
                s = 0.0f;
                t = Min(T, 1.0f);
            } else {
                s = t = 0.0f;
            }
        } else if (t < 0.0f) {
            t = 0.0f;
            s = clamp01(S);
        }
        // else inside: kept
    } else if (s < 0.0f) { // beyond vertex c
        if (G < 0.0f) {
            s = clamp01(-G / H);
            t = 1.0f - s;
        } else if (C + e <= 0.0f) {
            s = 0.0f;
            t = 1.0f;
        } else {
            s = 0.0f;
            t = clamp01(T);
        }
    } else if (t < 0.0f) { // beyond vertex b
        const float K = d + A - B - e;
        if (K > 0.0f) {
            t = Min(K / H, 1.0f);
            s = 1.0f - t;
        } else if (A + d <= 0.0f) {
            s = 1.0f;
            t = 0.0f;
        } else {
            t = 0.0f;
            s = clamp01(S);
        }
    } else {
        s = clamp01(-G / H);
        t = 1.0f - s;
    }

    if (sOut)
        *sOut = s;
    if (tOut)
        *tOut = t;
    const float square = s * (2.0f * d + s * A + t * B) + t * (2.0f * e + s * B + t * C) + f;
    return square > 0.0f ? square : 0.0f; // rounding must not make a root of a negative
}

float DistancePointFromTriangle(const Vector3& point, const Vector3& a, const Vector3& b, const Vector3& c)
{
    return std::sqrt(GetSquareDistancePointFromTriangle(point, a, b, c));
}

namespace {

float SquareDistanceAt(const Vector3& point, const Line3D& object, float t, float* tOut)
{
    if (tOut)
        *tOut = t;
    return (point - object.GetPoint(t)).GetSquareLength();
}

} // namespace

float GetSquareDistance(const Vector3& point, const Line3D& line, float* t)
{
    const float length = line.Direction().GetSquareLength();
    const float along = (point - line.Origin()).Dot(line.Direction());
    return SquareDistanceAt(point, line, length > 0.0f ? along / length : 0.0f, t);
}

float GetSquareDistance(const Vector3& point, const Ray3D& ray, float* t)
{
    const float along = (point - ray.Origin()).Dot(ray.Direction());
    if (along <= 0.0f)
        return SquareDistanceAt(point, ray, 0.0f, t);
    return SquareDistanceAt(point, ray, along / ray.Direction().GetSquareLength(), t);
}

float GetSquareDistance(const Vector3& point, const Segment3D& segment, float* t)
{
    const float along = (point - segment.Origin()).Dot(segment.Direction());
    if (along <= 0.0f)
        return SquareDistanceAt(point, segment, 0.0f, t);
    const float length = segment.Direction().GetSquareLength();
    if (along >= length)
        return SquareDistanceAt(point, segment, 1.0f, t);
    return SquareDistanceAt(point, segment, along / length, t);
}

bool FindIntersection(const Line3D& line, const Plane& plane, Vector3& point, float& t)
{
    const float denominator = plane.Normal().Dot(line.Direction());
    if (-1e-12f < denominator && denominator < 1e-12f)
        return false; // parallel
    t = -(plane.Normal().Dot(line.Origin()) - plane.Constant()) / denominator;
    point = line.GetPoint(t);
    return true;
}

bool FindIntersection(const Ray3D& ray, const Plane& plane, Vector3& point, float& t)
{
    return FindIntersection(static_cast<const Line3D&>(ray), plane, point, t) && t >= 0.0f;
}

bool FindIntersection(const Segment3D& segment, const Plane& plane, Vector3& point, float& t)
{
    return FindIntersection(static_cast<const Line3D&>(segment), plane, point, t) && t >= 0.0f && t <= 1.0f;
}

bool TestIntersection(const Line3D& line, const Plane& plane)
{
    return Intersects(line, plane);
}

bool TestIntersection(const Ray3D& ray, const Plane& plane)
{
    return Intersects(ray, plane);
}

bool TestIntersection(const Segment3D& segment, const Plane& plane)
{
    return Intersects(segment, plane);
}

bool FindIntersection(const Line3D& line, const Triangle& triangle, Vector3& point, float& t)
{
    return FindWithTrianglePlane(line, triangle, point, t);
}

bool FindIntersection(const Ray3D& ray, const Triangle& triangle, Vector3& point, float& t)
{
    return FindWithTrianglePlane(ray, triangle, point, t);
}

bool FindIntersection(const Segment3D& segment, const Triangle& triangle, Vector3& point, float& t)
{
    const Plane plane(&triangle.Origin(), triangle.Edge0(), triangle.Edge1());
    if (!plane.IsValid())
        return false;
    if (!FindIntersection(segment, plane, point, t))
        return false;
    return InsideTriangle(point, triangle, plane.Normal());
}

bool TestIntersection(const Line3D& line, const Triangle& triangle)
{
    return Intersects(line, triangle);
}

bool TestIntersection(const Ray3D& ray, const Triangle& triangle)
{
    return Intersects(ray, triangle);
}

bool TestIntersection(const Segment3D& segment, const Triangle& triangle)
{
    return Intersects(segment, triangle);
}

bool IntersectLineWithPlane(const Vector3& p0, const Vector3& d, const Vector3& planePoint, const Vector3& normal,
                            float& t, Vector3& point)
{
    const float denominator = d.Dot(normal);
    if (std::fabs(denominator) <= 0.0001f)
        return false;
    t = normal.Dot(planePoint - p0) / denominator;
    if (t < 0.0f || t > 1.0f)
        return false;
    point = p0 + d * t;
    return true;
}

bool IntersectRayWithPlane(const Vector3& origin, const Vector3& direction, const Vector3& planePoint,
                           const Vector3& normal, float& t, Vector3& point)
{
    Vector3 u = direction;
    u.Normalize();
    const float denominator = u.Dot(normal);
    // Written so that a zero direction (whose unit vector is not a number)
    // counts as parallel too.
    if (!(std::fabs(denominator) > 0.0001f))
        return false;
    t = normal.Dot(planePoint - origin) / denominator;
    if (t < 0.0f)
        return false;
    point = origin + u * t;
    return true;
}

} // namespace oxa

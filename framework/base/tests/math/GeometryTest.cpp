#include "MathTestSupport.h"

#include <base/Geometry.h>
#include <base/Plane.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using oxa::Plane;
using oxa::Vector3;
using oxa::test::VectorNear;

TEST(Plane, CollinearPointsGiveAnInvalidPlane)
{
    const Plane plane(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(2, 2, 2));
    EXPECT_FALSE(plane.IsValid());
    EXPECT_EQ(plane.Normal(), Vector3::Zero);
    EXPECT_EQ(plane.Constant(), 0.0f);
    EXPECT_EQ(plane.WhichSide(Vector3(5, -3, 2)), Plane::OnPlane);
}

TEST(Plane, ConstructionForms)
{
    Plane plane(Vector3(0, 0, 2), Vector3(0, 0, 1)); // normal and point: not normalised
    EXPECT_EQ(plane.Constant(), 2.0f);
    EXPECT_TRUE(plane.IsValid());
    plane.Normalize();
    EXPECT_EQ(plane.Normal(), Vector3(0, 0, 1));
    EXPECT_EQ(plane.Constant(), 1.0f);

    // Three points: the normal follows their order and is unit.
    const Plane through(Vector3(0, 0, 3), Vector3(2, 0, 3), Vector3(0, 5, 3));
    EXPECT_TRUE(VectorNear(through.Normal(), Vector3::BaseK, 1e-7f));
    EXPECT_FLOAT_EQ(through.Constant(), 3.0f);
    const Vector3 origin(1, 1, -2);
    const Plane spanned(&origin, Vector3(0, 3, 0), Vector3(4, 0, 0));
    EXPECT_TRUE(VectorNear(spanned.Normal(), -Vector3::BaseK, 1e-7f));
    EXPECT_FLOAT_EQ(spanned.Constant(), 2.0f);
    EXPECT_FALSE(Plane().IsValid());
    EXPECT_FALSE(Plane(0, 0, 0, 1).IsValid());
}

TEST(Plane, DistanceIsNotDividedByTheNormalLength)
{
    const Plane plane(0, 0, 2, 2);
    EXPECT_EQ(plane.DistanceTo(Vector3(0, 0, 2)), 2.0f);
    EXPECT_EQ(plane.WhichSide(Vector3(0, 0, 2)), Plane::PositiveSide);
    EXPECT_EQ(plane.WhichSide(Vector3(7, 7, 1)), Plane::OnPlane);
    EXPECT_EQ(plane.WhichSide(Vector3(0, 0, 0.5f)), Plane::NegativeSide);
}

TEST(Geometry, PlaneProjections)
{
    const Vector3 planePoint(0, 0, 1);
    const Vector3 normal = Vector3::BaseK;
    Vector3 out(9, 9, 9);
    // Parallel direction: nothing written.
    oxa::PointPlaneProjection(out, Vector3(1, 2, 5), planePoint, normal, Vector3::BaseI);
    EXPECT_EQ(out, Vector3(9, 9, 9));
    // Oblique direction.
    oxa::PointPlaneProjection(out, Vector3(1, 2, 5), planePoint, normal, Vector3(1, 0, -2));
    EXPECT_TRUE(VectorNear(out, Vector3(3, 2, 1), 1e-6f));
    // The normal passed as the direction: orthogonal, no division (a long
    // normal given twice would be scaled if it divided).
    oxa::PointPlaneProjection(out, Vector3(1, 2, 5), planePoint, normal, normal);
    EXPECT_TRUE(VectorNear(out, Vector3(1, 2, 1), 1e-6f));

    Vector3 v(1, 2, 3);
    oxa::VectorPlaneProjection(v, v, normal, normal);
    EXPECT_EQ(v, Vector3(1, 2, 0));
    EXPECT_FLOAT_EQ(oxa::DistancePointFromPlane(Vector3(4, 4, -1), planePoint, normal), -2.0f);
}

TEST(Geometry, PointInTriangle)
{
    const Vector3 a(0, 0, 0), b(4, 0, 0), c(0, 4, 0);
    struct Case {
        Vector3 point;
        bool inside;
    };
    const Case cases[] = {
        {Vector3(1, 1, 0), true},
        {Vector3(2, 0, 0), true},          // on an edge
        {Vector3(4, 0, 0), true},          // a vertex
        {Vector3(1, 1, 0.001f), true},     // exactly the tolerance off the plane
        {Vector3(1, 1, 0.0011f), false},
        {Vector3(3, 3, 0), false},         // beyond the hypotenuse
        {Vector3(-0.1f, 1, 0), false},
    };
    for (const Case& c0 : cases)
        EXPECT_EQ(oxa::IncludePointInTriangle(c0.point, a, b, c), c0.inside)
            << c0.point.x << " " << c0.point.y << " " << c0.point.z;
    EXPECT_TRUE(oxa::IncludePointInTriangle(Vector3(1, 1, 0.0001f), a, b, c, Vector3::BaseK));
    EXPECT_FALSE(oxa::IncludePointInTriangle(Vector3(1, 1, 0.0002f), a, b, c, Vector3::BaseK));
    // A triangle facing x: the dominant axis changes.
    EXPECT_TRUE(oxa::IncludePointInTriangle(Vector3(0, 1, 1), Vector3(0, 0, 0), Vector3(0, 4, 0), Vector3(0, 0, 4)));
    EXPECT_FALSE(oxa::IncludePointInTriangle(Vector3(0, 3, 3), Vector3(0, 0, 0), Vector3(0, 4, 0), Vector3(0, 0, 4)));
}

// The distance to a triangle, by brute force: the nearest of a dense grid of
// its points (an upper bound within the grid step). In plain floats and
// squared lengths, since it walks some 45,000 points for each point measured.
float BruteDistance(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c)
{
    const int steps = 300;
    const Vector3 q = a - p, u = (b - a) * (1.0f / steps), v = (c - a) * (1.0f / steps);
    float best = INFINITY;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; i + j <= steps; ++j) {
            const float x = q.x + u.x * i + v.x * j, y = q.y + u.y * i + v.y * j, z = q.z + u.z * i + v.z * j;
            best = std::min(best, x * x + y * y + z * z);
        }
    return std::sqrt(best);
}

TEST(Geometry, DistancePointFromTriangle)
{
    const Vector3 a(0, 0, 0), b(4, 0, 0), c(0, 4, 0);
    EXPECT_NEAR(oxa::DistancePointFromTriangle(b, a, b, c), 0.0f, 1e-6f);
    EXPECT_NEAR(oxa::DistancePointFromTriangle(Vector3(1, 1, 3), a, b, c), 3.0f, 1e-6f);
    EXPECT_NEAR(oxa::DistancePointFromTriangle(Vector3(2, -3, 0), a, b, c), 3.0f, 1e-6f); // beyond an edge
    EXPECT_NEAR(oxa::DistancePointFromTriangle(Vector3(3, 3, 0), a, b, c), std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(oxa::DistancePointFromTriangle(Vector3(-1, -1, 1), a, b, c), std::sqrt(3.0f), 1e-6f);

    // Every region of the plane around a skewed triangle, against brute force.
    oxa::test::RandomShapes random(7);
    const Vector3 p0(0.3f, -0.2f, 0.1f), p1(3.1f, 0.4f, -0.7f), p2(1.2f, 2.5f, 0.9f);
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = random.Point(5.0f);
        EXPECT_NEAR(oxa::DistancePointFromTriangle(p, p0, p1, p2), BruteDistance(p, p0, p1, p2), 0.02f)
            << p.x << " " << p.y << " " << p.z;
    }
    // A degenerate triangle is measured as its segment.
    EXPECT_NEAR(oxa::DistancePointFromTriangle(Vector3(1, 2, 0), a, b, Vector3(2, 0, 0)), 2.0f, 1e-6f);
}

TEST(Geometry, SquareDistanceToLineRayAndSegment)
{
    const Vector3 origin(1, 0, 0), direction(2, 0, 0);
    struct Case {
        Vector3 point;
        float lineT, rayT, segmentT;
    };
    const Case cases[] = {
        {Vector3(0, 1, 0), -0.5f, 0.0f, 0.0f},
        {Vector3(2, 1, 0), 0.5f, 0.5f, 0.5f},
        {Vector3(7, 1, 0), 3.0f, 3.0f, 1.0f},
    };
    for (const Case& c : cases) {
        float t = -9;
        const float line = oxa::GetSquareDistance(c.point, oxa::Line3D(origin, direction), &t);
        EXPECT_FLOAT_EQ(t, c.lineT);
        EXPECT_FLOAT_EQ(line, (c.point - (origin + direction * c.lineT)).GetSquareLength());
        oxa::GetSquareDistance(c.point, oxa::Ray3D(origin, direction), &t);
        EXPECT_FLOAT_EQ(t, c.rayT);
        const float segment = oxa::GetSquareDistance(c.point, oxa::Segment3D(origin, direction), &t);
        EXPECT_FLOAT_EQ(t, c.segmentT);
        EXPECT_FLOAT_EQ(segment, (c.point - (origin + direction * c.segmentT)).GetSquareLength());
    }
    EXPECT_FLOAT_EQ(oxa::GetSquareDistance(Vector3(0, 3, 0), oxa::Line3D(origin, Vector3::Zero)), 10.0f);
}

TEST(Geometry, LinesAgainstPlanes)
{
    const Plane plane(0, 0, 1, 2); // z = 2
    Vector3 point;
    float t = -9;
    EXPECT_TRUE(oxa::FindIntersection(oxa::Line3D(Vector3(1, 1, 0), Vector3(0, 0, -4)), plane, point, t));
    EXPECT_FLOAT_EQ(t, -0.5f);
    EXPECT_EQ(point, Vector3(1, 1, 2));
    // A ray on the far side pointing away: t is written, the answer is false.
    t = -9;
    EXPECT_FALSE(oxa::FindIntersection(oxa::Ray3D(Vector3(0, 0, 3), Vector3(0, 0, 1)), plane, point, t));
    EXPECT_FLOAT_EQ(t, -1.0f);
    // A segment ending exactly on the plane hits it.
    EXPECT_TRUE(oxa::FindIntersection(oxa::Segment3D(Vector3(0, 0, 0), Vector3(0, 0, 2)), plane, point, t));
    EXPECT_EQ(t, 1.0f);
    EXPECT_FALSE(oxa::TestIntersection(oxa::Segment3D(Vector3(0, 0, 0), Vector3(0, 0, 1.9f)), plane));
    // Parallel: nothing written.
    t = -9;
    EXPECT_FALSE(oxa::FindIntersection(oxa::Line3D(Vector3(0, 0, 0), Vector3(1, 0, 0)), plane, point, t));
    EXPECT_EQ(t, -9.0f);
    EXPECT_FALSE(oxa::TestIntersection(oxa::Line3D(Vector3(0, 0, 0), Vector3::Zero), plane));

    // The vector forms: a segment p0 .. p0 + d, and a ray measured in distance.
    EXPECT_TRUE(oxa::IntersectLineWithPlane(Vector3(0, 0, 0), Vector3(0, 0, 4), Vector3(0, 0, 2), Vector3::BaseK, t,
                                            point));
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_FALSE(oxa::IntersectLineWithPlane(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2), Vector3::BaseK, t,
                                             point));
    EXPECT_FLOAT_EQ(t, 2.0f);
    EXPECT_TRUE(oxa::IntersectRayWithPlane(Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(0, 0, 2), Vector3::BaseK, t,
                                           point));
    EXPECT_FLOAT_EQ(t, 2.0f);
    EXPECT_EQ(point, Vector3(0, 0, 2));
    // A zero direction is parallel to every plane, in both vector forms.
    t = -9;
    point = Vector3(7, 7, 7);
    EXPECT_FALSE(oxa::IntersectRayWithPlane(Vector3(0, 0, 0), Vector3::Zero, Vector3(0, 0, 2), Vector3::BaseK, t,
                                            point));
    EXPECT_FALSE(oxa::IntersectLineWithPlane(Vector3(0, 0, 0), Vector3::Zero, Vector3(0, 0, 2), Vector3::BaseK, t,
                                             point));
    EXPECT_EQ(t, -9.0f);
    EXPECT_EQ(point, Vector3(7, 7, 7));
}

TEST(Geometry, LinesAgainstTriangles)
{
    const oxa::Triangle triangle = oxa::Triangle::FromVertices(Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(0, 4, 0));
    Vector3 point;
    float t;
    EXPECT_TRUE(oxa::FindIntersection(oxa::Segment3D(Vector3(1, 1, 1), Vector3(0, 0, -2)), triangle, point, t));
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_EQ(point, Vector3(1, 1, 0));
    // On an edge counts; outside does not, but the plane's point is written.
    EXPECT_TRUE(oxa::TestIntersection(oxa::Ray3D(Vector3(2, 2, 5), Vector3(0, 0, -1)), triangle));
    EXPECT_FALSE(oxa::FindIntersection(oxa::Segment3D(Vector3(3, 3, 1), Vector3(0, 0, -2)), triangle, point, t));
    EXPECT_EQ(point, Vector3(3, 3, 0));
    EXPECT_FALSE(oxa::TestIntersection(oxa::Segment3D(Vector3(1, 1, 3), Vector3(0, 0, 1)), triangle));
    EXPECT_TRUE(oxa::TestIntersection(oxa::Line3D(Vector3(1, 1, 3), Vector3(0, 0, 1)), triangle));
    EXPECT_FALSE(oxa::TestIntersection(oxa::Ray3D(Vector3(1, 1, 3), Vector3(0, 0, 1)), triangle));
    // A degenerate triangle is never hit.
    const oxa::Triangle flat(Vector3(0, 0, 0), Vector3(1, 1, 0), Vector3(2, 2, 0));
    EXPECT_FALSE(oxa::TestIntersection(oxa::Segment3D(Vector3(1, 1, 1), Vector3(0, 0, -2)), flat));
    EXPECT_FALSE(oxa::TestIntersection(oxa::Line3D(Vector3(1, 1, 1), Vector3(0, 0, -2)), flat));
}

} // namespace

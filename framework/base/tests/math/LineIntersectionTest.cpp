/*
 * Checks where lines, rays and segments meet boxes, spheres and cylinders, first on hand-worked
 * cases and then on random input. The hand-worked part separates two questions that differ for a
 * segment wholly inside a volume: whether it touches the solid, and whether it crosses the
 * surface. The random part computes each expected answer by an independent reference, drops inputs
 * too close to a tie, and compares the rest. Counters of hits and misses at the end make sure that
 * enough inputs of both kinds were judged.
 */
#include "MathTestSupport.h"

#include <base/BoundingSphere.h>
#include <base/Geometry.h>
#include <base/LineIntersection.h>
#include <base/OrientedBox3D.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using oxa::BoundingSphere;
using oxa::Line3D;
using oxa::OrientedBox3D;
using oxa::Ray3D;
using oxa::Segment3D;
using oxa::Vector3;
using oxa::test::VectorNear;

// Centred on the origin with half-extents of one, so its faces lie at -1 and 1 and expected points
// can be read off directly.
const OrientedBox3D kCube(Vector3::Zero, Vector3::BaseI, Vector3::BaseJ, Vector3::BaseK, Vector3::One);

// One crossing of a volume by a line, a ray or a segment: how many points the
// search finds, and where.
struct CrossingCase {
    const char* name;
    // The direction is not normalised. For a segment its length matters, since the segment ends at
    // origin + direction.
    Vector3 origin, direction;
    int kind; // 0 line, 1 ray, 2 segment
    int32_t quantity;
    // Expected points in order along the direction. Only the first quantity of them are compared,
    // so unused ones are left as default vectors.
    Vector3 p0, p1;
};

// Picks the overload from the case's kind and compares count and points. A failed ASSERT leaves
// only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop their own test too.
template <class Volume, size_t N>
void CheckCrossings(const CrossingCase (&cases)[N], const Volume& volume)
{
    for (const CrossingCase& c : cases) {
        // No valid count is negative, so a query that leaves the count unwritten fails below even
        // when no crossing is expected.
        int32_t quantity = -1;
        Vector3 points[2];
        bool found;
        if (c.kind == 0)
            found = oxa::FindIntersection(Line3D(c.origin, c.direction), volume, quantity, points);
        else if (c.kind == 1)
            found = oxa::FindIntersection(Ray3D(c.origin, c.direction), volume, quantity, points);
        else
            found = oxa::FindIntersection(Segment3D(c.origin, c.direction), volume, quantity, points);
        EXPECT_EQ(found, c.quantity > 0) << c.name;
        // This must be fatal: with a wrong count, the point comparisons below would use points or
        // expectations that were not filled in.
        ASSERT_EQ(quantity, c.quantity) << c.name;
        if (quantity > 0) {
            EXPECT_TRUE(VectorNear(points[0], c.p0, 1e-5f)) << c.name;
        }
        if (quantity > 1) {
            EXPECT_TRUE(VectorNear(points[1], c.p1, 1e-5f)) << c.name;
        }
    }
}

TEST(LineIntersection, ClippingAnIntervalAgainstABox)
{
    float t0 = 0.0f, t1 = 1.0f;
    EXPECT_TRUE(oxa::FindIntersection(Vector3(-2, 0, 0), Vector3(4, 0, 0), Vector3::One, t0, t1));
    // The interval is passed in and narrowed in place. With x = -2 + 4t, the box is entered at x =
    // -1, t = 0.25, and left at x = 1, t = 0.75.
    EXPECT_FLOAT_EQ(t0, 0.25f);
    EXPECT_FLOAT_EQ(t1, 0.75f);
    // Nothing clipped: a stretch wholly inside answers false.
    t0 = 0.0f, t1 = 1.0f;
    EXPECT_FALSE(oxa::FindIntersection(Vector3(-0.5f, 0, 0), Vector3(1, 0, 0), Vector3::One, t0, t1));
    // A zero direction outside is rejected on its face.
    EXPECT_FALSE(oxa::FindIntersection(Vector3(2, 0, 0), Vector3::Zero, Vector3::One, t0, t1));
}

TEST(LineIntersection, CrossingPointsOfAnOrientedBox)
{
    // One point is expected where a line only touches: the corner case has x = t and y = 2 - t,
    // and both stay within 1 only at t = 1, which gives (1, 1, 0).
    const CrossingCase cases[] = {
        {"line through", Vector3(-5, 0, 0), Vector3(1, 0, 0), 0, 2, Vector3(-1, 0, 0), Vector3(1, 0, 0)},
        {"line along an edge", Vector3(1, 1, -5), Vector3(0, 0, 1), 0, 2, Vector3(1, 1, -1), Vector3(1, 1, 1)},
        {"line through a corner", Vector3(0, 2, 0), Vector3(1, -1, 0), 0, 1, Vector3(1, 1, 0), Vector3()},
        {"ray from outside", Vector3(0, -5, 0), Vector3(0, 2, 0), 1, 2, Vector3(0, -1, 0), Vector3(0, 1, 0)},
        {"ray from inside", Vector3(0, 0, 0), Vector3(0, 0, -3), 1, 1, Vector3(0, 0, -1), Vector3()},
        {"segment from inside out: the exit", Vector3(0, 0, 0), Vector3(3, 0, 0), 2, 1, Vector3(1, 0, 0), Vector3()},
        {"segment ending inside: the entry", Vector3(-3, 0, 0), Vector3(3, 0, 0), 2, 1, Vector3(-1, 0, 0), Vector3()},
        {"segment through", Vector3(-3, 0.5f, 0), Vector3(6, 0, 0), 2, 2, Vector3(-1, 0.5f, 0), Vector3(1, 0.5f, 0)},
        {"segment inside", Vector3(-0.5f, 0, 0), Vector3(1, 0, 0), 2, 0, Vector3(), Vector3()},
        {"segment short of the box", Vector3(-3, 0, 0), Vector3(1, 0, 0), 2, 0, Vector3(), Vector3()},
        {"line beside", Vector3(-5, 2, 0), Vector3(1, 0, 0), 0, 0, Vector3(), Vector3()},
    };
    ASSERT_NO_FATAL_FAILURE(CheckCrossings(cases, kCube));
    // The separating-axis test says yes to the segment inside.
    EXPECT_TRUE(oxa::TestIntersection(Segment3D(Vector3(-0.5f, 0, 0), Vector3(1, 0, 0)), kCube));
}

TEST(LineIntersection, CrossingPointsOfASphere)
{
    const BoundingSphere sphere(Vector3(0, 0, 0), 1.0f);
    // Segments are judged by which roots fall on them. The one from (-3, 0, 0) along (3, 0, 0)
    // stops at the centre, so it keeps the entry at x = -1 and never reaches the exit.
    const CrossingCase cases[] = {
        {"tangent line", Vector3(-5, 1, 0), Vector3(1, 0, 0), 0, 1, Vector3(0, 1, 0), Vector3()},
        {"line through", Vector3(-5, 0, 0), Vector3(2, 0, 0), 0, 2, Vector3(-1, 0, 0), Vector3(1, 0, 0)},
        {"ray from inside: the exit", Vector3(0, 0, 0), Vector3(0, 4, 0), 1, 1, Vector3(0, 1, 0), Vector3()},
        {"ray away", Vector3(0, 3, 0), Vector3(0, 1, 0), 1, 0, Vector3(), Vector3()},
        {"segment inside", Vector3(-0.5f, 0, 0), Vector3(1, 0, 0), 2, 0, Vector3(), Vector3()},
        {"segment entering", Vector3(-3, 0, 0), Vector3(3, 0, 0), 2, 1, Vector3(-1, 0, 0), Vector3()},
        {"segment leaving", Vector3(0, 0, 0), Vector3(0, 0, 3), 2, 1, Vector3(0, 0, 1), Vector3()},
        {"segment through", Vector3(-3, 0, 0), Vector3(6, 0, 0), 2, 2, Vector3(-1, 0, 0), Vector3(1, 0, 0)},
        {"segment short", Vector3(-3, 0, 0), Vector3(1, 0, 0), 2, 0, Vector3(), Vector3()},
    };
    ASSERT_NO_FATAL_FAILURE(CheckCrossings(cases, sphere));
    // The yes/no test treats the sphere as solid, so this segment counts although the table above
    // expects no crossing points for it.
    EXPECT_TRUE(oxa::TestIntersection(Segment3D(Vector3(-0.5f, 0, 0), Vector3(1, 0, 0)), sphere));
    EXPECT_FALSE(oxa::TestIntersection(Ray3D(Vector3(0, 3, 0), Vector3(0, 1, 0)), sphere));
    // Same origin and direction as the ray just refused; a line also runs backwards and so meets
    // the sphere.
    EXPECT_TRUE(oxa::TestIntersection(Line3D(Vector3(0, 3, 0), Vector3(0, 1, 0)), sphere));
}

TEST(LineIntersection, AxisAlignedBoxes)
{
    const Vector3 min(-1, -1, -1), max(1, 1, 1);
    float t = -9;
    Vector3 point, normal;
    // Wholly inside: touching, but no crossing.
    EXPECT_TRUE(oxa::IntersectLineWithBox(Vector3(0, 0, 0), Vector3(0.5f, 0, 0), min, max));
    // The overload that reports a crossing has no face to name here, so its answer differs from
    // the plain test on identical input.
    EXPECT_FALSE(oxa::IntersectLineWithBox(Vector3(0, 0, 0), Vector3(0.5f, 0, 0), min, max, t, point, normal));
    // Entering through x-min.
    EXPECT_TRUE(oxa::IntersectLineWithBox(Vector3(-3, 0.5f, 0), Vector3(4, 0, 0), min, max, t, point, normal));
    // A fraction of the segment, not a distance: x = -3 + 4t reaches -1 at t = 0.5.
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_TRUE(VectorNear(point, Vector3(-1, 0.5f, 0), 1e-6f));
    EXPECT_EQ(normal, Vector3(-1, 0, 0));
    // From inside: the exit face.
    EXPECT_TRUE(oxa::IntersectLineWithBox(Vector3(0, 0, 0), Vector3(0, 0, 4), min, max, t, point, normal));
    EXPECT_EQ(normal, Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(t, 0.25f);
    // Passing beside a corner, with no end inside and no shared outcode.
    EXPECT_FALSE(oxa::IntersectLineWithBox(Vector3(-3, 0, 0), Vector3(3, 3.5f, 0), min, max));
    // The contrast to the miss above: at x = -1 this segment has risen only to y = 0.17, while the
    // other is already at y = 2.33, over the top of the box.
    EXPECT_TRUE(oxa::IntersectLineWithBox(Vector3(-3, 0, 0), Vector3(6, 0.5f, 0), min, max));

    // Rays: t is a distance, whatever the direction's length.
    EXPECT_TRUE(oxa::IntersectRayWithBox(Vector3(0, 0, 0), Vector3(0, 5, 0), min, max, t, point, normal));
    EXPECT_EQ(normal, Vector3(0, 1, 0));
    // The start is one unit from the face. Measured in multiples of the direction, whose length is
    // 5, the result would be 0.2.
    EXPECT_FLOAT_EQ(t, 1.0f);
    float tUnit;
    Vector3 pointUnit, normalUnit;
    EXPECT_TRUE(oxa::IntersectRayWithBox(Vector3(-4, 0.2f, 0.1f), Vector3(7, 0, 0), min, max, t, point, normal));
    EXPECT_TRUE(
        oxa::IntersectRayWithBox(Vector3(-4, 0.2f, 0.1f), Vector3(1, 0, 0), min, max, tUnit, pointUnit, normalUnit));
    EXPECT_FLOAT_EQ(t, 3.0f);
    // Exact equality is intended: both directions normalise to the same unit vector, so t and the
    // point must not depend on the length passed in.
    EXPECT_EQ(t, tUnit);
    EXPECT_EQ(point, pointUnit);
    EXPECT_TRUE(oxa::IntersectRayWithBox(Vector3(0, 0, 0), Vector3(1, 1, 1), min, max));
    EXPECT_FALSE(oxa::IntersectRayWithBox(Vector3(-4, 0, 0), Vector3(-1, 0, 0), min, max));
}

TEST(LineIntersection, VectorSpheres)
{
    const Vector3 center(0, 0, 0);
    // Both ends are inside the sphere. This form counts that as meeting it, unlike the form with
    // an output point, which refuses such a segment further down.
    EXPECT_TRUE(oxa::IntersectLineWithSphere(Vector3(0.2f, 0, 0), Vector3(0.1f, 0, 0), center, 1.0f));
    EXPECT_TRUE(oxa::IntersectLineWithSphere(Vector3(-3, 0.5f, 0), Vector3(6, 0, 0), center, 1.0f));
    // At y = 0.5 the sphere begins near x = -0.87, and this segment stops at x = -2.
    EXPECT_FALSE(oxa::IntersectLineWithSphere(Vector3(-3, 0.5f, 0), Vector3(1, 0, 0), center, 1.0f));

    float t;
    Vector3 point, normal;
    EXPECT_TRUE(oxa::IntersectLineWithSphere(Vector3(-2, 0, 0), Vector3(4, 0, 0), center, 1.0f, t, point, normal));
    EXPECT_FLOAT_EQ(t, 0.25f);
    EXPECT_TRUE(VectorNear(point, Vector3(-1, 0, 0), 1e-6f));
    EXPECT_TRUE(VectorNear(normal, Vector3(-1, 0, 0), 1e-6f));
    // From inside, the one root on the segment.
    EXPECT_TRUE(oxa::IntersectLineWithSphere(Vector3(0, 0, 0), Vector3(0, 2, 0), center, 1.0f, point));
    EXPECT_TRUE(VectorNear(point, Vector3(0, 1, 0), 1e-6f));
    // The surface would be reached at t = 2, past the end of the segment.
    EXPECT_FALSE(oxa::IntersectLineWithSphere(Vector3(0, 0, 0), Vector3(0, 0.5f, 0), center, 1.0f, point));

    // Rays measure t along the unit direction; from inside they find the exit.
    float tLong;
    Vector3 pointLong;
    EXPECT_TRUE(oxa::IntersectRayWithSphere(Vector3(-5, 0, 0), Vector3(1, 0, 0), center, 1.0f, t, point, normal));
    EXPECT_TRUE(
        oxa::IntersectRayWithSphere(Vector3(-5, 0, 0), Vector3(8, 0, 0), center, 1.0f, tLong, pointLong, normal));
    // From x = -5 to the surface at x = -1. For the direction of length 8, a fraction would have
    // been 0.5.
    EXPECT_FLOAT_EQ(t, 4.0f);
    EXPECT_EQ(t, tLong);
    EXPECT_EQ(point, pointLong);
    EXPECT_TRUE(oxa::IntersectRayWithSphere(Vector3(0, 0, 0), Vector3(0, 0, 3), center, 1.0f, t, point, normal));
    EXPECT_FLOAT_EQ(t, 1.0f);
    // The normal points outwards at an exit too, so here it runs along the ray, not against it.
    EXPECT_TRUE(VectorNear(normal, Vector3::BaseK, 1e-6f));
    EXPECT_FALSE(oxa::IntersectRayWithSphere(Vector3(0, 3, 0), Vector3(0, 1, 0), center, 1.0f));
    EXPECT_FALSE(oxa::IntersectRayWithSphere(Vector3(-5, 1.5f, 0), Vector3(1, 0, 0), center, 1.0f));
}

TEST(LineIntersection, CylinderSide)
{
    // The axis vector carries the height as well as the direction: the cylinder spans z = 0 to z =
    // 4.
    const Vector3 c0(0, 0, 0), axis(0, 0, 4);
    float t = -9;
    Vector3 point, axisPoint;
    EXPECT_TRUE(oxa::IntersectLineWithCylinder(Vector3(-3, 0, 1), Vector3(6, 0, 0), c0, axis, 1.0f, t, point,
                                               axisPoint));
    // x = -3 + 6t reaches the side at x = -1 after a third of the segment.
    EXPECT_FLOAT_EQ(t, 1.0f / 3.0f);
    EXPECT_TRUE(VectorNear(point, Vector3(-1, 0, 1), 1e-5f));
    EXPECT_TRUE(VectorNear(axisPoint, Vector3(0, 0, 1), 1e-5f));
    // Parallel to the axis: never.
    EXPECT_FALSE(oxa::IntersectLineWithCylinder(Vector3(0.5f, 0, -1), Vector3(0, 0, 6), c0, axis, 1.0f, t, point,
                                                axisPoint));
    // Starting inside the infinite cylinder: refused even though it leaves
    // through the side.
    EXPECT_FALSE(oxa::IntersectLineWithCylinder(Vector3(0, 0, 1), Vector3(3, 0, 0), c0, axis, 1.0f, t, point,
                                                axisPoint));
    // Beyond an end: the caps are never hit.
    EXPECT_FALSE(oxa::IntersectLineWithCylinder(Vector3(-3, 0, 4.5f), Vector3(6, 0, 0), c0, axis, 1.0f, t, point,
                                                axisPoint));
    // Far away: the quick rejection.
    EXPECT_FALSE(oxa::IntersectLineWithCylinder(Vector3(-3, 5, 1), Vector3(6, 0, 0), c0, axis, 1.0f, t, point,
                                                axisPoint));
    // A zero axis gives no direction to measure the radius across, so the query refuses it.
    EXPECT_FALSE(oxa::IntersectLineWithCylinder(Vector3(-3, 0, 1), Vector3(6, 0, 0), c0, Vector3::Zero, 1.0f, t,
                                                point, axisPoint));
}

// The interval of a line's parameter inside a box, in double precision: the
// brute-force reference of the box queries.
bool ReferenceClip(const Line3D& object, const OrientedBox3D& box, double t0, double t1, double& low, double& high)
{
    // Each box axis in turn narrows this interval to the part between its two faces. What remains
    // after three axes is the part inside the box. The results have meaning only when the function
    // returns true.
    low = t0;
    high = t1;
    const Vector3 offset = object.Origin() - box.Center();
    for (int i = 0; i < 3; ++i) {
        const double o = offset.Dot(box.Axis(i)), d = object.Direction().Dot(box.Axis(i)), e = box.Extent(i);
        // Parallel to this pair of faces, the line has no crossing parameters and the division
        // below would give infinities or NaN. The offset alone decides: outside the faces is a
        // miss, between them leaves the interval as it is.
        if (std::fabs(d) < 1e-9) {
            if (std::fabs(o) > e)
                return false;
            continue;
        }
        // Parameters at the two faces. With o = -3, d = 4 and e = 1 they are 0.5 and 1. A negative
        // d gives them in reverse order, hence the swap.
        double a = (-e - o) / d, b = (e - o) / d;
        if (a > b)
            std::swap(a, b);
        low = std::fmax(low, a);
        high = std::fmin(high, b);
    }
    // Equality counts, so a line touching the box at a single parameter is a hit. The bounds pass
    // each other when one axis is left before another is entered.
    return low <= high;
}

TEST(LineIntersection, BoxAndSphereQueriesAgreeWithReferencesOnRandomInputs)
{
    oxa::test::RandomShapes random(31337);
    int hits = 0, misses = 0;
    for (int trial = 0; trial < 1000; ++trial) {
        const OrientedBox3D box = random.Box(1.0f, 0.2f, 1.5f);
        const Vector3 origin = random.Point(3.0f);
        const Vector3 direction = random.Point(3.0f);
        const Segment3D segment(origin, direction);
        const Ray3D ray(origin, direction);
        const Line3D line(origin, direction);

        double low, high;
        // The window t0 to t1 is the only thing that tells the kinds apart for the reference,
        // since all three share an origin and a direction.
        struct Query {
            const char* name;
            bool meets;
            double t0, t1;
            bool found;
        } queries[] = {
            {"segment", oxa::TestIntersection(segment, box), 0.0, 1.0, false},
            {"ray", oxa::TestIntersection(ray, box), 0.0, INFINITY, false},
            {"line", oxa::TestIntersection(line, box), -INFINITY, INFINITY, false},
        };
        for (Query& q : queries) {
            const bool reference = ReferenceClip(line, box, q.t0, q.t1, low, high);
            // Skip grazing cases, where float rounding may go either way.
            const double margin = 1e-3 * (1.0 + direction.GetLength());
            // A hit counts only if the line spends a clear stretch inside. The margin grows with
            // the direction's length.
            if (reference && high - low < margin)
                continue;
            // A miss has no interval to measure, so it is tried again on a box grown by 0.01 on
            // each side. Meeting the grown box means the miss was too narrow to judge.
            if (!reference) {
                double l2, h2;
                if (ReferenceClip(line, OrientedBox3D(box.Center(), box.Axis(0), box.Axis(1), box.Axis(2),
                                                      box.Extents() + Vector3(0.01f, 0.01f, 0.01f)),
                                  q.t0, q.t1, l2, h2))
                    continue;
            }
            EXPECT_EQ(q.meets, reference) << q.name << " trial " << trial;
            // Counted after both skips, so the totals at the end reflect judged cases only.
            reference ? ++hits : ++misses;
        }

        // The crossing points lie on the box's surface and on the segment.
        int32_t quantity = 0;
        Vector3 points[2];
        if (oxa::FindIntersection(segment, box, quantity, points)) {
            for (int i = 0; i < quantity; ++i) {
                // Two checks pin the point to the surface: inside with a small allowance, and not
                // inside once the allowance turns negative. The first alone would accept a point
                // deep in the box.
                EXPECT_TRUE(oxa::test::InsideBox(box, points[i], 1e-4f)) << trial;
                EXPECT_FALSE(oxa::test::InsideBox(box, points[i], -1e-3f)) << "on the surface, trial " << trial;
                // The bound is on a squared distance, so the point may lie up to 0.001 from the
                // segment.
                EXPECT_LE(oxa::GetSquareDistance(points[i], segment), 1e-6f) << trial;
            }
        }

        // Spheres: the points found lie on the sphere.
        const BoundingSphere sphere(random.Point(1.0f), random.Uniform(0.2f, 1.5f));
        if (oxa::FindIntersection(segment, sphere, quantity, points)) {
            ASSERT_GE(quantity, 1);
            for (int i = 0; i < quantity; ++i)
                EXPECT_NEAR((points[i] - sphere.Center()).GetLength(), sphere.Radius(), 1e-4f) << trial;
            // The converse is not asserted: a segment wholly inside meets the sphere yet has no
            // crossing points.
            EXPECT_TRUE(oxa::TestIntersection(segment, sphere)) << trial;
        }
        const float distance = std::sqrt(oxa::GetSquareDistance(sphere.Center(), segment));
        // Only clear misses are checked, as a segment passing at almost exactly the radius could
        // go either way in float.
        if (distance > sphere.Radius() + 1e-4f) {
            EXPECT_FALSE(oxa::TestIntersection(segment, sphere)) << trial;
        }
    }
    // Guards the test itself: if the shapes were changed so that nearly everything hit, missed or
    // was skipped, the comparisons above would pass while proving little.
    EXPECT_GT(hits, 300);
    EXPECT_GT(misses, 300);
}

} // namespace

// The vector forms against references in double precision, on random inputs.
// Each query answers whether it hit and, for the forms that find a crossing,
// the parameter t (a distance for rays), the point and the normal; the
// reference says whether it should hit and where, or that the input is too
// close to a tie to judge.
namespace vectorforms {

// One random scene shared by all queries. Each query and its reference read only the members they
// need, and must read the same ones.
struct Input {
    Vector3 p0, d;       // the segment p0 .. p0 + d, or the ray from p0 along d
    Vector3 min, max;    // an axis-aligned box
    Vector3 center;      // a sphere
    float radius;
    Vector3 c0, axis;    // a cylinder, with the radius above
};

// The yes/no forms fill in only hit, through the explicit constructor. The crossing forms start
// from the default and write the rest.
struct IntersectionAnswer {
    IntersectionAnswer() = default;
    explicit IntersectionAnswer(bool h) : hit(h) {}

    bool hit = false;
    float t = 0.0f;
    Vector3 point, normal;
};

// What a reference says about one input. While judged is false, the other members are not to be
// compared.
struct Expected {
    bool judged = true; // false: too close to a tie
    bool hit = false;
    double t = 0.0;     // when hit and the form reports a crossing
};

// The slack around a tie. It has to stay above the float error of the queries, or rounding shows
// up as failures; raising it discards more inputs and lowers the counts checked at the end.
constexpr double kTie = 1e-3;

// Widening one factor makes each product and the sum double, which matters when the discriminants
// below subtract nearly equal values.
double DotD(const Vector3& a, const Vector3& b) { return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z; }

// The parameter interval of the line inside the box (closed), clipped to
// [t0, t1]; judged false when the line only grazes the box.
bool BoxInterval(const Input& in, double t0, double t1, double& low, double& high, bool& judged)
{
    // Expressed as a centre with half-extents on the world axes, so the oriented-box reference can
    // be reused.
    const Vector3 center = (in.min + in.max) * 0.5f, extents = (in.max - in.min) * 0.5f;
    const OrientedBox3D box(center, Vector3::BaseI, Vector3::BaseJ, Vector3::BaseK, extents);
    const Line3D line(in.p0, in.d);
    const bool hit = ReferenceClip(line, box, t0, t1, low, high);
    double l2, h2;
    const OrientedBox3D grown(center, Vector3::BaseI, Vector3::BaseJ, Vector3::BaseK,
                              extents + Vector3(0.01f, 0.01f, 0.01f));
    // Ties look different on each side: a hit is doubtful when its stretch inside is short, a miss
    // when a slightly larger box would have been met.
    if (hit)
        judged = high - low > kTie * (1.0 + in.d.GetLength());
    else
        judged = !ReferenceClip(line, grown, t0, t1, l2, h2);
    return hit;
}

// How far inside the box a point lies (negative outside).
double BoxDepth(const Input& in, const Vector3& p)
{
    double depth = INFINITY;
    // The smallest of the six distances to the faces. For a box from -1 to 1, the point (0.5, 0,
    // 0) gives 0.5 and (3, 0, 0) gives -2.
    for (int i = 0; i < 3; ++i)
        depth = std::fmin(depth, std::fmin(double(p[i]) - in.min[i], double(in.max[i]) - p[i]));
    return depth;
}

// The roots of |p0 + t d - center|^2 = r^2; false without two distinct ones.
bool SphereRoots(const Input& in, double& t0, double& t1, bool& judged)
{
    const Vector3 offset = in.p0 - in.center;
    // b is half the usual linear coefficient, so the factors 4 and 2 drop out of the discriminant
    // and the roots.
    const double a = DotD(in.d, in.d), b = DotD(offset, in.d), c = DotD(offset, offset) - double(in.radius) * in.radius;
    const double disc = b * b - a * c;
    // disc / a equals the squared radius minus the squared distance of the line from the centre.
    // Scaling the slack by a therefore makes it independent of the direction's length.
    judged = std::fabs(disc) > kTie * a;
    // t0 and t1 keep the caller's values here, which is why callers initialise them.
    if (disc <= 0.0)
        return false;
    // a is positive for a nonzero direction, so t0 is the entry and t1 the exit.
    t0 = (-b - std::sqrt(disc)) / a;
    t1 = (-b + std::sqrt(disc)) / a;
    return true;
}

Expected SegmentBox(const Input& in)
{
    Expected e;
    double low, high;
    e.hit = BoxInterval(in, 0.0, 1.0, low, high, e.judged);
    return e;
}

// Expects a crossing of the surface, not mere contact with the solid. An end close to a face is
// left unjudged, because rounding could put it on either side.
Expected SegmentBoxCrossing(const Input& in)
{
    Expected e;
    double low, high;
    const bool meets = BoxInterval(in, 0.0, 1.0, low, high, e.judged);
    const double depth0 = BoxDepth(in, in.p0), depth1 = BoxDepth(in, in.p0 + in.d);
    e.judged = e.judged && std::fabs(depth0) > kTie && std::fabs(depth1) > kTie;
    // The box is convex, so a segment with both ends inside never reaches a face.
    e.hit = meets && !(depth0 > 0.0 && depth1 > 0.0);
    e.t = depth0 > 0.0 ? high : low; // the exit from inside, else the entry
    return e;
}

Expected RayBox(const Input& in)
{
    Expected e;
    double low, high;
    e.hit = BoxInterval(in, 0.0, INFINITY, low, high, e.judged);
    return e;
}

Expected RayBoxCrossing(const Input& in)
{
    Expected e;
    double low, high;
    const bool meets = BoxInterval(in, 0.0, INFINITY, low, high, e.judged);
    const double depth0 = BoxDepth(in, in.p0);
    e.judged = e.judged && std::fabs(depth0) > kTie;
    // No exclusion for a start inside, unlike the segment: a ray has no far end and must leave the
    // box.
    e.hit = meets;
    // The interval counts multiples of d, while the query reports distance. For a direction of
    // length 7 and a face three units away, 3/7 becomes 3.
    e.t = (depth0 > 0.0 ? high : low) * in.d.GetLength();
    return e;
}

// Whether the segment or ray comes within the radius of the center.
template <class Line>
Expected LineSphere(const Input& in)
{
    Expected e;
    // The template argument selects the distance overload, and so whether the nearest point is
    // limited to the segment or only to the front of the ray.
    const double distance = std::sqrt(oxa::GetSquareDistance(in.center, Line(in.p0, in.d)));
    e.judged = std::fabs(distance - in.radius) > kTie;
    e.hit = distance <= in.radius;
    return e;
}

// The first root on the segment.
Expected SegmentSphereCrossing(const Input& in)
{
    Expected e;
    double t0 = 0.0, t1 = 0.0;
    const bool crosses = SphereRoots(in, t0, t1, e.judged);
    for (double t : {t0, t1})
        e.judged = e.judged && std::fabs(t) > kTie && std::fabs(t - 1.0) > kTie;
    e.hit = crosses && ((t0 >= 0.0 && t0 <= 1.0) || (t1 >= 0.0 && t1 <= 1.0));
    // The entry if it is on the segment, else the exit, as for a start inside where t0 is
    // negative. If neither is on it, hit is false and t is not looked at.
    e.t = t0 >= 0.0 && t0 <= 1.0 ? t0 : t1;
    return e;
}

// The entry, or the exit from inside, as a distance.
Expected RaySphereCrossing(const Input& in)
{
    Expected e;
    double t0 = 0.0, t1 = 0.0;
    const bool crosses = SphereRoots(in, t0, t1, e.judged);
    const double fromCenter = std::sqrt(DotD(in.p0 - in.center, in.p0 - in.center));
    e.judged = e.judged && std::fabs(fromCenter - in.radius) > kTie;
    const bool inside = fromCenter < in.radius;
    // From outside, both roots have the same sign, so t0 alone tells whether the sphere is ahead.
    // From inside, t0 is behind the start and t1 is the exit.
    e.hit = crosses && (inside || t0 >= 0.0);
    e.t = (inside ? t1 : t0) * in.d.GetLength();
    return e;
}

// The side of the finite cylinder, first crossing only: a start inside the
// infinite cylinder is refused, the caps are never hit.
Expected SegmentCylinder(const Input& in)
{
    Expected e;
    const double h = DotD(in.axis, in.axis);
    const Vector3 w = in.p0 - in.c0;
    // Removes the part of a vector that runs along the axis, which turns the cylinder into a
    // circle and the side into a quadratic like the sphere's.
    auto across = [&](const Vector3& v) { return v - in.axis * float(DotD(v, in.axis) / h); };
    const Vector3 dp = across(in.d), wp = across(w);
    const double a = DotD(dp, dp), b = DotD(wp, dp), c = DotD(wp, wp) - double(in.radius) * in.radius;
    const double disc = b * b - a * c;
    e.judged = a > 1e-6 && std::fabs(disc) > kTie * a;
    if (disc <= 0.0 || a <= 0.0)
        return e;
    // Only the smaller root is taken. A start inside the infinite cylinder makes it negative, and
    // that alone yields the refusal. For w = (-3, 0, 1), d = (6, 0, 0) and radius 1: a = 36, b =
    // -18, c = 8, so t = (18 - 6) / 36 = 1/3.
    const double t = (-b - std::sqrt(disc)) / a;
    // Position along the axis as a fraction of its length, 0 at c0 and 1 at the far end; outside
    // that range the infinite side was hit beyond the cylinder.
    const double j = (DotD(w, in.axis) + DotD(in.d, in.axis) * t) / h;
    e.judged = e.judged && std::fabs(t) > kTie && std::fabs(t - 1.0) > kTie && std::fabs(j) > kTie &&
               std::fabs(j - 1.0) > kTie;
    e.hit = t >= 0.0 && t <= 1.0 && j >= 0.0 && j <= 1.0;
    e.t = t;
    return e;
}

// None marks queries that answer only yes or no. The other two say whether t is a fraction of d or
// a distance along it.
enum class Shape { None, SegmentPoint, RayPoint };

struct Query {
    const char* name;
    IntersectionAnswer (*ask)(const Input&);
    Expected (*expect)(const Input&);
    Shape point;           // where the point must lie, given t
    bool boxNormal;        // the normal is the outward normal of the box face at the point
    bool sphereNormal;     // the normal is the sphere's outward unit normal at the point
};

// Pairs each query with its reference. The test sizes its counters and loops from this table, so a
// new row is covered without further changes, provided random input gives it enough hits and
// misses.
const Query kQueries[] = {
    {"segment against box",
     [](const Input& in) { return IntersectionAnswer{oxa::IntersectLineWithBox(in.p0, in.d, in.min, in.max)}; }, SegmentBox,
     Shape::None, false, false},
    {"segment crossing box",
     [](const Input& in) {
         IntersectionAnswer a;
         a.hit = oxa::IntersectLineWithBox(in.p0, in.d, in.min, in.max, a.t, a.point, a.normal);
         return a;
     },
     SegmentBoxCrossing, Shape::SegmentPoint, true, false},
    {"ray against box",
     [](const Input& in) { return IntersectionAnswer{oxa::IntersectRayWithBox(in.p0, in.d, in.min, in.max)}; }, RayBox,
     Shape::None, false, false},
    {"ray crossing box",
     [](const Input& in) {
         IntersectionAnswer a;
         a.hit = oxa::IntersectRayWithBox(in.p0, in.d, in.min, in.max, a.t, a.point, a.normal);
         return a;
     },
     RayBoxCrossing, Shape::RayPoint, true, false},
    {"segment against sphere",
     [](const Input& in) { return IntersectionAnswer{oxa::IntersectLineWithSphere(in.p0, in.d, in.center, in.radius)}; },
     LineSphere<Segment3D>, Shape::None, false, false},
    {"segment crossing sphere, point only",
     [](const Input& in) {
         IntersectionAnswer a;
         a.hit = oxa::IntersectLineWithSphere(in.p0, in.d, in.center, in.radius, a.point);
         // The parameter of the point, to compare with the reference.
         oxa::GetSquareDistance(a.point, Line3D(in.p0, in.d), &a.t);
         return a;
     },
     SegmentSphereCrossing, Shape::SegmentPoint, false, false},
    {"segment crossing sphere",
     [](const Input& in) {
         IntersectionAnswer a;
         a.hit = oxa::IntersectLineWithSphere(in.p0, in.d, in.center, in.radius, a.t, a.point, a.normal);
         return a;
     },
     SegmentSphereCrossing, Shape::SegmentPoint, false, true},
    {"ray against sphere",
     [](const Input& in) { return IntersectionAnswer{oxa::IntersectRayWithSphere(in.p0, in.d, in.center, in.radius)}; },
     LineSphere<Ray3D>, Shape::None, false, false},
    {"ray crossing sphere",
     [](const Input& in) {
         IntersectionAnswer a;
         a.hit = oxa::IntersectRayWithSphere(in.p0, in.d, in.center, in.radius, a.t, a.point, a.normal);
         return a;
     },
     RaySphereCrossing, Shape::RayPoint, false, true},
    {"segment crossing cylinder",
     [](const Input& in) {
         IntersectionAnswer a;
         Vector3 axisPoint;
         a.hit = oxa::IntersectLineWithCylinder(in.p0, in.d, in.c0, in.axis, in.radius, a.t, a.point, axisPoint);
         if (a.hit) {
             // The foot on the axis lies on the axis, the radius away.
             const Vector3 foot = axisPoint - in.c0;
             // The cross product's length is the distance from the axis line times the axis
             // length, hence a tolerance scaled by the squared length.
             EXPECT_NEAR(oxa::CrossProduct(foot, in.axis).GetLength(), 0.0f, 1e-3f * in.axis.GetSquareLength());
             EXPECT_NEAR((a.point - axisPoint).GetLength(), in.radius, 1e-3f);
             EXPECT_NEAR((a.point - axisPoint).Dot(in.axis), 0.0f, 1e-3f * in.axis.GetLength());
         }
         return a;
     },
     SegmentCylinder, Shape::SegmentPoint, false, false},
};

} // namespace vectorforms

TEST(LineIntersection, VectorFormsAgreeWithReferencesOnRandomInputs)
{
    using namespace vectorforms;
    oxa::test::RandomShapes random(4711);
    int outcomes[std::size(kQueries)][2] = {};
    for (int trial = 0; trial < 3000; ++trial) {
        Input in;
        in.p0 = random.Point(3.0f);
        in.d = random.Point(4.0f);
        in.min = random.Point(1.0f) - Vector3(0.8f, 0.8f, 0.8f);
        // Each side is drawn from 0.3 upwards, which keeps max above min and the box from becoming
        // a sliver.
        in.max = in.min + Vector3(random.Uniform(0.3f, 2.0f), random.Uniform(0.3f, 2.0f), random.Uniform(0.3f, 2.0f));
        in.center = random.Point(1.0f);
        in.radius = random.Uniform(0.3f, 1.8f);
        in.c0 = random.Point(1.5f);
        in.axis = random.Point(2.5f);
        // The references divide by the squared lengths of d and axis, so near-zero vectors are
        // dropped before any of them runs.
        if (in.d.GetLength() < 0.05f || in.axis.GetLength() < 0.2f)
            continue;

        for (size_t q = 0; q < std::size(kQueries); ++q) {
            const Query& query = kQueries[q];
            const Expected expected = query.expect(in);
            const IntersectionAnswer answer = query.ask(in);
            if (!expected.judged)
                continue;
            // The bool serves as an index: 0 counts misses, 1 counts hits.
            ++outcomes[q][expected.hit];
            ASSERT_EQ(answer.hit, expected.hit) << query.name << ", trial " << trial;
            if (!answer.hit || query.point == Shape::None)
                continue;
            // Allows for rounding that grows with the parameter: 0.001 near the start, 0.01 at t =
            // 9.
            const float tolerance = 1e-3f * (1.0f + float(std::fabs(expected.t)));
            EXPECT_NEAR(answer.t, expected.t, tolerance) << query.name << ", trial " << trial;
            Vector3 along = in.d;
            if (query.point == Shape::RayPoint)
                along.Normalize();
            // Rebuilds the point from the query's own t, so a point and a parameter that disagree
            // are caught even if each is close to the reference.
            EXPECT_TRUE(VectorNear(answer.point, in.p0 + along * answer.t, 1e-4f * (1.0f + std::fabs(answer.t))))
                << query.name << ", trial " << trial;
            if (query.boxNormal) {
                // The normal names the face the point lies on.
                const int axis = std::fabs(answer.normal.x) == 1.0f ? 0 : std::fabs(answer.normal.y) == 1.0f ? 1 : 2;
                // With one component at exactly 1 or -1, a squared length of exactly 1 leaves
                // nothing for the others.
                ASSERT_EQ(answer.normal.GetSquareLength(), 1.0f) << query.name << ", trial " << trial;
                // The normal points outwards, so its sign tells the max face from the min face.
                const float face = answer.normal[axis] > 0.0f ? in.max[axis] : in.min[axis];
                EXPECT_NEAR(answer.point[axis], face, 1e-4f) << query.name << ", trial " << trial;
            }
            if (query.sphereNormal) {
                EXPECT_TRUE(VectorNear(answer.normal, (answer.point - in.center) / in.radius, 1e-3f))
                    << query.name << ", trial " << trial;
            }
        }
    }
    // Every query met both answers often.
    for (size_t q = 0; q < std::size(kQueries); ++q) {
        // Unjudged inputs were not counted, so a reference that rejects too much fails here
        // instead of passing unnoticed.
        EXPECT_GT(outcomes[q][0], 100) << kQueries[q].name;
        EXPECT_GT(outcomes[q][1], 100) << kQueries[q].name;
    }
}

/*
 * Checks the box, oriented box and sphere tests against a triangle, first on hand-made cases and
 * then on random shapes. BoxTriangleTruth supplies an independent answer for the random boxes, and
 * may decline to answer when a case is too close to call. The push-out form is also checked by
 * moving the box and testing again. The random tests count how many cases they really compared, so
 * they cannot pass by skipping them all.
 */
#include "MathTestSupport.h"

#include <base/Geometry.h>
#include <base/OrientedBox3D.h>
#include <base/TriangleIntersection.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using oxa::OrientedBox3D;
using oxa::Vector3;
using oxa::test::VectorNear;

// This box has center 0 and half size 1, so the oriented test can describe the same box with
// Vector3::Zero, the world axes and Vector3::One.
const Vector3 kMin(-1, -1, -1), kMax(1, 1, 1);

TEST(TriangleIntersection, AxisAlignedBoxCases)
{
    struct Case {
        const char* name;
        Vector3 a, b, c;
        bool overlap;
    };
    // The two corner cases differ in x + y, which reaches 2 at the box edge through (1, 1). The
    // edge from (2.2, 0, 0) to (0, 2.2, 0) has x + y = 2.2 and misses; with 1.9 its middle (0.95,
    // 0.95, 0) is inside the box.
    const Case cases[] = {
        {"inside", Vector3(-0.5f, 0, 0), Vector3(0.5f, 0, 0), Vector3(0, 0.5f, 0.2f), true},
        {"in a face plane, inside the face", Vector3(-0.5f, -0.5f, 1), Vector3(0.5f, -0.5f, 1),
         Vector3(0, 0.5f, 1), true},
        {"large, cutting through", Vector3(-10, -10, 0.3f), Vector3(10, -10, 0.3f), Vector3(-10, 10, 0.3f), true},
        {"above", Vector3(-10, -10, 1.2f), Vector3(10, -10, 1.2f), Vector3(-10, 10, 1.2f), false},
        {"beside, on a box axis", Vector3(2, 0, 0), Vector3(3, 0, 0), Vector3(2, 1, 0), false},
        // Only an edge-cross axis separates this one: it passes the corner.
        {"past a corner", Vector3(2.2f, 0, 0), Vector3(0, 2.2f, 0), Vector3(2.2f, 2.2f, 0.1f), false},
        {"over a corner", Vector3(1.9f, 0, 0), Vector3(0, 1.9f, 0), Vector3(2.2f, 2.2f, 0.1f), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(oxa::IntersectBoxWithTriangle(kMin, kMax, c.a, c.b, c.c), c.overlap) << c.name;
        EXPECT_EQ(oxa::IntersectOBBWithTriangle(Vector3::Zero, Vector3::BaseI, Vector3::BaseJ, Vector3::BaseK,
                                                Vector3::One, c.a, c.b, c.c),
                  c.overlap)
            << c.name;
    }
}

TEST(TriangleIntersection, AFirstVertexNearTheCenterIsNeverSeparatedOnABoxAxis)
{
    // A box 1e-6 thick in x; the triangle's first vertex projects 5e-6 from
    // the center on x, the others lie beyond the box. Only the 1e-5 shortcut
    // keeps the x axis from separating them.
    const Vector3 min(-1e-6f, -1, -1), max(1e-6f, 1, 1);
    // Measured exactly, the two are apart on x: the triangle covers 5e-6 to 1 and the box ends at
    // 1e-6. The expected true therefore depends on the shortcut, and on the near vertex being
    // passed first.
    EXPECT_TRUE(oxa::IntersectBoxWithTriangle(min, max, Vector3(5e-6f, 0, 0), Vector3(1, 0, 0), Vector3(1, 0.5f, 0.5f)));
}

TEST(TriangleIntersection, PushOutOfALargeHorizontalTriangle)
{
    // The odd starting values make an output that was never written show up in the checks below.
    Vector3 normal(9, 9, 9), push(9, 9, 9);
    EXPECT_TRUE(oxa::IntersectBoxWithTriangle(kMin, kMax, Vector3(-10, -10, 0.8f), Vector3(10, -10, 0.8f),
                                              Vector3(-10, 10, 0.8f), normal, push));
    // The normal points the way the box leaves, not the way the triangle faces. The box top is at
    // 1 and the triangle at 0.8, so going down takes 0.2 while going up would take 1.8.
    EXPECT_TRUE(VectorNear(normal, Vector3(0, 0, -1), 1e-6f));
    EXPECT_TRUE(VectorNear(push, Vector3(0, 0, -0.2f), 1e-6f));

    // From below, the box leaves upward.
    EXPECT_TRUE(oxa::IntersectBoxWithTriangle(kMin, kMax, Vector3(-10, -10, -0.7f), Vector3(10, -10, -0.7f),
                                              Vector3(-10, 10, -0.7f), normal, push));
    EXPECT_TRUE(VectorNear(normal, Vector3(0, 0, 1), 1e-6f));
    EXPECT_TRUE(VectorNear(push, Vector3(0, 0, 0.3f), 1e-6f));

    EXPECT_FALSE(oxa::IntersectBoxWithTriangle(kMin, kMax, Vector3(-10, -10, 1.5f), Vector3(10, -10, 1.5f),
                                               Vector3(-10, 10, 1.5f), normal, push));

    // A degenerate triangle skips the normal axis and is pushed out along a
    // world axis.
    EXPECT_TRUE(oxa::IntersectBoxWithTriangle(kMin, kMax, Vector3(0.9f, -5, 0), Vector3(0.9f, 5, 0),
                                              Vector3(0.9f, 0, 0), normal, push));
    // The three vertices lie on one line, so their cross product is zero. Leaving along -x takes 1
    // - 0.9 = 0.1, against 1 along z and 6 along y.
    EXPECT_TRUE(VectorNear(normal, Vector3(-1, 0, 0), 1e-6f));
    EXPECT_TRUE(VectorNear(push, Vector3(-0.1f, 0, 0), 1e-6f));

    // Deeper than 100 on every axis it may use: no axis is chosen, and the
    // outputs are a zero normal and a zero push rather than left unset.
    EXPECT_TRUE(oxa::IntersectBoxWithTriangle(Vector3(-300, -300, -300), Vector3(300, 300, 300), Vector3(-250, 0, 0),
                                              Vector3(250, 0, 0), Vector3(0, 0, 0), normal, push));
    // Leaving would take 300 along y or z and 550 along x. Both outputs still held the previous
    // result before this call, so zeros here show that they were written.
    EXPECT_EQ(normal, Vector3::Zero);
    EXPECT_EQ(push, Vector3::Zero);
}

TEST(TriangleIntersection, PushOutClearsTheBoxOnRandomTriangles)
{
    oxa::test::RandomShapes random(5);
    int overlaps = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const Vector3 a = random.Point(1.5f), b = random.Point(1.5f), c = random.Point(1.5f);
        Vector3 normal, push;
        if (!oxa::IntersectBoxWithTriangle(kMin, kMax, a, b, c, normal, push))
            continue;
        ++overlaps;
        // A unit length also rules out the zero normal that stands for no chosen axis.
        EXPECT_NEAR(normal.GetLength(), 1.0f, 1e-5f);
        // The dot product equals the length of push only when push points the same way as the
        // normal; an opposite push would give the negative length.
        EXPECT_NEAR(push.Dot(normal), push.GetLength(), 1e-5f) << "push runs along the normal";
        // Moved by push (and a hair more), the box no longer overlaps.
        const Vector3 clear = push + normal * 1e-3f;
        // The extra 1e-3 matters because push alone leaves the box touching the triangle, and
        // contact can count as overlap, as the face plane case above shows.
        EXPECT_FALSE(oxa::IntersectBoxWithTriangle(kMin + clear, kMax + clear, a, b, c)) << trial;
    }
    EXPECT_GT(overlaps, 100);
}

TEST(TriangleIntersection, SphereCases)
{
    const Vector3 a(0, 0, 0), b(4, 0, 0), c(0, 4, 0);
    EXPECT_TRUE(oxa::IntersectSphereWithTriangle(Vector3(1, 1, 0.5f), 1.0f, a, b, c));
    // At a distance of exactly one radius the answer depends on the part touched: a vertex counts
    // as a hit, while the inside and an edge do not. A change to the comparisons in the sphere
    // test can flip one of these alone.
    EXPECT_TRUE(oxa::IntersectSphereWithTriangle(Vector3(-1, 0, 0), 1.0f, a, b, c)) << "touching a vertex";
    EXPECT_FALSE(oxa::IntersectSphereWithTriangle(Vector3(1, 1, 1), 1.0f, a, b, c)) << "touching the inside";
    EXPECT_FALSE(oxa::IntersectSphereWithTriangle(Vector3(2, -1, 0), 1.0f, a, b, c)) << "touching an edge";
    EXPECT_TRUE(oxa::IntersectSphereWithTriangle(Vector3(2, -0.9f, 0), 1.0f, a, b, c));
}

// Brute-force evidence about a box and a triangle: a point of the triangle
// inside the box proves an overlap; one of the thirteen axes (in double
// precision) with a clear gap proves them apart.
enum class Truth { Overlap, Apart, Unknown };

// Apart is decided first, by a separating axis, and Overlap only by a sampled point, so each
// answer rests on its own proof. Unknown means neither was found, and callers must skip it rather
// than read it as either answer.
Truth BoxTriangleTruth(const OrientedBox3D& box, const Vector3 v[3])
{
    Vector3 axes[13];
    int count = 0;
    const Vector3 e[3] = {v[1] - v[0], v[2] - v[0], v[2] - v[1]};
    // One triangle normal, three box axes and nine cross products fill the thirteen slots. The
    // normal uses e[0] and e[1], which both start at v[0]; the sampling below relies on that too.
    axes[count++] = oxa::CrossProduct(e[0], e[1]);
    for (int i = 0; i < 3; ++i) {
        axes[count++] = box.Axis(i);
        for (int j = 0; j < 3; ++j)
            axes[count++] = oxa::CrossProduct(box.Axis(i), e[j]);
    }
    for (int i = 0; i < count; ++i) {
        const double length = axes[i].GetLength();
        // A box axis nearly parallel to an edge, or a very thin triangle, gives a cross product
        // with no reliable direction. Skipping it can lose a proof of Apart but cannot create a
        // false one.
        if (length < 1e-3)
            continue;
        // With a unit axis the projections are in world units, so the 1e-3 gap below means the
        // same on all axes.
        const Vector3 L = axes[i] / float(length);
        double low, high;
        oxa::test::ProjectBox(box, L, low, high);
        // The interval starts empty, so the first vertex sets both ends.
        double tLow = INFINITY, tHigh = -INFINITY;
        for (int k = 0; k < 3; ++k) {
            const double p = double(v[k].x) * L.x + double(v[k].y) * L.y + double(v[k].z) * L.z;
            tLow = std::fmin(tLow, p);
            tHigh = std::fmax(tHigh, p);
        }
        if (tHigh < low - 1e-3 || high < tLow - 1e-3)
            return Truth::Apart;
    }
    const int steps = 60;
    // Keeping i + j within steps keeps the point in the triangle. For example, i = 60, j = 0 is
    // v[1], and i = j = 20 is the centroid.
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; i + j <= steps; ++j) {
            const Vector3 p = v[0] + e[0] * (float(i) / steps) + e[1] * (float(j) / steps);
            // The box is shrunk by 1e-3, so a point that only grazes the surface is not taken as
            // proof.
            if (oxa::test::InsideBox(box, p, -1e-3f))
                return Truth::Overlap;
        }
    return Truth::Unknown;
}

TEST(TriangleIntersection, OverlapTestsAgreeWithBruteForceOnRandomInputs)
{
    oxa::test::RandomShapes random(77);
    // Indexed by the expected answer: 0 counts boxes proved apart and 1 counts proved overlaps.
    // Only the oriented comparisons add to it.
    int checked[2] = {0, 0};
    for (int trial = 0; trial < 800; ++trial) {
        const OrientedBox3D box = random.Box(1.0f, 0.2f, 1.2f);
        const Vector3 v[3] = {random.Point(2.5f), random.Point(2.5f), random.Point(2.5f)};

        const Truth truth = BoxTriangleTruth(box, v);
        if (truth != Truth::Unknown) {
            const bool overlap = truth == Truth::Overlap;
            ++checked[overlap];
            EXPECT_EQ(oxa::IntersectOBBWithTriangle(box.Center(), box.Axis(0), box.Axis(1), box.Axis(2),
                                                    box.Extents(), v[0], v[1], v[2]),
                      overlap)
                << "oriented box, trial " << trial;
        }
        // Dropping the rotation changes the shape, so the aligned box needs its own truth; the
        // oriented answer may differ.
        const OrientedBox3D aligned(box.Center(), Vector3::BaseI, Vector3::BaseJ, Vector3::BaseK, box.Extents());
        const Truth alignedTruth = BoxTriangleTruth(aligned, v);
        if (alignedTruth != Truth::Unknown) {
            const bool overlap = alignedTruth == Truth::Overlap;
            const Vector3 min = box.Center() - box.Extents(), max = box.Center() + box.Extents();
            EXPECT_EQ(oxa::IntersectBoxWithTriangle(min, max, v[0], v[1], v[2]), overlap)
                << "axis-aligned box, trial " << trial;
            // Only the yes or no answer is compared here, so that both forms of the box test stay
            // in agreement.
            Vector3 normal, push;
            EXPECT_EQ(oxa::IntersectBoxWithTriangle(min, max, v[0], v[1], v[2], normal, push), overlap)
                << "push-out form, trial " << trial;
        }

        // Spheres: the exact distance to the triangle decides, away from ties.
        const Vector3 center = random.Point(2.0f);
        const float radius = random.Uniform(0.1f, 1.5f);
        const float distance = oxa::DistancePointFromTriangle(center, v[0], v[1], v[2]);
        // Near ties are left out because rounding could decide them, and because exact contact has
        // different answers for a vertex and an edge.
        if (std::fabs(distance - radius) > 1e-3f) {
            EXPECT_EQ(oxa::IntersectSphereWithTriangle(center, radius, v[0], v[1], v[2]), distance < radius)
                << "sphere, trial " << trial;
        }
    }
    // Both answers must come up often, or a function that returned the same value each time could
    // pass.
    EXPECT_GT(checked[0], 100);
    EXPECT_GT(checked[1], 100);
}

} // namespace

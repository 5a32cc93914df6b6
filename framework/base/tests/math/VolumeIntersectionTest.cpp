/*
 * Checks frustum culling and the pairwise tests between planes, spheres, axis-aligned boxes and
 * oriented boxes. Hand-worked cases fix the boundary rules, such as whether touching counts and
 * which flag bits are set; random trials then compare the library with independent reference
 * calculations. The random tests skip cases too close to a tie, where rounding could decide the
 * answer, and most count their outcomes so that a run hitting only one answer fails. Each random
 * test seeds its own generator, and since skipped trials and early exits change how many numbers
 * are drawn, adding or moving a draw changes the shapes of later trials.
 */
#include "MathTestSupport.h"

#include <base/BoundingSphere.h>
#include <base/Frustum.h>
#include <base/OrientedBox3D.h>
#include <base/VolumeIntersection.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using oxa::BoundingSphere;
using oxa::Frustum;
using oxa::OrientedBox3D;
using oxa::Plane;
using oxa::Vector3;
using oxa::test::VectorNear;

// Builds an oriented box whose axes are the coordinate axes. The extents are half sizes: the box
// runs from center - extents to center + extents.
OrientedBox3D AlignedBox(const Vector3& center, const Vector3& extents)
{
    return OrientedBox3D(center, Vector3::BaseI, Vector3::BaseJ, Vector3::BaseK, extents);
}

// The unit cube's six faces, inside positive.
Frustum CubeFrustum()
{
    Frustum frustum;
    // A plane holds a normal and a constant, and a point's signed distance is normal.p - constant.
    // Here that is x + 1, positive for x > -1. The order of the planes matters, because the index
    // of a plane is its bit in the culling flags: x = -1 is bit 0, x = 1 bit 1, then y and z
    // likewise.
    frustum.push_back(Plane(1, 0, 0, -1));
    frustum.push_back(Plane(-1, 0, 0, -1));
    frustum.push_back(Plane(0, 1, 0, -1));
    frustum.push_back(Plane(0, -1, 0, -1));
    frustum.push_back(Plane(0, 0, 1, -1));
    frustum.push_back(Plane(0, 0, -1, -1));
    return frustum;
}

TEST(Culling, SphereAgainstAFrustum)
{
    Frustum frustum = CubeFrustum();
    // Starts with all bits set, so the zero expected below proves that the call overwrites the
    // flags instead of adding to them.
    uint32_t flags = 0xFFFFFFFF;
    BoundingSphere inside(Vector3::Zero, 0.5f);
    EXPECT_FALSE(inside.IsCulled(frustum, flags));
    EXPECT_EQ(flags, 0u);

    BoundingSphere tangent(Vector3(0.5f, 0, 0), 0.5f); // touches x = 1 from inside
    EXPECT_FALSE(tangent.IsCulled(frustum, flags));
    // The center is 0.5 from the plane x = 1, equal to the radius. Touching counts as straddling,
    // so bit 1 is set, giving 2.
    EXPECT_EQ(flags, 2u);

    // Outside plane 2: culled there, and planes 3.. were never looked at,
    // though it straddles plane 4.
    BoundingSphere outside(Vector3(0, -1.6f, -1), 0.5f);
    // The signed distance to plane 2 is -1.6 + 1 = -0.6, beyond the radius of 0.5. Planes 0 and 1
    // are 1 away on the inner side and leave no bits.
    EXPECT_TRUE(outside.IsCulled(frustum, flags));
    EXPECT_EQ(flags, 0u);
    BoundingSphere straddling(Vector3(0, 1.0f, -1.0f), 0.5f);
    EXPECT_FALSE(straddling.IsCulled(frustum, flags));
    // The center lies on both y = 1 and z = -1, which are planes 3 and 4; the other four are at
    // least 1 away.
    EXPECT_EQ(flags, (1u << 3) | (1u << 4));

    Frustum empty;
    flags = 77;
    // With no planes nothing can cull the volume, and the flags are still reset, from 77 to 0.
    EXPECT_FALSE(inside.IsCulled(empty, flags));
    EXPECT_EQ(flags, 0u);
}

TEST(Culling, BoxAgainstAFrustum)
{
    Frustum frustum = CubeFrustum();
    uint32_t flags;
    OrientedBox3D straddle = AlignedBox(Vector3(1, 0, 0), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_FALSE(straddle.IsCulled(frustum, flags));
    // The box spans x from 0.5 to 1.5 and so crosses only plane 1.
    EXPECT_EQ(flags, 2u);
    // Straddles plane 1, then lies wholly beyond a later plane: culled.
    OrientedBox3D late = AlignedBox(Vector3(1, 0, -3), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(late.IsCulled(frustum, flags));
    // A culled volume keeps the bits gathered before the culling plane, so the flags alone don't
    // tell whether it was culled.
    EXPECT_EQ(flags, 2u);

    // 34 planes, all straddled: 32 bits set, the rest are tested without bits.
    Frustum many;
    for (int i = 0; i < 34; ++i)
        many.push_back(Plane(1, 0, 0, 0));
    OrientedBox3D centered = AlignedBox(Vector3::Zero, Vector3::One);
    EXPECT_FALSE(centered.IsCulled(many, flags));
    // A 32-bit mask has no room for planes 32 and 33, and shifting 1u by 32 or more is undefined,
    // so those planes must be tested without touching the flags.
    EXPECT_EQ(flags, 0xFFFFFFFFu);
    many.push_back(Plane(1, 0, 0, 5)); // the 35th plane culls it
    // The box is 5 behind this plane and reaches only 1 toward it. Planes past the 32nd must
    // therefore still be able to cull.
    EXPECT_TRUE(centered.IsCulled(many, flags));
}

TEST(Culling, PlaneTests)
{
    const Plane z2(0, 0, 2, 4); // z = 2 with a normal of length 2
    // The last argument tells whether the normal may be taken as unit length. With false the value
    // 2 * 1 - 4 = -2 is divided by the normal's length, giving a distance of 1: a radius of 0.5
    // misses, and 1.0 touches, which counts.
    EXPECT_FALSE(oxa::TestIntersection(z2, BoundingSphere(Vector3(0, 0, 1), 0.5f), false));
    EXPECT_TRUE(oxa::TestIntersection(z2, BoundingSphere(Vector3(0, 0, 1), 1.0f), false));
    // Taken as stored, the same plane puts the center 2 away.
    EXPECT_FALSE(oxa::TestIntersection(z2, BoundingSphere(Vector3(0, 0, 1), 1.9f), true));
    EXPECT_TRUE(oxa::TestIntersection(z2, BoundingSphere(Vector3(0, 0, 1), 2.0f), true));

    // A turned box reaches the plane with its corner.
    Vector3 axes[3];
    oxa::Matrix33 r;
    r.SetRotationAxis(Vector3::BaseK, oxa::MATH_PI / 4.0f);
    // The columns of a rotation matrix are the images of the base axes, which makes them the axes
    // of the turned box.
    for (int i = 0; i < 3; ++i)
        r.GetColumn(i, axes[i]);
    const OrientedBox3D turned(Vector3(0, 0, 0), axes[0], axes[1], axes[2], Vector3(1, 1, 1));
    // Turned by 45 degrees, the box reaches cos 45 + sin 45 = 1.4142 along x. The planes at 1.4
    // and 1.42 bracket that corner closely.
    EXPECT_TRUE(oxa::TestIntersection(Plane(1, 0, 0, 1.4f), turned));
    EXPECT_FALSE(oxa::TestIntersection(Plane(1, 0, 0, 1.42f), turned));
}

TEST(VolumeIntersection, AxisAlignedPointAndBoxTests)
{
    const Vector3 min(-1, -1, -1), max(1, 1, 1);
    EXPECT_EQ(oxa::GetPositionPointWithBox(Vector3(0, 0, 0), min, max), 0u);
    // Each side of the box has its own bit: 1 and 2 for below and above in x, 4 and 8 in y, 16 and
    // 32 in z. The point (-2, 2, 0) is below in x and above in y, hence 1 | 8; a result of 0 means
    // inside.
    EXPECT_EQ(oxa::GetPositionPointWithBox(Vector3(-2, 2, 0), min, max), 1u | 8u);
    EXPECT_EQ(oxa::GetPositionPointWithBox(Vector3(2, 0, -2), min, max), 2u | 16u);
    EXPECT_EQ(oxa::GetPositionPointWithBox(Vector3(0, -2, 2), min, max), 4u | 32u);
    // The bounds are inclusive: this point is a corner of the box.
    EXPECT_TRUE(oxa::IncludePointInBox(Vector3(1, -1, 1), min, max));
    EXPECT_FALSE(oxa::IncludePointInBox(Vector3(1, -1, 1.01f), min, max));
    // With a face given, only the two other axes are tested, so x = 7 does not matter while z =
    // 1.5 in the next check does.
    EXPECT_TRUE(oxa::IncludePointInBox(Vector3(7, 0, 1), min, max, oxa::BOX_X_MAX)) << "x is the face's own axis";
    EXPECT_FALSE(oxa::IncludePointInBox(Vector3(7, 0, 1.5f), min, max, oxa::BOX_X_MAX));
    EXPECT_TRUE(oxa::IncludePointInBox(Vector3(0, 9, 0), min, max, oxa::BOX_Y_MIN));
    EXPECT_TRUE(oxa::IncludePointInBox(Vector3(0, 0, 9), min, max, oxa::BOX_Z_MAX));
    // A face argument of 3 yields false even for the center of the box.
    EXPECT_FALSE(oxa::IncludePointInBox(Vector3(0, 0, 0), min, max, 3));
    EXPECT_TRUE(oxa::IncludePointInSphere(Vector3(0, 2, 0), Vector3::Zero, 2.0f));

    // Touching counts for boxes and spheres, not for a sphere against a box.
    EXPECT_TRUE(oxa::IntersectBoxWithBox(min, max, Vector3(1, -1, -1), Vector3(3, 1, 1)));
    EXPECT_FALSE(oxa::IntersectBoxWithBox(min, max, Vector3(1.01f, -1, -1), Vector3(3, 1, 1)));
    EXPECT_TRUE(oxa::IntersectSphereWithSphere(Vector3::Zero, 1, Vector3(3, 0, 0), 2));
    // The nearest face is 2 - 1 = 1 away, equal to the radius, and the comparison is strict.
    EXPECT_FALSE(oxa::IntersectSphereWithBox(Vector3(2, 0, 0), 1.0f, min, max));
    EXPECT_TRUE(oxa::IntersectSphereWithBox(Vector3(1.9f, 0, 0), 1.0f, min, max));
    // The center is only 0.8 past each of two faces, but sqrt(0.64 + 0.64) = 1.13 from the edge
    // they share, more than the radius.
    EXPECT_FALSE(oxa::IntersectSphereWithBox(Vector3(1.8f, 1.8f, 0), 1.0f, min, max)) << "beyond the edge";
}

TEST(VolumeIntersection, SphereAgainstOrientedBoxUsesFacePlanesOnly)
{
    const OrientedBox3D box = AlignedBox(Vector3::Zero, Vector3::One);
    // The face is 0.5 away, equal to the radius. Unlike the axis-aligned test, this one counts
    // touching.
    EXPECT_TRUE(oxa::TestIntersection(BoundingSphere(Vector3(1.5f, 0, 0), 0.5f), box));
    EXPECT_FALSE(oxa::TestIntersection(BoundingSphere(Vector3(1.6f, 0, 0), 0.5f), box));
    // Beyond a corner but within the radius of all face planes: reported.
    EXPECT_TRUE(oxa::TestIntersection(box, BoundingSphere(Vector3(1.4f, 1.4f, 1.4f), 0.5f)));
}

TEST(VolumeIntersection, OverlappingCornersAreFoundByTheOrientedBoxTest)
{
    // The centers are farther apart than the sum of the largest extents, but
    // the corners overlap.
    const OrientedBox3D a = AlignedBox(Vector3::Zero, Vector3(0.5f, 0.5f, 0.5f));
    const OrientedBox3D b = AlignedBox(Vector3(0.95f, 0.95f, 0.95f), Vector3(0.5f, 0.5f, 0.5f));
    // Along each axis the centers are 0.95 apart and the half sizes add up to 1, so the boxes
    // overlap by 0.05, although the centers are 0.95 * sqrt(3) = 1.65 apart.
    EXPECT_TRUE(oxa::TestIntersection(a, b));
    EXPECT_TRUE(oxa::TestIntersection(b, a));
    const OrientedBox3D c = AlignedBox(Vector3(1.05f, 0.95f, 0.95f), Vector3(0.5f, 0.5f, 0.5f));
    // A gap on one axis is enough to separate the boxes: 1.05 in x exceeds 1, whatever y and z do.
    EXPECT_FALSE(oxa::TestIntersection(a, c));
}

TEST(VolumeIntersection, AxisAlignedAgainstOrientedBox)
{
    const Vector3 min(-1, -1, -1), max(1, 1, 1);
    // Sharing a face is not intersecting.
    EXPECT_FALSE(oxa::IntersectBoxWithOBB(min, max, Vector3(2, 0, 0), Vector3::BaseI, Vector3::BaseJ, Vector3::BaseK,
                                          Vector3::One));
    EXPECT_TRUE(oxa::IntersectBoxWithOBB(min, max, Vector3(1.9f, 0, 0), Vector3::BaseI, Vector3::BaseJ,
                                         Vector3::BaseK, Vector3::One));

    // The nines mark the outputs as unwritten, so the concentric case can show that it leaves them
    // alone.
    Vector3 normal(9, 9, 9), push(9, 9, 9);
    // Coinciding centers give no direction to push in. This overload is expected to return false
    // then, so its false does not by itself prove a gap, and the outputs must not be read after
    // it.
    EXPECT_FALSE(oxa::IntersectBoxWithOBB(min, max, Vector3::Zero, Vector3::BaseI, Vector3::BaseJ, Vector3::BaseK,
                                          Vector3::One, normal, push));
    EXPECT_EQ(normal, Vector3(9, 9, 9)) << "concentric boxes write nothing";
    EXPECT_TRUE(oxa::IntersectBoxWithOBB(min, max, Vector3(2.5f, 0, 0), Vector3::BaseI, Vector3::BaseJ,
                                         Vector3::BaseK, Vector3(2, 0.2f, 0.2f), normal, push));
    // The oriented box spans x from 0.5 to 4.5 and enters the other by 0.5. In y and z the overlap
    // is 1.2, so the axis with the smallest overlap gives the normal and the push.
    EXPECT_TRUE(VectorNear(normal, Vector3(1, 0, 0), 1e-6f));
    EXPECT_TRUE(VectorNear(push, Vector3(0.5f, 0, 0), 1e-6f));
    // From the other side the axis turns toward the oriented box.
    EXPECT_TRUE(oxa::IntersectBoxWithOBB(min, max, Vector3(0, -1.5f, 0), Vector3::BaseI, Vector3::BaseJ,
                                         Vector3::BaseK, Vector3(0.3f, 0.7f, 0.3f), normal, push));
    // The box spans y from -2.2 to -0.8 and passes the face at -1 by 0.2, less than the 1.3 in x
    // and z.
    EXPECT_TRUE(VectorNear(normal, Vector3(0, -1, 0), 1e-6f));
    EXPECT_TRUE(VectorNear(push, Vector3(0, -0.2f, 0), 1e-6f));
}

TEST(VolumeIntersection, PushOutSeparatesTheBoxesOnRandomPairs)
{
    oxa::test::RandomShapes random(4242);
    int pushes[2] = {0, 0}; // along a face axis, along an edge cross axis
    for (int trial = 0; trial < 800; ++trial) {
        const Vector3 min = random.Point(0.5f) - Vector3(1, 1, 1);
        const Vector3 max = min + Vector3(random.Uniform(0.2f, 2.0f), random.Uniform(0.2f, 2.0f),
                                          random.Uniform(0.2f, 2.0f));
        const OrientedBox3D b = random.Box(1.5f, 0.1f, 1.0f);
        Vector3 normal, push;
        const bool overlap =
            oxa::IntersectBoxWithOBB(min, max, b.Center(), b.Axis(0), b.Axis(1), b.Axis(2), b.Extents(), normal, push);
        // The overload without outputs must give the same answer, so that callers can switch
        // between the two.
        EXPECT_EQ(overlap, oxa::IntersectBoxWithOBB(min, max, b.Center(), b.Axis(0), b.Axis(1), b.Axis(2), b.Extents()))
            << trial;
        if (!overlap)
            continue;
        EXPECT_NEAR(normal.GetLength(), 1.0f, 1e-5f) << trial;
        // For a unit normal the dot product equals the length of push only when both point the
        // same way; an opposite push would give the negative length.
        EXPECT_NEAR(push.Dot(normal), push.GetLength(), 1e-5f) << "push runs along the normal, trial " << trial;
        EXPECT_GE(normal.Dot(b.Center() - (min + max) * 0.5f), 0.0f) << "toward the oriented box, trial " << trial;
        // Moved by push (and a hair more) the oriented box is clear; moved by
        // most of it, it is not yet.
        const Vector3 clear = b.Center() + push + normal * 1e-3f;
        EXPECT_FALSE(oxa::IntersectBoxWithOBB(min, max, clear, b.Axis(0), b.Axis(1), b.Axis(2), b.Extents()))
            << trial;
        // Shallow pushes are left out: a tenth of 0.01 is only 0.001, too thin an overlap to rest
        // a check on.
        if (push.GetLength() > 1e-2f) {
            const Vector3 partway = b.Center() + push * 0.9f;
            // Still overlapping at nine tenths of the way shows that push is no longer than
            // needed. The check with the full push alone would accept any larger one.
            EXPECT_TRUE(oxa::IntersectBoxWithOBB(min, max, partway, b.Axis(0), b.Axis(1), b.Axis(2), b.Extents()))
                << trial;
        }
        bool faceAxis = std::fabs(normal.x) > 0.99999f || std::fabs(normal.y) > 0.99999f ||
                        std::fabs(normal.z) > 0.99999f;
        // The axis may belong to either box, so a normal that matches no coordinate axis is also
        // compared with the axes of the oriented box. What remains is a cross product of two
        // edges.
        for (int i = 0; i < 3; ++i)
            faceAxis |= std::fabs(normal.Dot(b.Axis(i))) > 0.99999f;
        ++pushes[faceAxis ? 0 : 1];
    }
    EXPECT_GT(pushes[0], 50);
    // Both kinds of axis must come up often enough; otherwise a fault in the edge cross products
    // could go unnoticed.
    EXPECT_GT(pushes[1], 50);
}

// Brute-force evidence about two boxes: a point found inside both proves an
// overlap; an axis (face normals and edge cross products, in double precision)
// with a clear gap proves them apart. Cases with neither are skipped.
enum class VolumeTruth { Overlap, Apart, Unknown };

// Looks for a separating axis first and samples points only if none is found. The sampling draws
// from the caller's generator and stops at the first hit, so the number of values used varies from
// call to call.
VolumeTruth BoxesTruth(oxa::test::RandomShapes& random, const OrientedBox3D& a, const OrientedBox3D& b)
{
    // Room for the largest case: three face axes from each box and nine edge cross products.
    Vector3 axes[15];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        axes[count++] = a.Axis(i);
        axes[count++] = b.Axis(i);
        for (int j = 0; j < 3; ++j) {
            const Vector3 cross = oxa::CrossProduct(a.Axis(i), b.Axis(j));
            // Nearly parallel edges give a cross product close to zero, whose direction is mostly
            // rounding error. Dropping such an axis can at worst turn Apart into Unknown, never
            // into a wrong answer, and it leaves count below 15.
            if (cross.GetLength() > 1e-3f)
                axes[count++] = cross / cross.GetLength();
        }
    }
    for (int i = 0; i < count; ++i) {
        double aLow, aHigh, bLow, bHigh;
        oxa::test::ProjectBox(a, axes[i], aLow, aHigh);
        oxa::test::ProjectBox(b, axes[i], bLow, bHigh);
        // Requires a gap of more than 0.001, so boxes that barely touch are not declared apart.
        if (aHigh < bLow - 1e-3 || bHigh < aLow - 1e-3)
            return VolumeTruth::Apart;
    }
    // Random points can miss a thin overlap, so finding none proves nothing and the result is
    // Unknown rather than Apart.
    for (int i = 0; i < 4000; ++i)
        if (oxa::test::InsideBox(b, random.PointIn(a), -1e-3f))
            return VolumeTruth::Overlap;
    return VolumeTruth::Unknown;
}

TEST(VolumeIntersection, VolumeTestsAgreeWithBruteForceOnRandomShapes)
{
    oxa::test::RandomShapes random(2024);
    int checked[2] = {0, 0};
    for (int trial = 0; trial < 600; ++trial) {
        const OrientedBox3D a = random.Box(2.0f, 0.1f, 1.5f);
        const OrientedBox3D b = random.Box(2.0f, 0.1f, 1.5f);
        const VolumeTruth truth = BoxesTruth(random, a, b);
        if (truth == VolumeTruth::Unknown)
            continue;
        const bool overlap = truth == VolumeTruth::Overlap;
        // The bool serves as the index: slot 0 counts boxes that are apart, slot 1 those that
        // overlap.
        ++checked[overlap];
        EXPECT_EQ(oxa::TestIntersection(a, b), overlap) << "oriented boxes, trial " << trial;

        // The same with the first box axis-aligned.
        const Vector3 min = a.Center() - a.Extents(), max = a.Center() + a.Extents();
        // This box keeps the center and extents of a but not its orientation, so it is a different
        // shape and needs a truth of its own.
        const OrientedBox3D aligned = AlignedBox(a.Center(), a.Extents());
        const VolumeTruth alignedTruth = BoxesTruth(random, aligned, b);
        if (alignedTruth != VolumeTruth::Unknown) {
            EXPECT_EQ(oxa::IntersectBoxWithOBB(min, max, b.Center(), b.Axis(0), b.Axis(1), b.Axis(2), b.Extents()),
                      alignedTruth == VolumeTruth::Overlap)
                << "axis-aligned box, trial " << trial;
        }

        // A sphere against the box: the exact distance to the box decides.
        const BoundingSphere sphere(random.Point(2.5f), random.Uniform(0.1f, 1.0f));
        const Vector3 offset = sphere.Center() - a.Center();
        float square = 0.0f;
        // Measures how far the center lies past the faces on each box axis and ignores axes where
        // it is between them. Excesses of 0.3, 0.4 and none give sqrt(0.09 + 0.16) = 0.5.
        for (int i = 0; i < 3; ++i) {
            const float d = std::fabs(offset.Dot(a.Axis(i))) - a.Extent(i);
            if (d > 0.0f)
                square += d * d;
        }
        const float distance = std::sqrt(square);
        // Only the near case is asserted. A sphere near a corner can be farther away than its
        // radius and still be reported, because the function looks at face planes alone.
        if (distance < sphere.Radius() - 1e-3f) {
            EXPECT_TRUE(oxa::TestIntersection(sphere, a)) << "sphere, trial " << trial;
        }
        // Face planes only: a gap along one axis is what it must see.
        bool faceGap = false;
        for (int i = 0; i < 3; ++i)
            faceGap |= std::fabs(offset.Dot(a.Axis(i))) - a.Extent(i) > sphere.Radius() + 1e-3f;
        if (faceGap) {
            EXPECT_FALSE(oxa::TestIntersection(sphere, a)) << "sphere, trial " << trial;
        }
    }
    // Both answers were exercised.
    EXPECT_GT(checked[0], 50);
    EXPECT_GT(checked[1], 50);
}

TEST(Culling, BoxCullingAgreesWithItsCornersOnRandomFrustums)
{
    oxa::test::RandomShapes random(99);
    for (int trial = 0; trial < 300; ++trial) {
        // Six planes around the origin facing inward, at random tilts.
        Frustum frustum;
        for (int i = 0; i < 6; ++i) {
            const Vector3 n = random.UnitVector();
            // Constants from -3 to -0.5 put the origin 0.5 to 3 on the positive side, so it is
            // inside every plane and the frustum is never empty.
            frustum.push_back(Plane(n, random.Uniform(-3.0f, -0.5f)));
        }
        OrientedBox3D box = random.Box(3.0f, 0.1f, 1.0f);
        Vector3 corners[8];
        box.ComputeVertices(corners);

        // The reference: the plane's values at the corners bound the box's.
        uint32_t expectedFlags = 0;
        bool expectedCulled = false;
        bool ambiguous = false;
        // Stops at the first culling plane as IsCulled does; otherwise bits of later planes would
        // enter the expected flags.
        for (int i = 0; i < 6 && !expectedCulled; ++i) {
            float low = INFINITY, high = -INFINITY;
            for (const Vector3& c : corners) {
                low = std::fmin(low, frustum[i].DistanceTo(c));
                high = std::fmax(high, frustum[i].DistanceTo(c));
            }
            // If the nearest or farthest corner is within 0.001 of the plane, rounding could flip
            // a bit or the verdict, so the whole trial is dropped.
            ambiguous |= std::fabs(low) < 1e-3f || std::fabs(high) < 1e-3f;
            // With low above 0 the box is wholly inside this plane, and neither branch applies: no
            // bit, no cull.
            if (low <= 0.0f && high >= 0.0f)
                expectedFlags |= 1u << i;
            else if (high < 0.0f)
                expectedCulled = true;
        }
        if (ambiguous)
            continue;
        uint32_t flags = 0;
        EXPECT_EQ(box.IsCulled(frustum, flags), expectedCulled) << trial;
        EXPECT_EQ(flags, expectedFlags) << trial;
    }
}

} // namespace

namespace {

// Each kind of volume with its reference: the range of a plane's signed
// distance over the volume, taken from the volume's own points (the box's
// corners, the sphere's extreme points along the normal).
struct CullingKind {
    const char* name;
    // Returns a reference to one of the two arguments, so both must outlive its use.
    oxa::BoundingVolume& (*pick)(OrientedBox3D& box, BoundingSphere& sphere);
    // Takes the base type but casts it down without a check, so it may only be given a volume
    // chosen by pick of the same entry.
    void (*range)(const oxa::BoundingVolume& volume, const Plane& plane, float& low, float& high);
};

// One entry for each kind of volume; the test below runs the same trials on each, so a new kind
// needs an entry here and an object for pick to choose from.
const CullingKind kCullingKinds[] = {
    {"box", [](OrientedBox3D& box, BoundingSphere&) -> oxa::BoundingVolume& { return box; },
     [](const oxa::BoundingVolume& volume, const Plane& plane, float& low, float& high) {
         // Distance to a plane is linear, so over a box it has its minimum and maximum at corners;
         // eight values are enough.
         Vector3 corners[8];
         static_cast<const OrientedBox3D&>(volume).ComputeVertices(corners);
         low = INFINITY;
         high = -INFINITY;
         for (const Vector3& c : corners) {
             low = std::fmin(low, plane.DistanceTo(c));
             high = std::fmax(high, plane.DistanceTo(c));
         }
     }},
    {"sphere", [](OrientedBox3D&, BoundingSphere& sphere) -> oxa::BoundingVolume& { return sphere; },
     [](const oxa::BoundingVolume& volume, const Plane& plane, float& low, float& high) {
         const BoundingSphere& sphere = static_cast<const BoundingSphere&>(volume);
         // With a unit normal the range is the center's distance minus and plus the radius: a
         // distance of 0.2 and a radius of 0.5 give -0.3 to 0.7, which straddles.
         const Vector3 reach = plane.Normal() * sphere.Radius();
         low = plane.DistanceTo(sphere.Center() - reach);
         high = plane.DistanceTo(sphere.Center() + reach);
     }},
};

} // namespace

TEST(Culling, VolumesAgreeWithTheirExtremePointsOnRandomFrustums)
{
    oxa::test::RandomShapes random(321);
    for (const CullingKind& kind : kCullingKinds) {
        // Declared inside the loop, so each kind has to reach both outcomes by itself.
        int outcomes[2] = {0, 0};
        for (int trial = 0; trial < 400; ++trial) {
            Frustum frustum;
            for (int i = 0; i < 6; ++i)
                frustum.push_back(Plane(random.UnitVector(), random.Uniform(-3.0f, -0.5f)));
            OrientedBox3D box = random.Box(3.0f, 0.1f, 1.0f);
            BoundingSphere sphere(random.Point(3.0f), random.Uniform(0.1f, 1.5f));
            // Both shapes are drawn in each trial, but only the chosen one is tested, through the
            // virtual interface of the base class.
            oxa::BoundingVolume& volume = kind.pick(box, sphere);

            uint32_t expectedFlags = 0;
            bool expectedCulled = false, tie = false;
            for (int i = 0; i < 6 && !expectedCulled; ++i) {
                float low, high;
                kind.range(volume, frustum[i], low, high);
                tie |= std::fabs(low) < 1e-3f || std::fabs(high) < 1e-3f;
                // Testing high first means that a plane that culls never adds its own bit. A value
                // of exactly 0 counts as straddling.
                if (high < 0.0f)
                    expectedCulled = true; // the planes after it are not looked at
                else if (low <= 0.0f)
                    expectedFlags |= 1u << i;
            }
            if (tie)
                continue;
            // Starts with stray bits, so a call that failed to reset the flags would be noticed
            // for culled and visible volumes alike.
            uint32_t flags = 0xDEADBEEF;
            EXPECT_EQ(volume.IsCulled(frustum, flags), expectedCulled) << kind.name << ", trial " << trial;
            EXPECT_EQ(flags, expectedFlags) << kind.name << ", trial " << trial;
            ++outcomes[expectedCulled];
        }
        EXPECT_GT(outcomes[0], 50) << kind.name;
        EXPECT_GT(outcomes[1], 50) << kind.name;
    }
}

TEST(VolumeIntersection, AxisAlignedTestsAgreeWithReferencesOnRandomInputs)
{
    oxa::test::RandomShapes random(8080);
    // One row for each pair of shapes: two boxes, sphere and box, two spheres. The column is the
    // expected answer, 0 for apart and 1 for overlap.
    int outcomes[3][2] = {};
    for (int trial = 0; trial < 2000; ++trial) {
        const Vector3 min1 = random.Point(2.0f), min2 = random.Point(2.0f);
        const Vector3 max1 = min1 + Vector3(random.Uniform(0.1f, 2.0f), random.Uniform(0.1f, 2.0f),
                                            random.Uniform(0.1f, 2.0f));
        const Vector3 max2 = min2 + Vector3(random.Uniform(0.1f, 2.0f), random.Uniform(0.1f, 2.0f),
                                            random.Uniform(0.1f, 2.0f));
        const Vector3 c1 = random.Point(2.5f), c2 = random.Point(2.5f);
        const float r1 = random.Uniform(0.1f, 1.5f), r2 = random.Uniform(0.1f, 1.5f);

        // Boxes: the largest gap between the intervals (negative: overlap).
        float gap = -INFINITY;
        // On each axis one of the two differences is the gap if the intervals are apart, and both
        // are negative if they overlap. For [0, 1] and [1.5, 2] they are 0.5 and -2. The largest
        // value over the axes decides, since one gap is enough.
        for (int i = 0; i < 3; ++i)
            gap = std::fmax(gap, std::fmax(min2[i] - max1[i], min1[i] - max2[i]));
        // Near ties are skipped because of rounding, and also because the functions treat touching
        // differently; this lets the same strict comparison serve as the reference for all of
        // them.
        if (std::fabs(gap) > 1e-4f) {
            EXPECT_EQ(oxa::IntersectBoxWithBox(min1, max1, min2, max2), gap < 0.0f) << "boxes, trial " << trial;
            ++outcomes[0][gap < 0.0f];
        }

        // A sphere and a box: the distance from the center to the box's
        // nearest point, found by clamping.
        Vector3 nearest = c1;
        // A coordinate within the box stays as it is, so for a center inside the box the distance
        // is 0 and the answer is overlap.
        for (int i = 0; i < 3; ++i)
            nearest[i] = std::fmin(std::fmax(c1[i], min1[i]), max1[i]);
        const float toBox = (c1 - nearest).GetLength();
        if (std::fabs(toBox - r1) > 1e-4f) {
            EXPECT_EQ(oxa::IntersectSphereWithBox(c1, r1, min1, max1), toBox < r1) << "sphere and box, trial " << trial;
            ++outcomes[1][toBox < r1];
        }

        // Two spheres.
        const float between = (c1 - c2).GetLength();
        if (std::fabs(between - (r1 + r2)) > 1e-4f) {
            const bool overlap = between < r1 + r2;
            EXPECT_EQ(oxa::IntersectSphereWithSphere(c1, r1, c2, r2), overlap) << "spheres, trial " << trial;
            // The version taking sphere objects must agree with the one taking centers and radii.
            EXPECT_EQ(oxa::TestIntersection(BoundingSphere(c1, r1), BoundingSphere(c2, r2)), overlap) << trial;
            ++outcomes[2][overlap];
        }
    }
    // Each answer must come up more than 100 times for each pair of shapes, so widening the tie
    // margins or changing the ranges above can make this fail.
    for (const auto& outcome : outcomes) {
        EXPECT_GT(outcome[0], 100);
        EXPECT_GT(outcome[1], 100);
    }
}

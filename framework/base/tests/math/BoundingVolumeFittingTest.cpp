/*
 * Checks the fits that build a box or a sphere around a set of points, called directly and through
 * the volumes' Compute method. Small sets with known answers come first, then a turned cube that
 * tells the optimal box from the axis-aligned one. Random clouds come last, where enclosure,
 * relative size and right-handed axes are asserted instead of exact values. Extents are half
 * sizes, measured from the center.
 */
#include "MathTestSupport.h"

#include <base/BoundingSphere.h>
#include <base/BoundingVolumeFitting.h>
#include <base/OrientedBox3D.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using oxa::BoundingSphere;
using oxa::BoundingVolume;
using oxa::OrientedBox3D;
using oxa::Vector3;
using oxa::test::InsideBox;
using oxa::test::VectorNear;

// A box never gets a zero extent here: a flat direction is raised to 0.0001. The sphere has no
// such floor, so its radius is exactly 0.
TEST(BoundingVolumeFitting, ASinglePointGivesTheSmallestBoxAndAZeroSphere)
{
    const Vector3 point(1, 2, 3);
    for (auto fit : {&oxa::OrientedBox_ComputeFastest, &oxa::OrientedBox_ComputeOptimal}) {
        OrientedBox3D box;
        fit(box, 1, &point);
        EXPECT_TRUE(VectorNear(box.Center(), point, 1e-5f));
        EXPECT_EQ(box.Extents(), Vector3(0.0001f, 0.0001f, 0.0001f));
    }
    BoundingSphere sphere;
    oxa::Sphere_ComputeFastest(sphere, 1, &point);
    EXPECT_EQ(sphere.Center(), point);
    EXPECT_EQ(sphere.Radius(), 0.0f);
}

TEST(BoundingVolumeFitting, FastBoxIsTheAxisAlignedBox)
{
    // x runs from -1 to 3, giving center 1 and half size 2; y and z do not vary, so they get the
    // 0.0001 floor.
    const Vector3 points[] = {Vector3(-1, 5, 2), Vector3(3, 5, 2), Vector3(0, 5, 2)};
    OrientedBox3D box;
    oxa::OrientedBox_ComputeFastest(box, 3, points);
    EXPECT_EQ(box.Center(), Vector3(1, 5, 2));
    EXPECT_EQ(box.Extents(), Vector3(2, 0.0001f, 0.0001f));
    EXPECT_EQ(box.Axis(1), Vector3::BaseJ);

    // The sphere is the one around that box.
    const Vector3 spread[] = {Vector3(0, 0, 0), Vector3(2, 4, 4), Vector3(1, 1, 1)};
    // The box around these points has half sizes (1, 2, 2), and its half diagonal is sqrt(1 + 4 +
    // 4) = 3.
    BoundingSphere sphere;
    oxa::Sphere_ComputeFastest(sphere, 3, spread);
    EXPECT_EQ(sphere.Center(), Vector3(1, 2, 2));
    EXPECT_FLOAT_EQ(sphere.Radius(), 3.0f);
}

TEST(BoundingVolumeFitting, MethodSelection)
{
    // A cube turned 30 degrees about z: only the optimal fit finds its own axes.
    std::vector<Vector3> corners;
    oxa::Matrix33 rotation;
    rotation.SetRotationAxis(Vector3::BaseK, oxa::MATH_PI / 6.0f);
    // The low three bits of i pick the sign of x, y and z, which yields the eight corners.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        rotation.Transform(corner, corner);
        corners.push_back(corner + Vector3(3, -2, 1));
    }

    OrientedBox3D optimal;
    optimal.Compute(BoundingVolume::ComputeOptimal, 8, corners.data());
    // The fit may return the cube's axes in another order or sign; equal half sizes keep this
    // check independent of that.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(optimal.Extent(i), 0.5f, 1e-3f);
    EXPECT_TRUE(VectorNear(optimal.Center(), Vector3(3, -2, 1), 1e-4f));
    for (const Vector3& corner : corners)
        EXPECT_TRUE(InsideBox(optimal, corner, 1e-4f));

    // Half the width of a unit square turned by 30 degrees: 0.5 * (0.866 + 0.5), about 0.683
    // against the optimal 0.5.
    const float fastExtent = 0.5f * (std::cos(oxa::MATH_PI / 6.0f) + std::sin(oxa::MATH_PI / 6.0f));
    // The values 1, 2 and even the out-of-range -1 must all end in the axis-aligned fit.
    for (auto method : {BoundingVolume::EnumComputationMethod(1), BoundingVolume::EnumComputationMethod(2),
                        BoundingVolume::EnumComputationMethod(-1)}) {
        OrientedBox3D fast;
        fast.Compute(method, 8, corners.data());
        EXPECT_EQ(fast.Axis(0), Vector3::BaseI) << int(method);
        EXPECT_NEAR(fast.Extent(0), fastExtent, 1e-5f);
    }

    // For a sphere the method makes no difference: both requests give exactly the same result.
    BoundingSphere sphere;
    sphere.Compute(BoundingVolume::ComputeOptimal, 8, corners.data());
    BoundingSphere fastSphere;
    fastSphere.Compute(BoundingVolume::ComputeFastest, 8, corners.data());
    EXPECT_EQ(sphere.Center(), fastSphere.Center());
    EXPECT_EQ(sphere.Radius(), fastSphere.Radius());
}

TEST(BoundingVolumeFitting, EveryFitEnclosesItsPointsAndTheOptimalIsNoLarger)
{
    // The fixed seed repeats the same clouds on each run, so a failing trial number can be
    // reproduced.
    oxa::test::RandomShapes random(11);
    for (int trial = 0; trial < 12; ++trial) {
        // An elongated, turned cloud, where a turned box pays off.
        const OrientedBox3D shape = random.Box(5.0f, 0.1f, 3.0f);
        std::vector<Vector3> points;
        for (int i = 0; i < 60; ++i)
            points.push_back(random.PointIn(shape));

        OrientedBox3D fast, optimal;
        BoundingSphere sphere;
        oxa::OrientedBox_ComputeFastest(fast, int32_t(points.size()), points.data());
        oxa::OrientedBox_ComputeOptimal(optimal, int32_t(points.size()), points.data());
        oxa::Sphere_ComputeFastest(sphere, int32_t(points.size()), points.data());
        for (const Vector3& p : points) {
            EXPECT_TRUE(InsideBox(fast, p, 1e-5f));
            EXPECT_TRUE(InsideBox(optimal, p, 1e-4f));
            EXPECT_LE((p - sphere.Center()).GetLength(), sphere.Radius() * 1.00001f + 1e-5f);
        }
        // The product of half sizes is an eighth of the real volume; the factor cancels in the
        // comparison.
        const auto volume = [](const OrientedBox3D& b) { return b.Extent(0) * b.Extent(1) * b.Extent(2); };
        EXPECT_LE(volume(optimal), volume(fast) * 1.0001f) << trial;
        // The axes stay a rotation.
        EXPECT_NEAR(oxa::CrossProduct(optimal.Axis(0), optimal.Axis(1)).Dot(optimal.Axis(2)), 1.0f, 1e-4f);
    }
}

} // namespace

/*
 * Gives geometry tests random shapes and plain reference checks to compare results against. The
 * methods of RandomShapes share one engine, so adding or moving a draw changes the shapes that
 * follow it. ProjectBox and InsideBox work straight from a box's center, axes and extents, taking
 * the axes as unit length and the extents as half sizes.
 */
#pragma once

#include <base/Matrix33.h>
#include <base/OrientedBox3D.h>
#include <base/Vector3.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace oxa::test {

// Compares component by component, so the accepted region is a cube and not a ball. A NaN in
// either vector makes a comparison false and gives a failure.
inline ::testing::AssertionResult VectorNear(const Vector3& actual, const Vector3& expected, float tolerance)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

// Random inputs for the reference checks, from a fixed seed.
class RandomShapes {
public:
    explicit RandomShapes(unsigned seed) : m_Engine(seed) {}

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(m_Engine); }

    Vector3 Point(float range) { return Vector3(Uniform(-range, range), Uniform(-range, range), Uniform(-range, range)); }

    Vector3 UnitVector()
    {
        // Points of the cube outside the unit ball are drawn again, since keeping them would favor
        // directions towards the corners: (1, 1, 0) has square 2 and is rejected. The lower bound
        // avoids scaling up a vector of almost no length.
        for (;;) {
            Vector3 v = Point(1.0f);
            const float square = v.GetSquareLength();
            if (square > 0.01f && square <= 1.0f)
                return v * (1.0f / std::sqrt(square));
        }
    }

    // A right-handed orthonormal frame.
    void Frame(Vector3 axes[3])
    {
        Matrix33 rotation;
        rotation.SetRotationAxis(UnitVector(), Uniform(-3.14159f, 3.14159f));
        for (int i = 0; i < 3; ++i)
            rotation.GetColumn(i, axes[i]);
    }

    OrientedBox3D Box(float range, float minExtent, float maxExtent)
    {
        Vector3 axes[3];
        Frame(axes);
        return OrientedBox3D(Point(range), axes[0], axes[1], axes[2],
                             Vector3(Uniform(minExtent, maxExtent), Uniform(minExtent, maxExtent),
                                     Uniform(minExtent, maxExtent)));
    }

    // A point of the box, uniformly in its local coordinates.
    Vector3 PointIn(const OrientedBox3D& box)
    {
        Vector3 out;
        box.ComputePoint(out, Vector3(Uniform(-1, 1) * box.Extent(0), Uniform(-1, 1) * box.Extent(1),
                                      Uniform(-1, 1) * box.Extent(2)));
        return out;
    }

private:
    std::mt19937 m_Engine;
};

// Signed distance of a point to a box's surface along one world direction:
// the box's support interval on a unit axis, in double precision.
inline void ProjectBox(const OrientedBox3D& box, const Vector3& axis, double& low, double& high)
{
    const double c = double(box.Center().x) * axis.x + double(box.Center().y) * axis.y + double(box.Center().z) * axis.z;
    double r = 0.0;
    // Each box axis adds its extent times the absolute cosine of its angle to the direction. With
    // extents of 1 and world axes, the direction (0.6, 0.8, 0) gives r = 0.6 + 0.8 = 1.4.
    for (int i = 0; i < 3; ++i)
        r += double(box.Extent(i)) * std::fabs(double(box.Axis(i).x) * axis.x + double(box.Axis(i).y) * axis.y +
                                              double(box.Axis(i).z) * axis.z);
    low = c - r;
    high = c + r;
}

// With margin 0 a point on the surface counts as inside. A negative margin shrinks the box: extent
// 0.2 with margin -0.001 accepts offsets up to 0.199 along that axis.
inline bool InsideBox(const OrientedBox3D& box, const Vector3& p, float margin = 0.0f)
{
    const Vector3 offset = p - box.Center();
    for (int i = 0; i < 3; ++i)
        if (std::fabs(offset.Dot(box.Axis(i))) > box.Extent(i) + margin)
            return false;
    return true;
}

} // namespace oxa::test

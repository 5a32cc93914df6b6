#include "DirectionSetMinimizer.h"

#include <base/BoundingVolumeFitting.h>
#include <base/Matrix33.h>
#include <base/MathUtil.h>

namespace oxa {

namespace {

constexpr float kMinimumExtent = 0.0001f;

void ClampExtents(Vector3& extents)
{
    for (int i = 0; i < 3; ++i)
        if (extents[i] < kMinimumExtent)
            extents[i] = kMinimumExtent;
}

// The componentwise bounds of the points, the first point starting both; a
// component that lowers the minimum is not compared with the maximum (it
// cannot exceed it, since both started at the first point).
void GetBounds(int32_t count, const Vector3* points, Vector3& min, Vector3& max)
{
    min = max = points[0];
    for (int32_t p = 1; p < count; ++p) {
        for (int i = 0; i < 3; ++i) {
            const float v = points[p][i];
            if (v < min[i])
                min[i] = v;
            else if (v > max[i])
                max[i] = v;
        }
    }
}

struct PointSet {
    int32_t count;
    const Vector3* points;
};

// The rotation of three angles: about the axis of longitude a0 and polar
// angle a1, by a2.
void RotationOfAngles(const float* angles, Matrix33& rotation)
{
    const Vector3 axis(std::sin(angles[1]) * std::cos(angles[0]), std::sin(angles[1]) * std::sin(angles[0]),
                       std::cos(angles[1]));
    rotation.SetRotationAxis(axis, angles[2]);
}

void RotatedBounds(const Matrix33& rotation, const PointSet& set, Vector3& min, Vector3& max)
{
    rotation.Transform(min, set.points[0]);
    max = min;
    for (int32_t p = 1; p < set.count; ++p) {
        Vector3 q;
        rotation.Transform(q, set.points[p]);
        for (int i = 0; i < 3; ++i) {
            if (q[i] < min[i])
                min[i] = q[i];
            else if (q[i] > max[i])
                max[i] = q[i];
        }
    }
}

// The volume of the box of the points measured along the rows of the
// rotation of the angles.
float BoxVolume(const float* angles, void* userData)
{
    const PointSet& set = *static_cast<const PointSet*>(userData);
    Matrix33 rotation;
    RotationOfAngles(angles, rotation);
    Vector3 min, max;
    RotatedBounds(rotation, set, min, max);
    return (max.z - min.z) * (max.y - min.y) * (max.x - min.x);
}

} // namespace

void OrientedBox_ComputeFastest(OrientedBox3D& box, int32_t count, const Vector3* points)
{
    Vector3 min = points[0], max = points[0];
    for (int32_t p = 0; p < count; ++p) {
        for (int i = 0; i < 3; ++i) {
            const float v = points[p][i];
            if (v < min[i])
                min[i] = v;
            if (v > max[i])
                max[i] = v;
        }
    }
    box.Center() = (min + max) * 0.5f;
    box.SetAxis(Vector3::BaseI, Vector3::BaseJ, Vector3::BaseK);
    box.Extents() = (max - min) * 0.5f;
    ClampExtents(box.Extents());
}

void Sphere_ComputeFastest(BoundingSphere& sphere, int32_t count, const Vector3* points)
{
    Vector3 min, max;
    GetBounds(count, points, min, max);
    sphere.Center() = (min + max) * 0.5f;
    sphere.Radius() = ((max - min) * 0.5f).GetLength();
}

void OrientedBox_ComputeOptimal(OrientedBox3D& box, int32_t count, const Vector3* points)
{
    PointSet set{count, points};

    // Coarse search over a grid of rotations; the first strictly smaller
    // volume wins.
    float best[3] = {0.0f, 0.0f, 0.0f};
    float bestVolume = MATH_F32_POSITIVE_INFINITE.f;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            for (int k = 0; k < 4; ++k) {
                const float angles[3] = {i * MATH_PI / 3.0f, j * MATH_PI / 6.0f, k * MATH_PI / 3.0f};
                const float volume = BoxVolume(angles, &set);
                if (volume < bestVolume) {
                    bestVolume = volume;
                    best[0] = angles[0];
                    best[1] = angles[1];
                    best[2] = angles[2];
                }
            }
        }
    }

    DirectionSetMinimizer minimizer(3, &BoxVolume, 8, 8, 32, &set);
    if (!minimizer.IsValid()) {
        // Without its arrays the search cannot run: the box still has to
        // enclose the points, so the fast fit stands in.
        OrientedBox_ComputeFastest(box, count, points);
        return;
    }
    const float lower[3] = {0.0f, 0.0f, 0.0f};
    const float upper[3] = {MATH_PI, MATH_HALF_PI, MATH_PI};
    float refined[3];
    float minimum;
    minimizer.GetMinimum(lower, upper, best, refined, minimum);

    Matrix33 rotation;
    RotationOfAngles(refined, rotation);
    Vector3 min, max;
    RotatedBounds(rotation, set, min, max);
    const Vector3 mid = (min + max) * 0.5f;
    // The points were measured along the rows of the rotation: those are the
    // axes, and the center goes back through the transpose.
    Vector3 axes[3];
    for (int i = 0; i < 3; ++i)
        rotation.GetRow(i, axes[i]);
    box.SetAxis(axes[0], axes[1], axes[2]);
    rotation.TransformTransposed(box.Center(), mid);
    box.Extents() = (max - min) * 0.5f;
    ClampExtents(box.Extents());
}

} // namespace oxa

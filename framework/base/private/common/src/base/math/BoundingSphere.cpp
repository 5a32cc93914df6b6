#include <base/BoundingMesh.h>
#include <base/BoundingSphere.h>
#include <base/BoundingVolumeFitting.h>
#include <base/BoundingVolumeInfinite.h>
#include <base/Frustum.h>
#include <base/LineIntersection.h>
#include <base/Matrix44.h>
#include <base/OrientedBox3D.h>
#include <base/VolumeIntersection.h>

#include <cmath>

namespace oxa {

namespace {

// The largest length of the first three columns of the matrix, over the
// given number of rows (3: the upper-left block; 4: the bottom row too).
float LargestColumnLength(const Matrix44& matrix, int rows)
{
    float largest = 0.0f;
    for (int column = 0; column < 3; ++column) {
        float square = 0.0f;
        for (int row = 0; row < rows; ++row)
            square += matrix(row, column) * matrix(row, column);
        largest = Max(largest, square);
    }
    return std::sqrt(largest);
}

} // namespace

BoundingVolume* BoundingSphere::Clone() { return new BoundingSphere(*this); }

BoundingVolume* BoundingSphere::CloneAndTransform(const Matrix44& matrix)
{
    BoundingSphere* sphere = new BoundingSphere;
    if (sphere) {
        matrix.TransformPoint(sphere->m_Center, m_Center);
        sphere->m_Radius = m_Radius * LargestColumnLength(matrix, 3);
    }
    return sphere;
}

bool BoundingSphere::FindIntersection(const Segment3D& segment, int32_t& quantity, Vector3* points, int32_t capacity,
                                      Vector3*, Vector3*, Vector3*)
{
    Vector3 found[2];
    const bool hit = oxa::FindIntersection(segment, *this, quantity, found);
    StoreIntersections(found, quantity, points, capacity);
    return hit;
}

void BoundingSphere::Compute(EnumComputationMethod, int32_t count, const Vector3* points)
{
    Sphere_ComputeFastest(*this, count, points);
}

bool BoundingSphere::IsCulled(Frustum& frustum, uint32_t& flags)
{
    flags = 0;
    for (std::size_t i = 0; i < frustum.size(); ++i) {
        const float distance = frustum[i].DistanceTo(m_Center);
        if (std::fabs(distance) <= m_Radius) {
            if (i < 32)
                flags |= 1u << i;
        } else if (distance < 0.0f) {
            return true;
        }
    }
    return false;
}

void BoundingSphere::Transform(BoundingVolume& target, const Matrix44& matrix)
{
    // A target of another kind is left alone rather than overwritten.
    BoundingSphere* sphere = dynamic_cast<BoundingSphere*>(&target);
    if (!sphere)
        return;
    const float radius = m_Radius * LargestColumnLength(matrix, 4);
    matrix.TransformPoint(sphere->m_Center, m_Center);
    sphere->m_Radius = radius;
}

OrientedBox3D* BoundingSphere::GetOrientedBox3D()
{
    return new OrientedBox3D(m_Center, Vector3::BaseI, Vector3::BaseJ, Vector3::BaseK,
                             Vector3(m_Radius, m_Radius, m_Radius));
}

bool BoundingSphere::IsIntersected(BoundingMesh* mesh) { return mesh->IsIntersected(this); }

bool BoundingSphere::IsIntersected(BoundingVolumeInfinite*) { return true; }

bool BoundingSphere::IsIntersected(OrientedBox3D* box) { return TestIntersection(*this, *box); }

bool BoundingSphere::IsIntersected(BoundingSphere* sphere) { return TestIntersection(*this, *sphere); }

bool BoundingSphere::IsIntersected(BoundingVolume* volume) { return volume->IsIntersected(this); }

} // namespace oxa

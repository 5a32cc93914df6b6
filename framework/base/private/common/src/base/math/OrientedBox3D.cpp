/*
 * Implements the oriented box as a bounding volume: its corners, transformation, copying, fitting
 * to points, culling and intersection queries. The geometry is mostly passed on to free functions,
 * while the methods here adapt their results to the volume interface. Queries between two volumes
 * use double dispatch, where the box hands itself to the other volume so that the overload for its
 * own type is chosen.
 */
#include <base/BoundingMesh.h>
#include <base/BoundingSphere.h>
#include <base/BoundingVolumeFitting.h>
#include <base/BoundingVolumeInfinite.h>
#include <base/Frustum.h>
#include <base/LineIntersection.h>
#include <base/Matrix44.h>
#include <base/OrientedBox3D.h>
#include <base/VolumeIntersection.h>

namespace oxa {

void OrientedBox3D::ComputeVertices(Vector3 out[8]) const
{
    const Vector3 e0 = m_Axes[0] * m_Extents.x;
    const Vector3 e1 = m_Axes[1] * m_Extents.y;
    const Vector3 e2 = m_Axes[2] * m_Extents.z;
    // Corners 0 to 3 go round the face on the negative side of axis 2, and 4 to 7 repeat that
    // order on the positive side, so corners i and i + 4 share an edge.
    out[0] = m_Center - e0 - e1 - e2;
    out[1] = m_Center + e0 - e1 - e2;
    out[2] = m_Center + e0 + e1 - e2;
    out[3] = m_Center - e0 + e1 - e2;
    out[4] = m_Center - e0 - e1 + e2;
    out[5] = m_Center + e0 - e1 + e2;
    out[6] = m_Center + e0 + e1 + e2;
    out[7] = m_Center - e0 + e1 + e2;
}

void OrientedBox3D::TransformInto(OrientedBox3D& target, const Matrix44& matrix) const
{
    Vector3 center;
    matrix.TransformPoint(center, m_Center);
    // Results are gathered in locals and stored at the end, so target may be this same box.
    Vector3 extents = m_Extents;
    Vector3 axes[3];
    for (int i = 0; i < 3; ++i) {
        matrix.TransformVector(axes[i], m_Axes[i]);
        const float length = axes[i].GetLength();
        // Any scaling in the matrix moves from the axis into the extent, and the axis returns to
        // unit length: an axis stretched to length 2 turns an extent of 3 into 6.
        extents[i] *= length;
        axes[i] *= 1.0f / length;
    }
    target.m_Center = center;
    target.SetAxis(axes[0], axes[1], axes[2]);
    target.m_Extents = extents;
}

BoundingVolume* OrientedBox3D::Clone() { return new OrientedBox3D(*this); }

BoundingVolume* OrientedBox3D::CloneAndTransform(const Matrix44& matrix)
{
    OrientedBox3D* box = new OrientedBox3D;
    if (box)
        TransformInto(*box, matrix);
    return box;
}

bool OrientedBox3D::FindIntersection(const Segment3D& segment, int32_t& quantity, Vector3* points, int32_t capacity,
                                     Vector3*, Vector3*, Vector3*)
{
    // The finder may write two points whatever the caller's capacity is, so they land here first.
    Vector3 found[2];
    const bool hit = oxa::FindIntersection(segment, *this, quantity, found);
    StoreIntersections(found, quantity, points, capacity);
    return hit;
}

void OrientedBox3D::Compute(EnumComputationMethod method, int32_t count, const Vector3* points)
{
    if (method == ComputeOptimal)
        OrientedBox_ComputeOptimal(*this, count, points);
    else
        OrientedBox_ComputeFastest(*this, count, points);
}

bool OrientedBox3D::IsCulled(Frustum& frustum, uint32_t& flags)
{
    flags = 0;
    for (std::size_t i = 0; i < frustum.size(); ++i) {
        const Plane& plane = frustum[i];
        if (TestIntersection(plane, *this)) {
            // Planes past the 32nd are still tested but have no bit.
            if (i < 32)
                flags |= 1u << i;
        } else if (plane.DistanceTo(m_Center) < 0.0f) {
            // A plane that does not cut the box has it wholly on one side, so the center alone
            // tells which. Being behind one plane is enough to cull, and flags then covers only
            // the planes visited so far. A box cut by planes 0 and 2 and not culled ends with
            // flags = 5.
            return true;
        }
    }
    return false;
}

void OrientedBox3D::Transform(BoundingVolume& target, const Matrix44& matrix)
{
    // A target of another kind is left alone rather than overwritten.
    if (OrientedBox3D* box = dynamic_cast<OrientedBox3D*>(&target))
        TransformInto(*box, matrix);
}

OrientedBox3D* OrientedBox3D::GetOrientedBox3D() { return new OrientedBox3D(*this); }

bool OrientedBox3D::IsIntersected(BoundingMesh* mesh) { return mesh->IsIntersected(this); }

bool OrientedBox3D::IsIntersected(BoundingVolumeInfinite*) { return true; }

bool OrientedBox3D::IsIntersected(OrientedBox3D* box) { return TestIntersection(*this, *box); }

bool OrientedBox3D::IsIntersected(BoundingSphere* sphere) { return TestIntersection(*sphere, *this); }

// The type of the other volume is unknown here; its own virtual override receives this as an
// OrientedBox3D and picks the matching test.
bool OrientedBox3D::IsIntersected(BoundingVolume* volume) { return volume->IsIntersected(this); }

} // namespace oxa

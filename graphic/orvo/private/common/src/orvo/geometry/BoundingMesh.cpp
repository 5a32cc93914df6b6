/*
 * Uses the triangles of a primitive, placed by a transform, as a bounding volume for segment
 * tests. Assignment makes two volumes refer to the same primitive, and an oriented box can be
 * fitted to that primitive's vertex positions.
 */
#include <orvo/BoundingMesh.h>

#include <base/Geometry.h>
#include <base/Line3D.h>
#include <base/Triangle.h>

namespace orvo {

BoundingMesh& BoundingMesh::operator=(const BoundingMesh& other)
{
    m_primitive = other.m_primitive;
    m_transform = other.m_transform;
    return *this;
}

oxa::BoundingVolume* BoundingMesh::CloneAndTransform(const oxa::Matrix44& matrix)
{
    BoundingMesh* clone = new BoundingMesh(*this);
    // The matrix replaces the clone's transform; the two are not multiplied.
    if (clone)
        clone->m_transform = matrix;
    return clone;
}

bool BoundingMesh::FindIntersection(const oxa::Segment3D& segment, int32_t& quantity, oxa::Vector3* points,
                                    int32_t capacity, oxa::Vector3* right, oxa::Vector3* up,
                                    oxa::Vector3* direction)
{
    quantity = 0;
    if (!m_primitive)
        return false;
    const uint32_t triangles = m_primitive->GetNumberOfTriangles();
    oxa::Vector3 a, b, c, point;
    for (uint32_t i = 0; i < triangles; ++i) {
        m_primitive->GetTriangle(i, right, up, direction, m_transform, a, b, c);
        float t = 0.0f;
        if (oxa::FindIntersection(segment, oxa::Triangle::FromVertices(a, b, c), point, t)) {
            // Hits beyond the capacity are counted but not stored: with a capacity of 4 and 6
            // hits, 4 points are written and quantity is 6, so a reader must stop at the smaller
            // number. Points follow triangle order, not distance along the segment.
            if (quantity < capacity)
                points[quantity] = point;
            ++quantity;
        }
    }
    return quantity > 0;
}

oxa::OrientedBox3D* BoundingMesh::GetOrientedBox3D()
{
    const oxa::Vector3 zero(0.0f, 0.0f, 0.0f);
    // Starts as a box of no extent at the origin, which is what the caller gets when there is no
    // primitive or no position.
    oxa::OrientedBox3D* box = new oxa::OrientedBox3D(zero, oxa::Vector3(1, 0, 0), oxa::Vector3(0, 1, 0),
                                                     oxa::Vector3(0, 0, 1), zero);
    const ArrayVertexPos* positions = m_primitive ? m_primitive->GetArrayVertexPos() : nullptr;
    if (box && positions && positions->GetNumberOfElements() > 0)
        box->Compute(Primitive::GetComputationMethod(), static_cast<int32_t>(positions->GetNumberOfElements()),
                     positions->GetArray());
    return box;
}

} // namespace orvo

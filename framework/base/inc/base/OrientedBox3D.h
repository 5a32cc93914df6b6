#pragma once

#include <base/BoundingVolume.h>
#include <base/Vector3.h>

namespace oxa {

// The points center + sum of u_i axis_i with |u_i| <= extent_i. The axes are
// expected of unit length, perpendicular and right-handed.
class OrientedBox3D : public BoundingVolume {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    OrientedBox3D() = default; // geometry left unset
    OrientedBox3D(const Vector3& center, const Vector3& axis0, const Vector3& axis1, const Vector3& axis2,
                  const Vector3& extents)
        : m_Center(center), m_Axes{axis0, axis1, axis2}, m_Extents(extents)
    {
    }
    OrientedBox3D(const OrientedBox3D&) = default;
    // Copies the geometry; the reference count stays.
    OrientedBox3D& operator=(const OrientedBox3D&) = default;

    Vector3& Center() { return m_Center; }
    const Vector3& Center() const { return m_Center; }
    Vector3* Axes() { return m_Axes; }
    const Vector3* Axes() const { return m_Axes; }
    Vector3& Axis(int i) { return m_Axes[i]; }
    const Vector3& Axis(int i) const { return m_Axes[i]; }
    float& Extent(int i) { return m_Extents[i]; }
    float Extent(int i) const { return m_Extents[i]; }
    Vector3& Extents() { return m_Extents; }
    const Vector3& Extents() const { return m_Extents; }

    void SetAxis(const Vector3& axis0, const Vector3& axis1, const Vector3& axis2)
    {
        m_Axes[0] = axis0;
        m_Axes[1] = axis1;
        m_Axes[2] = axis2;
    }

    // out = center + local.x axis0 + local.y axis1 + local.z axis2.
    void ComputePoint(Vector3& out, const Vector3& local) const
    {
        out = m_Center + m_Axes[0] * local.x + m_Axes[1] * local.y + m_Axes[2] * local.z;
    }

    // The eight corners: with E_i = extent_i axis_i, the signs of
    // (E0, E1, E2) run (-,-,-) (+,-,-) (+,+,-) (-,+,-) then the same with +E2.
    void ComputeVertices(Vector3 out[8]) const;

    BoundingVolume* Clone() override;
    BoundingVolume* CloneAndTransform(const Matrix44& matrix) override;
    bool FindIntersection(const Segment3D& segment, int32_t& quantity, Vector3* points, int32_t capacity,
                          Vector3* extra0, Vector3* extra1, Vector3* extra2) override;
    void Compute(EnumComputationMethod method, int32_t count, const Vector3* points) override;
    bool IsCulled(Frustum& frustum, uint32_t& flags) override;
    void Transform(BoundingVolume& target, const Matrix44& matrix) override;
    void GetCenter(Vector3& out) override { out = m_Center; }
    OrientedBox3D* GetOrientedBox3D() override;
    bool IsIntersected(BoundingMesh* mesh) override;
    bool IsIntersected(BoundingVolumeInfinite* infinite) override;
    bool IsIntersected(OrientedBox3D* box) override;
    bool IsIntersected(BoundingSphere* sphere) override;
    bool IsIntersected(BoundingVolume* volume) override;

    // Writes the box transformed by the matrix into target (which may be this
    // box): center through the full matrix, axes through its 3x3 block, each
    // axis renormalised with its extent scaled by the axis's stretch. Axes are
    // not re-orthogonalised.
    void TransformInto(OrientedBox3D& target, const Matrix44& matrix) const;

private:
    Vector3 m_Center;
    Vector3 m_Axes[3];
    Vector3 m_Extents;
};

} // namespace oxa

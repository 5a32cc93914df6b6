#pragma once

#include <orvo/EditablePrimitive.h>

#include <base/BoundingMesh.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>

namespace orvo {

// A bounding volume shaped exactly like an editable primitive placed by a
// matrix: segments are tested triangle by triangle. For everything else it
// answers permissively: never culled, intersecting every other volume.
class BoundingMesh : public oxa::BoundingMesh {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // Null when memory is out.
    static BoundingMesh* Create(EditablePrimitive* primitive) { return new BoundingMesh(primitive); }

    BoundingMesh& operator=(const BoundingMesh& other);

    oxa::BoundingVolume* Clone() override { return new BoundingMesh(*this); }
    // A clone placed by `matrix` (replacing the matrix, not combined with it).
    oxa::BoundingVolume* CloneAndTransform(const oxa::Matrix44& matrix) override;
    // Every triangle hit, in triangle order: the first `capacity` are written
    // to `points`, and `quantity` counts them all.
    bool FindIntersection(const oxa::Segment3D& segment, int32_t& quantity, oxa::Vector3* points, int32_t capacity,
                          oxa::Vector3* right, oxa::Vector3* up, oxa::Vector3* direction) override;
    void Compute(EnumComputationMethod, int32_t, const oxa::Vector3*) override {}
    bool IsCulled(oxa::Frustum&, uint32_t&) override { return false; }
    void Transform(oxa::BoundingVolume&, const oxa::Matrix44&) override {}
    void GetCenter(oxa::Vector3& out) override { out = oxa::Vector3(0.0f, 0.0f, 0.0f); }
    // A new box around the primitive's positions, owned by the caller.
    oxa::OrientedBox3D* GetOrientedBox3D() override;
    bool IsIntersected(oxa::BoundingMesh*) override { return true; }
    bool IsIntersected(oxa::BoundingVolumeInfinite*) override { return true; }
    bool IsIntersected(oxa::OrientedBox3D*) override { return true; }
    bool IsIntersected(oxa::BoundingSphere*) override { return true; }
    bool IsIntersected(oxa::BoundingVolume* other) override { return other->IsIntersected(this); }

    EditablePrimitive* GetPrimitive() const { return m_primitive.Get(); }
    const oxa::Matrix44& GetTransform() const { return m_transform; }

private:
    BoundingMesh() = default;
    explicit BoundingMesh(EditablePrimitive* primitive) : m_primitive(primitive) {}
    BoundingMesh(const BoundingMesh& other)
        : oxa::BoundingMesh(other), m_primitive(other.m_primitive), m_transform(other.m_transform)
    {
    }
    ~BoundingMesh() override = default;

    oxa::RefPtr<EditablePrimitive> m_primitive;
    oxa::Matrix44 m_transform = oxa::Matrix44::Identity;
};

} // namespace orvo

#pragma once

#include <base/BoundingVolume.h>

namespace oxa {

// The volume that contains everything: never culled, intersecting every
// volume, unchanged by any transform.
class BoundingVolumeInfinite : public BoundingVolume {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    BoundingVolumeInfinite() = default;
    BoundingVolumeInfinite(const BoundingVolumeInfinite&) = default;
    BoundingVolumeInfinite& operator=(const BoundingVolumeInfinite&) = default;

    // A new infinite volume owned by the caller (the volume has no geometry, so
    // every copy is equal; a caller may delete its clone without touching this
    // one).
    BoundingVolume* Clone() override;
    BoundingVolume* CloneAndTransform(const Matrix44& matrix) override;
    bool FindIntersection(const Segment3D& segment, int32_t& quantity, Vector3* points, int32_t capacity,
                          Vector3* extra0, Vector3* extra1, Vector3* extra2) override;
    void Compute(EnumComputationMethod method, int32_t count, const Vector3* points) override;
    bool IsCulled(Frustum& frustum, uint32_t& flags) override;
    void Transform(BoundingVolume& target, const Matrix44& matrix) override;
    void GetCenter(Vector3& out) override;
    // A new box with zeroed geometry.
    OrientedBox3D* GetOrientedBox3D() override;
    bool IsIntersected(BoundingMesh* mesh) override;
    bool IsIntersected(BoundingVolumeInfinite* infinite) override;
    bool IsIntersected(OrientedBox3D* box) override;
    bool IsIntersected(BoundingSphere* sphere) override;
    bool IsIntersected(BoundingVolume* volume) override;
};

} // namespace oxa

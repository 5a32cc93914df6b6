/*
 * Describes a sphere by centre and radius and answers the culling, picking and intersection
 * questions of the volume interface from those two values. An argument of unknown kind goes to the
 * IsIntersected overload for the base volume, and the overloads for precise kinds settle the pair.
 * The reference accessors write straight into the geometry; no derived value is kept, so nothing
 * needs refreshing afterwards.
 */
#pragma once

#include <base/BoundingVolume.h>
#include <base/Vector3.h>

namespace oxa {

class BoundingSphere : public BoundingVolume {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    BoundingSphere() = default; // geometry left unset
    BoundingSphere(const Vector3& center, float radius) : m_Center(center), m_Radius(radius) {}
    BoundingSphere(const BoundingSphere&) = default;
    // Copies the geometry; the reference count stays.
    BoundingSphere& operator=(const BoundingSphere&) = default;

    Vector3& Center() { return m_Center; }
    const Vector3& Center() const { return m_Center; }
    float& Radius() { return m_Radius; }
    float Radius() const { return m_Radius; }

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

private:
    Vector3 m_Center;
    // Not range-checked: the constructor and Radius() accept zero or a negative value as given.
    // After default construction it is indeterminate until set.
    float m_Radius;
};

} // namespace oxa
